#include "screens/callarea/ZelvorViewController.h"

#include "core/DateTime.h"
#include "foundation/AppDelegate.h"
#include "foundation/HubRules.h"
#include "foundation/MapHelper.h"
#include "foundation/NotificationNames.h"
#include "foundation/OsVersion.h"
#include "foundation/PositionInfo.h"
#include "foundation/StoredPositionStore.h"
#include "foundation/TextKeys.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSBundle.h"
#include "platform/base/Timer.h"
#include "platform/location/CLLocationManager.h"
#include "platform/telephony/CTCallCenter.h"
#include "platform/telephony/CTTelephonyNetworkInfo.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "screens/NavigationBarImage.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"
#include "screens/callarea/DisplayState.h"
#include "screens/callarea/TorchSignal.h"
#include "screens/callarea/ZelvorTableViewSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace zelvor {
namespace {

void ShowAlert(const char* titleKey, const char* messageKey,
               platform::UIAlertView::ClickedHandler clicked = {}) {
  auto alert = std::make_shared<platform::UIAlertView>(
      platform::LocalizedString(titleKey), platform::LocalizedString(messageKey),
      platform::LocalizedString(TextKeys::OkButtonKey), std::vector<std::string>{});
  if (clicked) {
    alert->SetClickedHandler(std::move(clicked));
  }
  alert->Show();
}

} // namespace

ZelvorViewController::ZelvorViewController() = default;

// The timers and platform sources hold the screen weakly; the bus keeps nothing of it.
ZelvorViewController::~ZelvorViewController() {
  for (const auto* token : {&BecameActiveObserver, &StoreObserver, &DeleteRequestObserver,
                            &RemoveStoredObserver, &FirstTabObserver, &SecondTabObserver}) {
    CallAreaSupport::StopObserving(*token);
  }
}

void ZelvorViewController::ViewDidLoad() {
  UIViewController::ViewDidLoad();
  Torch =
      std::make_shared<TorchSignal>(platform::BindWeak(this, &ZelvorViewController::SetFlashImage));
  SetFlashImage(false);
  RegisterObservers();
  // The table source exists before the first reception check, which refreshes the state.
  SetupTable();
  StyleNavigationBar();
  CheckNotificationPermission();
  SetupCarrierWatcher();
  SetupLocation();
  SetupCallCenter();
  LoadStoredPosition();
}

void ZelvorViewController::ViewWillAppear(bool animated) {
  UIViewController::ViewWillAppear(animated);
  RestartTickTimer();
  RefreshState();
}

void ZelvorViewController::UnwindToMainscreen(const platform::UIStoryboardSegue&) {}

void ZelvorViewController::OnInfoViewClicked() {
  PerformSegueWithIdentifier(CallAreaTexts::InfoSegueId, this);
}

void ZelvorViewController::RegisterObservers() {
  auto center = platform::NSNotificationCenter::DefaultCenter();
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
  TableSource = std::make_shared<ZelvorTableViewSource>(
      std::static_pointer_cast<ZelvorViewController>(shared_from_this()),
      DisplayState::NoReceptionNoFix);
  myTableView->SetDataSource(TableSource);
  myTableView->SetDelegate(TableSource);
  myTableView->SetSeparatorColor(platform::UIColor::ClearColor());
  myTableView->SetBackgroundColor(platform::UIColor::ClearColor());
}

void ZelvorViewController::StyleNavigationBar() { NavigationBarImage::Apply(*this); }

void ZelvorViewController::CheckNotificationPermission() {
  auto app = platform::UIApplication::SharedApplication();
  if (!app) {
    return;
  }
  const unsigned requested = platform::UIUserNotificationTypeAlert |
                             platform::UIUserNotificationTypeBadge |
                             platform::UIUserNotificationTypeSound;
  app->RegisterUserNotificationSettings(
      platform::UIUserNotificationSettings::SettingsForTypes(requested));
  if (app->CurrentUserNotificationSettings().Types == requested) {
    platform::Console::WriteLine(CallAreaTexts::NotificationsAllowedLine);
    return;
  }
  platform::Console::WriteLine(CallAreaTexts::NotificationsMissingLine);
  ShowAlert(TextKeys::NotificationsOffTitleKey, TextKeys::NotificationsOffMessageKey);
}

