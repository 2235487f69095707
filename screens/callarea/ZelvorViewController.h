#pragma once

#include "platform/base/NSNotificationCenter.h"
#include "platform/ui/UIViewController.h"
#include "screens/callarea/CallStateWatch.h"
#include "screens/callarea/DisplayState.h"
#include "screens/callarea/LocationWatch.h"
#include "screens/callarea/ReceptionWatch.h"
#include "screens/callarea/TorchSignal.h"

#include <memory>

namespace platform {
class UIButton;
class UIImageView;
class UILabel;
class UITableView;
class UIView;
} // namespace platform

namespace zelvor {

class CallAreaTick;
class CallButtons;
class ZelvorTableViewSource;

// The call-area screen: three call buttons under a table of what the app knows (reception,
// the fix, a stored position, a call, the chosen tab). Its parts watch reception, the tick,
// the calls and the location for the life of the process and write what they learn into the
// state hub and onto the bus; the table's cells read it from there. The screen keeps its
// outlets, the table's state, the stored position and its life cycle; each part is made when
// the view loads, given the hub, and tells the screen what happened through a listener held
// weakly.
//
// Main thread; what the parts hear on other threads reaches the screen on the main thread.
class ZelvorViewController : public platform::UIViewController,
                             private ReceptionWatch::Listener,
                             private CallStateWatch::Listener,
                             private LocationWatch::Listener,
                             private TorchSignal::Listener {
public:
  static constexpr const char* ClassName = "ZelvorViewController";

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
  // Makes the parts, once the outlets exist.
  void MakeParts();
  void RegisterObservers();
  void SetupTable();
  void StyleNavigationBar();
  void LoadStoredPosition();
  void SaveStoredPosition();
  void LayoutCallArea(bool show);

  // The display state: recomputed from the hub; the table reloads when it changed.
  void RefreshState();
  DisplayState ComputeDisplayState() const;

  // What the parts tell the screen.
  void OnReceptionChecked(bool reception) override;
  void OnCallStateChanged() override;
  void OnPositionChanged() override;
  // The flash button shows whether the torch signal runs.
  void OnSignalChanged(bool on) override;

  // Event handlers.
  void OnAppBecameActive();
  void OnStorePosition();
  void OnDeleteStoredPositionRequested();
  void OnRemoveStoredPosition();
  void OnFirstTabSelected();
  void OnSecondTabSelected();

  platform::NSObserverToken StoreObserver, DeleteRequestObserver, BecameActiveObserver,
      RemoveStoredObserver, FirstTabObserver, SecondTabObserver;
  std::shared_ptr<ZelvorTableViewSource> TableSource;
  std::shared_ptr<TorchSignal> Torch;
  // The parts below are made when the view loads.
  std::shared_ptr<ReceptionWatch> reception_;
  std::shared_ptr<CallAreaTick> tick_;
  std::shared_ptr<CallStateWatch> calls_;
  std::shared_ptr<LocationWatch> location_;
  std::unique_ptr<CallButtons> buttons_;
};

} // namespace zelvor
