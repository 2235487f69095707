/*
 * Turns the platform's application callbacks into shared flags and notifications. Launching
 * publishes the delegate through an atomic pointer that Current() and Hub() read, and destruction
 * withdraws it, so Hub() may be used only in between. Becoming active, resigning, entering the
 * background and returning from it each post a notification with the delegate as sender. The
 * constructor copies its service parameters from the core configuration, which must therefore be
 * available first.
 */
#include "foundation/AppDelegate.h"

#include "core/CoreConfig.h"
#include "foundation/NotificationNames.h"
#include "foundation/TextKeys.h"
#include "platform/base/Console.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"

namespace zelvor {
namespace {

// Null before launching finishes and after the published delegate is destroyed; it does not own
// the object.
std::atomic<AppDelegate*> current{nullptr};

constexpr const char* Number110Text = "110";
constexpr const char* Number113Text = "113";
constexpr const char* Number112Text = "112";

constexpr const char* LaunchedLine = "AppDelegate: finished launching";
constexpr const char* BecameActiveLine = "AppDelegate: became active";
constexpr const char* NotificationsAllowedLine = "AppDelegate: notifications allowed";
constexpr const char* NotificationsRefusedLine = "AppDelegate: notifications refused";

// Alert, badge and sound: everything the reminders need.
constexpr unsigned AllNotificationTypes = platform::UIUserNotificationTypeAlert |
                                          platform::UIUserNotificationTypeBadge |
                                          platform::UIUserNotificationTypeSound;

void Post(const char* name, const AppDelegate* sender) {
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(name, sender);
}

} // namespace

// The sign-up parameters are part of the services' configuration.
AppDelegate::AppDelegate()
    : ServiceParamA(core::CoreConfig::Current()->ServiceParamA),
      ServiceParamB(core::CoreConfig::Current()->ServiceParamB),
      ServiceParamC(core::CoreConfig::Current()->ServiceParamC), Number110(Number110Text),
      Number113(Number113Text), Number112(Number112Text) {}

AppDelegate::~AppDelegate() {
  // Withdraws the pointer only if it still names this object, so a delegate published later stays
  // current. The exchange needs a variable of its own, because on failure it writes the pointer it
  // found there.
  AppDelegate* self = this;
  current.compare_exchange_strong(self, nullptr);
}

AppDelegate* AppDelegate::Current() { return current.load(); }

void AppDelegate::RegisterClass() { platform::ClassRegistry::Register<AppDelegate>(ClassName); }

void AppDelegate::ApplicationDidFinishLaunching(platform::UIApplication&) {
  platform::Console::WriteLine(LaunchedLine);
  // Published here and not in the constructor, so Current() cannot return an object still under
  // construction.
  current.store(this);
  AppVersion = platform::NSBundle::MainBundle()->InfoValue(InfoKeys::AppVersionKey);
  IsFirstAppearance = true;
}

void AppDelegate::ApplicationDidBecomeActive(platform::UIApplication&) {
  platform::Console::WriteLine(BecameActiveLine);
  // Both flags change before the post, so an observer that reads them on delivery sees the new
  // values.
  BecameActive = true;
  LocationAlertShown = false;
  Post(NotificationNames::AppBecameActiveNotification, this);
}

void AppDelegate::ApplicationWillResignActive(platform::UIApplication&) {
  Post(NotificationNames::AppWillResignActiveNotification, this);
}

void AppDelegate::ApplicationDidEnterBackground(platform::UIApplication&) {
  Post(NotificationNames::AppDidEnterBackgroundNotification, this);
}

void AppDelegate::ApplicationWillEnterForeground(platform::UIApplication&) {
  // Posted before CallJustEnded is cleared, so an observer running within the post can still see
  // that a call has just ended.
  Post(NotificationNames::AppWillEnterForegroundNotification, this);
  platform::Console::WriteLine(NotificationNames::AppWillEnterForegroundNotification);
  CallJustEnded = false;
}

void AppDelegate::ApplicationWillTerminate(platform::UIApplication&) {}

void AppDelegate::DidRegisterUserNotificationSettings(
    platform::UIApplication&, const platform::UIUserNotificationSettings& settings) {
  const auto wanted = platform::UIUserNotificationSettings::SettingsForTypes(AllNotificationTypes);
  // Compares the whole set for equality: with alert and sound granted but badge denied, the result
  // counts as refused and the alert appears.
  if (wanted.Types == settings.Types) {
    platform::Console::WriteLine(NotificationsAllowedLine);
    return;
  }
  platform::Console::WriteLine(NotificationsRefusedLine);
  auto alert = std::make_shared<platform::UIAlertView>(
      platform::LocalizedString(TextKeys::NotificationsOffTitleKey),
      platform::LocalizedString(TextKeys::NotificationsOffMessageKey),
      platform::LocalizedString(TextKeys::OkButtonKey));
  alert->Show();
}

} // namespace zelvor
