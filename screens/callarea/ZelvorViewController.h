#pragma once

#include "platform/base/NSNotificationCenter.h"
#include "platform/ui/UIViewController.h"
#include "screens/callarea/DisplayState.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class CLHeading;
class CLLocation;
class CLLocationManager;
class CTCall;
class CTCallCenter;
class CTCarrier;
class CTTelephonyNetworkInfo;
class Timer;
class UIButton;
class UIImageView;
class UILabel;
class UITableView;
class UIView;
struct UILocalNotification;
} // namespace platform

namespace zelvor {

class TorchSignal;
class ZelvorTableViewSource;

// The call-area screen: three call buttons under a table of what the app knows (reception,
// the fix, a stored position, a call, the chosen tab). It watches its own location manager,
// network information, call centre and a 3000 ms tick for the life of the process, writes what
// it learns into the state hub and posts it on the bus; the table's cells read it from there.
//
// Tick, carrier and call handlers run off the main thread and hand every view change to it.
class ZelvorViewController : public platform::UIViewController {
public:
  static constexpr const char* ClassName = "ZelvorViewController";
  static constexpr double TickMilliseconds = 3000.0;
  static constexpr double MaxFixAgeSeconds = 300.0;
  static constexpr double ReminderSeconds[5] = {3.0, 10.0, 17.0, 24.0, 31.0};

  ZelvorViewController();
  ~ZelvorViewController() override;

  // The designer half: outlets and table prototypes made in LoadView
  // (ZelvorViewController.Outlets.cpp).
  void LoadView() override;
  void ReleaseDesignerOutlets();

  void ViewDidLoad() override;
  void ViewWillAppear(bool animated) override;
  // Other screens return here through it.
  void UnwindToMainscreen(const platform::UIStoryboardSegue& segue);

  // What tests look at inside.
  const ZelvorTableViewSource& TableSourceForTesting() const { return *TableSource; }
  const std::shared_ptr<TorchSignal>& TorchForTesting() const { return Torch; }
  const platform::CLLocationManager& LocationManagerForTesting() const { return *LocationManager; }
  bool CallForTesting(const std::string& number) { return Call(number); }
  DisplayState DisplayStateForTesting() const { return ComputeDisplayState(); }

private:
  // Outlets: the designer's properties.
  std::shared_ptr<platform::UIButton> btnCallLeft, btnCallMiddle, btnCallRight;
  std::shared_ptr<platform::UIImageView> imgCallLeft, imgCallMiddle, imgCallRight;
  std::shared_ptr<platform::UILabel> labCallLeftNumber, labCallMiddleNumber, labCallRightNumber;
  std::shared_ptr<platform::UILabel> labCallLeftInfo, labCallMiddleInfo, labCallRightInfo;
  std::shared_ptr<platform::UIButton> imgFlash;
  std::shared_ptr<platform::UITableView> myTableView;
  std::shared_ptr<platform::UIView> viewCallArea;

  // Actions.
  void OnFlashClicked();
  void OnInfoViewClicked();
  void OnLeftButtonClicked();
  void OnMiddleButtonClicked();
  void OnRightButtonClicked();

  // Set-up.
  void RegisterObservers();
  void SetupTable();
  void StyleNavigationBar();
  void CheckNotificationPermission();
  void SetupCarrierWatcher();
  void SetupCallCenter();
  void SetupLocation();
  void LoadStoredPosition();
  void SaveStoredPosition();

  // Tick, age of the fix and reception.
  void RestartTickTimer();
  void CheckPositionAge();
  void PostTimeTick();
  void RefreshReception();
  bool HasRadioAccess();
  void LayoutCallArea(bool show);

  // Call buttons and calling.
  void LoadUserNumber();
  void UpdateCallArea(const std::optional<std::string>& number);
  void HandleBecameActive();
  bool Call(const std::string& number);
  // A button's call: a dial that does not go out is never silent, the user is told.
  void CallFromButton(const std::string& number);
  void ScheduleReminders();
  void ScheduleReminder(std::optional<platform::UILocalNotification> notification, double seconds);
  void CancelReminders();

  // The display state: recomputed from the hub; the table reloads when it changed.
  void RefreshState();
  DisplayState ComputeDisplayState() const;

  // The torch signal.
  void ToggleFlash();
  void SetFlashImage(bool on);

  // Event handlers.
  void OnAppBecameActive();
  void OnStorePosition();
  void OnDeleteStoredPositionRequested();
  void OnRemoveStoredPosition();
  void OnFirstTabSelected();
  void OnSecondTabSelected();
  void OnTickTimerElapsed();
  void OnCarrierEvent(const std::shared_ptr<platform::CTCarrier>& carrier);
  void OnCallCenterEvent(const std::shared_ptr<platform::CTCall>& call);
  void OnCallEvent(const std::shared_ptr<platform::CTCall>& call);
  void OnLocationsUpdated(const std::vector<platform::CLLocation>& locations);
  void OnUpdatedHeading(const platform::CLHeading& heading);
  void OnLocationAlertClicked(int buttonIndex);

  platform::NSObserverToken StoreObserver, DeleteRequestObserver, BecameActiveObserver,
      RemoveStoredObserver, FirstTabObserver, SecondTabObserver;
  std::shared_ptr<ZelvorTableViewSource> TableSource;
  // The object whose carrier updates the screen hears; kept for the life of the screen.
  std::shared_ptr<platform::CTTelephonyNetworkInfo> NetworkInfo;
  std::shared_ptr<platform::CTCallCenter> CallCenter;
  std::unique_ptr<platform::Timer> TickTimer;
  std::shared_ptr<platform::CLLocationManager> LocationManager;
  std::shared_ptr<platform::CLLocation> LastLocation;
  std::shared_ptr<TorchSignal> Torch;
};

} // namespace zelvor