void ZelvorViewController::SetupCarrierWatcher() {
  NetworkInfo = platform::CTTelephonyNetworkInfo::Create();
  RefreshReception();
  NetworkInfo->SetSubscriberCellularProviderDidUpdateNotifier(
      platform::BindWeak(this, &ZelvorViewController::OnCarrierEvent));
}

void ZelvorViewController::OnCarrierEvent(const std::shared_ptr<platform::CTCarrier>&) {
  RefreshReception();
}

void ZelvorViewController::SetupCallCenter() {
  CallCenter = platform::CTCallCenter::Create();
  CallCenter->SetCallEventHandler(
      platform::BindWeak(this, &ZelvorViewController::OnCallCenterEvent));
}

void ZelvorViewController::OnCallCenterEvent(const std::shared_ptr<platform::CTCall>& call) {
  OnCallEvent(call);
}

void ZelvorViewController::OnCallEvent(const std::shared_ptr<platform::CTCall>& call) {
  const bool active = HubRules::IsActiveCallState(call->CallState());
  Hub().IsCallActive = active;
  platform::Console::WriteLine(fmt::format(CallAreaTexts::CallEventFormat, active, call->CallID()));
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::CallStateChangedNotification, this);
  platform::MainQueue::RunOrPost(platform::BindWeak(this, &ZelvorViewController::RefreshState));
}

void ZelvorViewController::SetupLocation() {
  if (!LocationManager) {
    LocationManager = platform::CLLocationManager::Create();
  }
  LocationManager->SetDesiredAccuracy(Hub().DesiredAccuracy);
  const OsVersion version = OsVersion::Get();
  if (version >= OsVersion(8, 0)) {
    LocationManager->RequestWhenInUseAuthorization();
  }
  if (version >= OsVersion(6, 0)) {
    LocationManager->SetLocationsUpdatedHandler(
        platform::BindWeak(this, &ZelvorViewController::OnLocationsUpdated));
    LocationManager->SetHeadingUpdatedHandler(
        platform::BindWeak(this, &ZelvorViewController::OnUpdatedHeading));
  }
  if (platform::CLLocationManager::LocationServicesEnabled()) {
    LocationManager->StartUpdatingLocation();
  } else {
    ShowAlert(CallAreaTexts::LocationOffTitleKey, CallAreaTexts::LocationOffMessageKey,
              platform::BindWeak(this, &ZelvorViewController::OnLocationAlertClicked));
  }
  if (platform::CLLocationManager::HeadingAvailable()) {
    LocationManager->SetHeadingFilter(1.0);
    LocationManager->StartUpdatingHeading();
  } else {
    ShowAlert(CallAreaTexts::HeadingOffTitleKey, CallAreaTexts::HeadingOffMessageKey);
  }
}

void ZelvorViewController::OnLocationAlertClicked(int buttonIndex) {
  if (buttonIndex == 0) {
    SetupLocation();
  }
}

void ZelvorViewController::OnLocationsUpdated(const std::vector<platform::CLLocation>& locations) {
  if (!LocationManager || locations.empty()) {
    return;
  }
  LastLocation = std::make_shared<platform::CLLocation>(locations.back());
  HubRules::AdoptFix(Hub(), *LastLocation, this);
  RefreshState();
}

void ZelvorViewController::OnUpdatedHeading(const platform::CLHeading& heading) {
  if (!LocationManager) {
    return;
  }
  Hub().HeadingRadians = -MapHelper::DegToRad(heading.TrueHeading());
  Hub().HasHeading = true;
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::HeadingUpdatedNotification, this);
}

void ZelvorViewController::LoadStoredPosition() { StoredPositionStore::Load(); }

void ZelvorViewController::SaveStoredPosition() { StoredPositionStore::Save(); }

void ZelvorViewController::OnStorePosition() {
  // Before the first fix of this run there is nothing to store, and the empty record must never
  // replace a stored position.
  if (!Hub().HasCurrentPosition) {
    return;
  }
  const PositionInfo& current = *Hub().CurrentPosition;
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
  Hub().StoredPosition = std::make_shared<PositionInfo>();
  Hub().HasStoredPosition = false;
  // The empty record is written, so a restart restores nothing.
  SaveStoredPosition();
  RefreshState();
}

