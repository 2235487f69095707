#include "platform/ui/UIApplication.h"

#include "platform/Phone.h"
#include "platform/base/Journal.h"
#include "platform/base/MainQueue.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <stdexcept>
#include <string>

namespace platform {

UIApplication::UIApplication(std::shared_ptr<UIApplicationDelegate> delegate)
    : delegate_(std::move(delegate)) {}

std::shared_ptr<UIApplication> UIApplication::SharedApplication() {
  Phone* phone = Phone::Current();
  return phone != nullptr ? phone->Process().Application() : nullptr;
}

void UIApplication::RegisterUserNotificationSettings(const UIUserNotificationSettings& settings) {
  Phone& phone = Phone::RequireCurrent();
  const unsigned granted = settings.Types & phone.Settings().notificationTypesGranted;
  Journal::Write("notifications",
                 "permission asked for " + UIUserNotificationTypeNames(settings.Types));
  phone.Notifications().SetAllowedTypes(granted);
  MainQueue::Post([granted, categories = settings.Categories] {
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
  const auto allowed = Phone::RequireCurrent().Notifications().AllowedTypes();
  return UIUserNotificationSettings::SettingsForTypes(allowed.value_or(UIUserNotificationTypeNone));
}

void UIApplication::ScheduleLocalNotification(const UILocalNotification& notification) {
  Phone::RequireCurrent().Notifications().Schedule(notification);
}

void UIApplication::CancelAllLocalNotifications() {
  Phone::RequireCurrent().Notifications().CancelAll();
}

std::vector<UILocalNotification> UIApplication::ScheduledLocalNotifications() const {
  return Phone::RequireCurrent().ScheduledNotifications();
}

bool UIApplication::OpenURL(const NSURL& url, std::string* error) {
  Phone& phone = Phone::RequireCurrent();
  const auto& settings = phone.Settings();
  if (!settings.openUrlError.empty()) {
    Journal::Write("url", "open failed " + url.AbsoluteString() + ": " + settings.openUrlError);
    if (error != nullptr) {
      *error = settings.openUrlError;
    }
    return false;
  }
  if (settings.openUrlRefused) {
    Journal::Write("url", "open refused " + url.AbsoluteString());
    return false;
  }
  Journal::Write("url", "opened " + url.AbsoluteString());
  return true;
}

UIBackgroundTaskIdentifier UIApplication::BeginBackgroundTask(std::string name,
                                                              std::function<void()> expiration) {
  return Phone::RequireCurrent().Process().BeginBackgroundTask(std::move(name),
                                                               std::move(expiration));
}

void UIApplication::EndBackgroundTask(UIBackgroundTaskIdentifier identifier) {
  Phone::RequireCurrent().Process().EndBackgroundTask(identifier);
}

int UIApplicationMain(int, char**, const char*, const char* delegateClassName) {
  Phone& phone = Phone::RequireCurrent();
  auto delegate = std::dynamic_pointer_cast<UIApplicationDelegate>(
      ClassRegistry::Create(delegateClassName != nullptr ? delegateClassName : ""));
  if (!delegate) {
    throw std::logic_error(std::string("no application delegate class named ") +
                           (delegateClassName != nullptr ? delegateClassName : "(none)"));
  }
  auto app = std::make_shared<UIApplication>(delegate);
  phone.Process().SetApplication(app);
  // The interface description creates the window before launching finishes.
  auto window = std::make_shared<UIWindow>();
  delegate->SetWindow(window);
  auto root = UIStoryboard::Main().InstantiateInitialViewController();
  phone.Process().SetRootViewController(root);
  delegate->ApplicationDidFinishLaunching(*app);
  window->MakeKeyAndVisible();
  if (root) {
    root->View()->SetFrame(window->Bounds());
    window->AddSubview(root->View());
    root->Appear(false);
  }
  return 0;
}

} // namespace platform
