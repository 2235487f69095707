/*
 * Passes app-wide requests on to the current device and launches the app. Notifications go to the
 * device's store and background tasks to its process, so the application object itself holds
 * little more than its delegate. Opening a URL only consults the device's settings and writes the
 * outcome to the journal. Launching builds the delegate, the application, the window and the root
 * controller in that order, and returns instead of running an event loop.
 */
#include "platform/ui/UIApplication.h"

#include "platform/Device.h"
#include "platform/PhoneSettings.h"
#include "platform/Process.h"
#include "platform/base/Journal.h"
#include "platform/base/MainQueue.h"
#include "platform/ui/LocalNotificationStore.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <stdexcept>
#include <string>

namespace platform {

UIApplication::UIApplication(std::shared_ptr<UIApplicationDelegate> delegate)
    : delegate_(std::move(delegate)) {}

// Gives null when no device is current, whereas the calls below require one.
std::shared_ptr<UIApplication> UIApplication::SharedApplication() {
  Device* device = Device::Current();
  return device != nullptr ? device->Process().Application() : nullptr;
}

void UIApplication::RegisterUserNotificationSettings(const UIUserNotificationSettings& settings) {
  Device& device = Device::RequireCurrent();
  // Only types both asked for and granted by the phone remain: asking for bits 7 where 5 are
  // granted leaves 5.
  const unsigned granted = settings.Types & device.Settings().NotificationTypesGranted;
  Journal::Write("notifications",
                 "permission asked for " + UIUserNotificationTypeNames(settings.Types));
  // The store gets the answer at once, before the delegate hears of it through the post.
  device.Notifications().SetAllowedTypes(granted);
  MainQueue::Post([granted, categories = settings.Categories] {
    // Looked up when the post runs, not captured: without an application or delegate by then, the
    // answer is neither journalled nor delivered.
    auto app = UIApplication::SharedApplication();
    if (app && app->Delegate()) {
      Journal::Write("notifications",
                     "permission answered: " + UIUserNotificationTypeNames(granted));
      app->Delegate()->DidRegisterUserNotificationSettings(
          *app, UIUserNotificationSettings::SettingsForTypes(granted, categories));
    }
  });
}

UIUserNotificationSettings UIApplication::CurrentUserNotificationSettings() const {
  // With no allowed types recorded, the answer is none. The categories the app registered are not
  // part of it.
  const auto allowed = Device::RequireCurrent().Notifications().AllowedTypes();
  return UIUserNotificationSettings::SettingsForTypes(allowed.value_or(UIUserNotificationTypeNone));
}

void UIApplication::ScheduleLocalNotification(const UILocalNotification& notification) {
  Device::RequireCurrent().Notifications().Schedule(notification);
}

void UIApplication::CancelAllLocalNotifications() {
  Device::RequireCurrent().Notifications().CancelAll();
}

std::vector<UILocalNotification> UIApplication::ScheduledLocalNotifications() const {
  return Device::RequireCurrent().Notifications().Pending(NSDate::Now());
}

bool UIApplication::OpenURL(const NSURL& url, std::string* error) {
  Device& device = Device::RequireCurrent();
  const auto& settings = device.Settings();
  // A configured error takes precedence over a refusal. Only this branch fills the caller's
  // string; a refusal returns false and leaves it untouched, so a caller that tells the two apart
  // must pass it in empty.
  if (!settings.OpenUrlError.empty()) {
    Journal::Write("url", "open failed " + url.AbsoluteString() + ": " + settings.OpenUrlError);
    if (error != nullptr) {
      *error = settings.OpenUrlError;
    }
    return false;
  }
  if (settings.OpenUrlRefused) {
    Journal::Write("url", "open refused " + url.AbsoluteString());
    return false;
  }
  Journal::Write("url", "opened " + url.AbsoluteString());
  return true;
}

UIBackgroundTaskIdentifier UIApplication::BeginBackgroundTask(std::string name,
                                                              std::function<void()> expiration) {
  return Device::RequireCurrent().Process().BeginBackgroundTask(std::move(name),
                                                                std::move(expiration));
}

void UIApplication::EndBackgroundTask(UIBackgroundTaskIdentifier identifier) {
  Device::RequireCurrent().Process().EndBackgroundTask(identifier);
}

int UIApplicationMain(int, char**, const char*, const char* delegateClassName) {
  Device& device = Device::RequireCurrent();
  auto delegate = std::dynamic_pointer_cast<UIApplicationDelegate>(
      ClassRegistry::Create(delegateClassName != nullptr ? delegateClassName : ""));
  // A created object that is no UIApplicationDelegate ends here as well, since the cast gives
  // null.
  if (!delegate) {
    throw std::logic_error(std::string("no application delegate class named ") +
                           (delegateClassName != nullptr ? delegateClassName : "(none)"));
  }
  auto app = std::make_shared<UIApplication>(delegate);
  // Set before the delegate is called, so that SharedApplication already finds the application
  // during launching.
  device.Process().SetApplication(app);
  // The interface description creates the window before launching finishes.
  auto window = std::make_shared<UIWindow>();
  delegate->SetWindow(window);
  auto root = UIStoryboard::Main().InstantiateInitialViewController();
  // The process knows the root controller before the delegate's launch method runs, but its view
  // joins the window only afterwards.
  device.Process().SetRootViewController(root);
  delegate->ApplicationDidFinishLaunching(*app);
  window->MakeKeyAndVisible();
  // A storyboard that gives no initial controller leaves the window without a root view.
  if (root) {
    root->View()->SetFrame(window->Bounds());
    window->AddSubview(root->View());
    // Comes last, so that the controller appears with its view already sized and in the window.
    root->Appear(false);
  }
  return 0;
}

} // namespace platform