void ZelvorViewController::OnDeleteStoredPositionRequested() {
  PerformSegueWithIdentifier(CallAreaTexts::ConfirmDeleteSegueId, this);
}

void ZelvorViewController::OnFirstTabSelected() {
  Hub().SelectedTab = SelectedTab::Stored;
  RefreshState();
}

void ZelvorViewController::OnSecondTabSelected() {
  Hub().SelectedTab = SelectedTab::Current;
  RefreshState();
}

void ZelvorViewController::OnAppBecameActive() {
  CancelReminders();
  HandleBecameActive();
}

void ZelvorViewController::HandleBecameActive() {
  RefreshReception();
  if (Hub().BecameActive.exchange(false)) {
    LoadUserNumber();
  }
}

void ZelvorViewController::RestartTickTimer() {
  CheckPositionAge();
  if (TickTimer) {
    TickTimer->Stop();
  }
  TickTimer = std::make_unique<platform::Timer>(TickMilliseconds);
  TickTimer->SetAutoReset(true);
  TickTimer->SetElapsed(platform::BindWeak(this, &ZelvorViewController::OnTickTimerElapsed));
  TickTimer->Start();
}

void ZelvorViewController::OnTickTimerElapsed() {
  RefreshReception();
  PostTimeTick();
}

void ZelvorViewController::PostTimeTick() {
  RefreshReception();
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::TimeTickNotification, this);
}

void ZelvorViewController::CheckPositionAge() {
  const double age =
      static_cast<double>(core::DateTime::TicksSince(Hub().CurrentPosition->Timestamp)) /
      core::DateTime::TicksPerSecond;
  if (age >= MaxFixAgeSeconds) {
    Hub().CurrentAccuracyClass = AccuracyClass::None;
  }
  RefreshState();
}

void ZelvorViewController::RefreshReception() {
  const bool reception = HasRadioAccess();
  Hub().HasReception = reception;
  platform::MainQueue::RunOrPost(platform::BindWeak(
      this, [reception](ZelvorViewController& self) { self.LayoutCallArea(reception); }));
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::ReceptionChangedNotification, this);
  platform::MainQueue::RunOrPost(platform::BindWeak(this, &ZelvorViewController::RefreshState));
}

bool ZelvorViewController::HasRadioAccess() {
  // A fresh object for the question; the watched one stays in NetworkInfo.
  return platform::CTTelephonyNetworkInfo::Create()->CurrentRadioAccessTechnology().has_value();
}

void ZelvorViewController::LayoutCallArea(bool show) {
  viewCallArea->SetHidden(!show);
  const platform::CGRect table = myTableView->Frame();
  const platform::CGRect area = viewCallArea->Frame();
  double height = area.Origin.Y + area.Size.Height - table.Origin.Y;
  if (show) {
    height -= Hub().CallAreaInset;
  }
  myTableView->SetFrame(
      platform::CGRect::Make(table.Origin.X, table.Origin.Y, table.Size.Width, height));
}

DisplayState ZelvorViewController::ComputeDisplayState() const {
  DisplayInputs inputs;
  inputs.Reception = Hub().HasReception && !Hub().SimulateNoReception;
  inputs.CurrentAccuracyClass = Hub().CurrentAccuracyClass;
  inputs.HasStoredPosition = Hub().HasStoredPosition;
  inputs.StoredAccuracyClass = Hub().StoredAccuracyClass;
  inputs.InCall = Hub().IsCallActive;
  inputs.SelectedTab = Hub().SelectedTab;
  return inputs.State();
}

void ZelvorViewController::RefreshState() {
  if (!TableSource) {
    return;
  }
  const DisplayState state = ComputeDisplayState();
  if (state != TableSource->State()) {
    TableSource->SetState(state);
    myTableView->ReloadData();
  }
}

void ZelvorViewController::OnFlashClicked() { ToggleFlash(); }

void ZelvorViewController::ToggleFlash() { Torch->ToggleFlash(); }

void ZelvorViewController::SetFlashImage(bool on) {
  imgFlash->SetImage(platform::UIImage::ImageNamed(on ? CallAreaTexts::FlashOnImageName
                                                      : CallAreaTexts::FlashOffImageName),
                     platform::UIControlStateNormal);
}

} // namespace zelvor
