/*
 * Hooks through which an app's delegate hears of life-cycle changes. The window accessors are pure
 * virtual, so a concrete delegate must implement them, while the other hooks have empty bodies and
 * need overriding just where the app has something to do.
 */
#pragma once

#include "platform/base/NSObject.h"
#include "platform/ui/UIUserNotificationSettings.h"

#include <memory>

namespace platform {

// Forward declarations are enough here, as the hooks take references and the window travels in a
// shared_ptr.
class UIApplication;
class UIWindow;

// What the app answers to the platform's life-cycle calls.
class UIApplicationDelegate : public NSObject {
public:
  virtual std::shared_ptr<UIWindow> Window() const = 0;
  virtual void SetWindow(std::shared_ptr<UIWindow> window) = 0;

  virtual void ApplicationDidFinishLaunching(UIApplication&) {}
  virtual void ApplicationDidBecomeActive(UIApplication&) {}
  virtual void ApplicationWillResignActive(UIApplication&) {}
  virtual void ApplicationDidEnterBackground(UIApplication&) {}
  virtual void ApplicationWillEnterForeground(UIApplication&) {}
  virtual void ApplicationWillTerminate(UIApplication&) {}
  virtual void DidRegisterUserNotificationSettings(UIApplication&,
                                                   const UIUserNotificationSettings&) {}
};

} // namespace platform
