#pragma once

#include "foundation/HubStates.h"
#include "foundation/PositionInfo.h"
#include "platform/ui/UIApplicationDelegate.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class ABAddressBook;
class CLGeocoder;
class CLLocation;
class CLLocationManager;
class CTCallCenter;
class CTTelephonyNetworkInfo;
class UIWindow;
} // namespace platform

namespace zelvor {

// The application delegate and the process-wide state hub that every screen reads and writes.
// Flags and integers are atomic because call events, timer ticks and carrier updates write
// some of them on their own threads; texts, positions and platform objects belong to the main
// thread.
class AppDelegate : public platform::UIApplicationDelegate {
public:
  static constexpr const char* ClassName = "AppDelegate";

  AppDelegate();
  ~AppDelegate() override;

  // The one delegate of the running app; none before launching finished.
  static AppDelegate* Current();
  // Makes the class known to the platform runtime under ClassName.
  static void RegisterClass();

  std::shared_ptr<platform::UIWindow> Window() const override { return WindowRef; }
  void SetWindow(std::shared_ptr<platform::UIWindow> window) override { WindowRef = window; }

  void ApplicationDidFinishLaunching(platform::UIApplication& application) override;
  void ApplicationDidBecomeActive(platform::UIApplication& application) override;
  void ApplicationWillResignActive(platform::UIApplication& application) override;
  void ApplicationDidEnterBackground(platform::UIApplication& application) override;
  void ApplicationWillEnterForeground(platform::UIApplication& application) override;
  void ApplicationWillTerminate(platform::UIApplication& application) override;
  void DidRegisterUserNotificationSettings(
      platform::UIApplication& application,
      const platform::UIUserNotificationSettings& settings) override;

  // Fixed parameters of every newsletter and member sign-up request.
  const std::string ServiceParamA;
  const std::string ServiceParamB;
  const std::string ServiceParamC;
  std::optional<std::string> AppVersion;
  std::shared_ptr<platform::UIWindow> WindowRef;
  // Carried by every position-service request; always empty.
  const std::string PositionSendText;
  std::shared_ptr<platform::CTTelephonyNetworkInfo> NetworkInfo;
  // Never null; a new record on every fix.
  std::shared_ptr<PositionInfo> CurrentPosition = std::make_shared<PositionInfo>();
  std::shared_ptr<PositionInfo> StoredPosition = std::make_shared<PositionInfo>();
  std::shared_ptr<platform::CLLocationManager> LocationManager;
  std::shared_ptr<platform::CLLocation> LastLocation;
  std::shared_ptr<platform::CLGeocoder> Geocoder;
  std::shared_ptr<platform::CLLocation> LastGeocodedLocation;
  std::string UserNumber;
  const std::string Number110;
  const std::string Number113;
  const std::string Number112;
  std::shared_ptr<platform::ABAddressBook> AddressBook;
  std::shared_ptr<platform::CTCallCenter> CallCenter;

  std::atomic<bool> IsExtraServiceMode{false};
  std::atomic<bool> CanPlaceCalls{true};
  const bool ShowReceptionToggle = true;
  std::atomic<bool> SimulateNoReception{false};
  std::atomic<bool> IsFirstAppearance{true};
  const int CallAreaInset = 71;
  std::atomic<bool> BecameActive{false};
  std::atomic<zelvor::SelectedTab> SelectedTab{zelvor::SelectedTab::Stored};
  std::atomic<zelvor::NewsletterState> NewsletterState{zelvor::NewsletterState::Offered};
  std::atomic<bool> HasCurrentPosition{false};
  std::atomic<bool> HasHeading{false};
  std::atomic<bool> HasReception{false};
  std::atomic<AccuracyClass> CurrentAccuracyClass{AccuracyClass::None};
  const double IndicatorAccuracyLimit = 200.0;
  std::atomic<AccuracyClass> StoredAccuracyClass{AccuracyClass::None};
  std::atomic<bool> HasStoredPosition{false};
  std::atomic<bool> IsCallActive{false};
  const double ArrivalDistance = 10.0;
  const double AccuracyLimit = 200.0;
  std::atomic<double> HeadingRadians{0.0};
  std::atomic<bool> IsUpdatingLocation{false};
  std::atomic<bool> HasPositionFix{false};
  std::atomic<zelvor::LocationIndicatorState> LocationIndicatorState{
      zelvor::LocationIndicatorState::Idle};
  const double RegeocodeDistance = 20.0;
  // Foreground location profile: desired accuracy, distance filter.
  const double DesiredAccuracy = 10.0;
  const double DistanceFilter = 10.0;
  // Profile while a call is connected in the extra-service mode.
  const double BackgroundDesiredAccuracy = 10.0;
  const double BackgroundDistanceFilter = 25.0;
  std::atomic<bool> LocationAlertShown{false};
  std::atomic<bool> ContactsGranted{false};
  std::atomic<bool> CallWasActive{false};
  std::atomic<bool> CallJustEnded{false};
};

// The app's state hub, for code that runs while the app does (after launching finished).
inline AppDelegate& Hub() { return *AppDelegate::Current(); }

} // namespace zelvor
