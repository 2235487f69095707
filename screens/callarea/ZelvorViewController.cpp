/*
 * Runs the call-area screen by turning events into one display state for the table. ViewDidLoad
 * makes the parts, registers for notifications, sets up the table and then starts the watchers.
 * Listener calls, notifications and tab choices lead to RefreshState, which recomputes the state
 * from the shared hub and reloads the table only when it differs from the one shown. Storing or
 * removing a position changes the hub first, then saves, then refreshes. Segues open the info and
 * delete-confirmation screens, while dialling and the torch are passed on to their parts.
 */
#include "screens/callarea/ZelvorViewController.h"

#include "foundation/AppDelegate.h"
#include "foundation/NotificationNames.h"
#include "foundation/PositionInfo.h"
#include "foundation/StoredPositionStore.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainThread.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITableView.h"
#include "screens/NavigationBarImage.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"
#include "screens/callarea/CallAreaTick.h"
#include "screens/callarea/CallButtons.h"
#include "screens/callarea/CallReminders.h"
#include "screens/callarea/TorchSignal.h"
#include "screens/callarea/ZelvorTableViewSource.h"

namespace zelvor {

ZelvorViewController::ZelvorViewController() = default;

// The timers and platform sources hold the screen weakly; the bus keeps nothing of it.
ZelvorViewController::~ZelvorViewController() {
  // These are the six tokens RegisterObservers fills; an observer added there needs its token in
  // this list too.
  for (const auto* token : {&BecameActiveObserver, &StoreObserver, &DeleteRequestObserver,
                            &RemoveStoredObserver, &FirstTabObserver, &SecondTabObserver}) {
    CallAreaSupport::StopObserving(*token);
  }
}

void ZelvorViewController::ViewDidLoad() {
  platform::RequireMainThread("ZelvorViewController");
  UIViewController::ViewDidLoad();
  // Must come first: the lines below call through reception_, location_ and calls_, which are null
  // until this has run.
  MakeParts();
  // Puts the "off" image on the flash button at once, as the torch signal has not been started
  // yet.
  OnSignalChanged(false);
  RegisterObservers();
  // The table source exists before the first reception check, which refreshes the state.
  SetupTable();
  StyleNavigationBar();
  CallReminders::CheckNotificationPermission();
  reception_->StartWatching();
  location_->StartUpdates();
  calls_->StartWatching();
  // No refresh follows here; ViewWillAppear comes after loading and takes the restored position
  // into the display state.
  LoadStoredPosition();
}

void ZelvorViewController::MakeParts() {
  AppDelegate& hub = Hub();
  // What the parts post, observers know as the screen's.
  reception_ = std::make_shared<ReceptionWatch>(
      hub, platform::WeakAs<ReceptionWatch::Listener>(this, this), this);
  // Takes reception_ itself, so the reception watch has to be made before the tick.
  tick_ = std::make_shared<CallAreaTick>(hub, reception_, this);
  calls_ = std::make_shared<CallStateWatch>(
      hub, platform::WeakAs<CallStateWatch::Listener>(this, this), this);
  location_ = std::make_shared<LocationWatch>(
      hub, platform::WeakAs<LocationWatch::Listener>(this, this), this);
  Torch = std::make_shared<TorchSignal>(platform::WeakAs<TorchSignal::Listener>(this, this));
  buttons_ = std::make_unique<CallButtons>(
      hub, CallButtons::Views{btnCallLeft, imgCallLeft, labCallLeftNumber, labCallLeftInfo},
      CallButtons::Views{btnCallMiddle, imgCallMiddle, labCallMiddleNumber, labCallMiddleInfo},
      CallButtons::Views{btnCallRight, imgCallRight, labCallRightNumber, labCallRightInfo});
}

void ZelvorViewController::ViewWillAppear(bool animated) {
  platform::RequireMainThread("ZelvorViewController");
  UIViewController::ViewWillAppear(animated);
  // Runs on each appearance, not just the first, so coming back from a pushed screen restarts the
  // tick and picks up hub changes made meanwhile.
  tick_->Restart();
  RefreshState();
}

void ZelvorViewController::UnwindToMainscreen(const platform::UIStoryboardSegue&) {}

void ZelvorViewController::OnInfoViewClicked() {
  PerformSegueWithIdentifier(CallAreaTexts::InfoSegueId, this);
}

void ZelvorViewController::RegisterObservers() {
  auto center = platform::NSNotificationCenter::DefaultCenter();
  // Handlers are bound weakly, so a registration does not keep the screen alive. The returned
  // token must be stored, because the destructor ends the observation with it.
  const auto observe = [&](const char* name, void (ZelvorViewController::*handler)()) {
    return center->AddObserver(name, platform::BindWeak(this, handler));
  };
  BecameActiveObserver = observe(NotificationNames::AppBecameActiveNotification,
                                 &ZelvorViewController::OnAppBecameActive);
  StoreObserver = observe(NotificationNames::CellButtonTappedNotification,
                          &ZelvorViewController::OnStorePosition);
  DeleteRequestObserver = observe(NotificationNames::DeleteStoredPositionRequestedNotification,
                                  &ZelvorViewController::OnDeleteStoredPositionRequested);
  RemoveStoredObserver = observe(NotificationNames::RemoveStoredPositionNotification,
                                 &ZelvorViewController::OnRemoveStoredPosition);
  FirstTabObserver = observe(NotificationNames::FirstTabSelectedNotification,
                             &ZelvorViewController::OnFirstTabSelected);
  SecondTabObserver = observe(NotificationNames::SecondTabSelectedNotification,
                              &ZelvorViewController::OnSecondTabSelected);
}

void ZelvorViewController::SetupTable() {
  // The starting state matters: RefreshState compares against it, so the first reload happens only
  // if the hub yields something other than NoReceptionNoFix.
  TableSource = std::make_shared<ZelvorTableViewSource>(Hub(), DisplayState::NoReceptionNoFix);
  myTableView->SetDataSource(TableSource);
  myTableView->SetDelegate(TableSource);
  myTableView->SetSeparatorColor(platform::UIColor::ClearColor());
  myTableView->SetBackgroundColor(platform::UIColor::ClearColor());
}

void ZelvorViewController::StyleNavigationBar() { NavigationBarImage::Apply(*this); }

void ZelvorViewController::LoadStoredPosition() { StoredPositionStore::Load(Hub()); }

void ZelvorViewController::SaveStoredPosition() { StoredPositionStore::Save(Hub()); }

void ZelvorViewController::OnStorePosition() {
  platform::RequireMainThread("ZelvorViewController");
  // Before the first fix of this run there is nothing to store, and the empty record must never
  // replace a stored position.
  if (!Hub().HasCurrentPosition) {
    return;
  }
  const PositionInfo& current = *Hub().CurrentPosition;
  // Copies the fields into a new record, so the stored position and the current one never share an
  // object.
  auto stored = std::make_shared<PositionInfo>();
  stored->SetAccuracy(current.Accuracy());
  stored->Timestamp = current.Timestamp;
  stored->SetCoordinate(current.Latitude(), current.Longitude());
  Hub().StoredPosition = stored;
  Hub().HasStoredPosition = true;
  SaveStoredPosition();
  RefreshState();
}

void ZelvorViewController::OnRemoveStoredPosition() {
  platform::RequireMainThread("ZelvorViewController");
  // An empty record takes the place of the old one instead of null; HasStoredPosition is what
  // tells whether it counts.
  Hub().StoredPosition = std::make_shared<PositionInfo>();
  Hub().HasStoredPosition = false;
  // The empty record is written, so a restart restores nothing.
  SaveStoredPosition();
  RefreshState();
}

// Deletes nothing itself. It opens the confirmation screen, and the position goes only when
// RemoveStoredPositionNotification reaches OnRemoveStoredPosition.
void ZelvorViewController::OnDeleteStoredPositionRequested() {
  platform::RequireMainThread("ZelvorViewController");
  PerformSegueWithIdentifier(CallAreaTexts::ConfirmDeleteSegueId, this);
}

void ZelvorViewController::OnFirstTabSelected() {
  platform::RequireMainThread("ZelvorViewController");
  // The first tab stands for the stored position and the second for the current one; the choice
  // lives in the hub, where ComputeDisplayState reads it.
  Hub().SelectedTab = SelectedTab::Stored;
  RefreshState();
}

void ZelvorViewController::OnSecondTabSelected() {
  platform::RequireMainThread("ZelvorViewController");
  Hub().SelectedTab = SelectedTab::Current;
  RefreshState();
}

void ZelvorViewController::OnAppBecameActive() {
  platform::RequireMainThread("ZelvorViewController");
  CallReminders::Cancel();
  reception_->CheckReception();
  // exchange reads and clears the flag in one step, so one setting of it shows the numbers once: a
  // second notification finds false and skips this.
  if (Hub().BecameActive.exchange(false)) {
    buttons_->ShowNumbers();
  }
}

void ZelvorViewController::OnReceptionChecked(bool reception) {
  platform::RequireMainThread("ZelvorViewController");
  LayoutCallArea(reception);
  RefreshState();
}

void ZelvorViewController::OnCallStateChanged() { RefreshState(); }

void ZelvorViewController::OnPositionChanged() { RefreshState(); }

void ZelvorViewController::LayoutCallArea(bool show) {
  viewCallArea->SetHidden(!show);
  const platform::CGRect table = myTableView->Frame();
  const platform::CGRect area = viewCallArea->Frame();
  // Measured from the two frames' positions, not from the table's present height, so repeated
  // calls do not add up. With the table at Y 60 and the area at Y 400, 80 high, the hidden case
  // gives 420, down to the area's bottom edge; an inset of 90 makes it 330 when the area shows.
  double height = area.Origin.Y + area.Size.Height - table.Origin.Y;
  if (show) {
    height -= Hub().CallAreaInset;
  }
  myTableView->SetFrame(
      platform::CGRect::Make(table.Origin.X, table.Origin.Y, table.Size.Width, height));
}

DisplayState ZelvorViewController::ComputeDisplayState() const {
  DisplayInputs inputs;
  // The simulation switch can only take reception away: with it set, the state is computed as
  // without reception even when HasReception is true.
  inputs.Reception = Hub().HasReception && !Hub().SimulateNoReception;
  inputs.CurrentAccuracyClass = Hub().CurrentAccuracyClass;
  inputs.HasStoredPosition = Hub().HasStoredPosition;
  inputs.StoredAccuracyClass = Hub().StoredAccuracyClass;
  inputs.InCall = Hub().IsCallActive;
  inputs.SelectedTab = Hub().SelectedTab;
  return inputs.State();
}

void ZelvorViewController::RefreshState() {
  // ViewWillAppear and the listeners call this without checking, so a call before SetupTable has
  // to end here.
  if (!TableSource) {
    return;
  }
  const DisplayState state = ComputeDisplayState();
  // Only a changed state reloads. A new fix in the same accuracy class, with the other inputs
  // unchanged, gives the same state and causes no reload here.
  if (state != TableSource->State()) {
    TableSource->SetState(state);
    myTableView->ReloadData();
  }
}

// The button's image is not touched here; it follows OnSignalChanged.
void ZelvorViewController::OnFlashClicked() { Torch->ToggleFlash(); }

void ZelvorViewController::OnLeftButtonClicked() { buttons_->DialLeft(); }

void ZelvorViewController::OnMiddleButtonClicked() { buttons_->DialMiddle(); }

void ZelvorViewController::OnRightButtonClicked() { buttons_->DialRight(); }

void ZelvorViewController::OnSignalChanged(bool on) {
  platform::RequireMainThread("ZelvorViewController");
  imgFlash->SetImage(platform::UIImage::ImageNamed(on ? CallAreaTexts::FlashOnImageName
                                                      : CallAreaTexts::FlashOffImageName),
                     platform::UIControlStateNormal);
}

} // namespace zelvor
