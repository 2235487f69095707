#pragma once

#include "platform/ui/UIApplicationDelegate.h"
#include "platform/ui/UILocalNotification.h"
#include "platform/ui/UIUserNotificationSettings.h"

#include "platform/base/NSURL.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

using UIBackgroundTaskIdentifier = std::uint64_t;
inline constexpr UIBackgroundTaskIdentifier UIBackgroundTaskInvalid = 0;

enum class UIApplicationState { Active, Inactive, Background };

class UIApplication {
public:
  // Opens the app's own page in the system settings.
  static constexpr const char* OpenSettingsURLString = "app-settings:";

  explicit UIApplication(std::shared_ptr<UIApplicationDelegate> delegate);

  // None before the app was started.
  static std::shared_ptr<UIApplication> SharedApplication();

  const std::shared_ptr<UIApplicationDelegate>& Delegate() const { return delegate_; }
  UIApplicationState ApplicationState() const { return state_.load(); }
  void SetApplicationState(UIApplicationState state) { state_.store(state); }

  // Asks the user for permission to show local notifications; the answer comes later, on the
  // main thread, through the delegate.
  void RegisterUserNotificationSettings(const UIUserNotificationSettings& settings);

  // The types the user allowed; none (0) before the app asked.
  UIUserNotificationSettings CurrentUserNotificationSettings() const;
  // Local notifications: the system keeps a copy and shows it at its fire date.
  void ScheduleLocalNotification(const UILocalNotification& notification);
  void CancelAllLocalNotifications();
  std::vector<UILocalNotification> ScheduledLocalNotifications() const;
  // Hands the URL to the system. False, with the error filled when there is one, when the
  // system cannot open it.
  bool OpenURL(const NSURL& url, std::string* error = nullptr);

  // Background time for work that must finish; end each task exactly once.
  UIBackgroundTaskIdentifier BeginBackgroundTask(std::string name,
                                                 std::function<void()> expirationHandler);
  void EndBackgroundTask(UIBackgroundTaskIdentifier identifier);

private:
  std::shared_ptr<UIApplicationDelegate> delegate_;
  std::atomic<UIApplicationState> state_{UIApplicationState::Inactive};
};

// Starts the app with an instance of the delegate class of the given name. On the simulated
// phone the phone drives the run loop, so this returns once the app has finished launching.
int UIApplicationMain(int argc, char** argv, const char* principalClassName,
                      const char* delegateClassName);

} // namespace platform
