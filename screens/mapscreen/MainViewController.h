#pragma once

#include "callroad/CallRoad.h"
#include "core/ServiceClient.h"
#include "foundation/HubStates.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIViewController.h"
#include "screens/mapscreen/AttentionTimers.h"
#include "screens/mapscreen/CallEvents.h"
#include "screens/mapscreen/CallPlacer.h"
#include "screens/mapscreen/LocationFlow.h"
#include "screens/mapscreen/LocationIndicator.h"
#include "screens/mapscreen/MapPane.h"
#include "screens/mapscreen/PositionDisplay.h"
#include "screens/mapscreen/PositionSender.h"
#include "screens/mapscreen/RegistrationText.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class NSLayoutConstraint;
class UIButton;
class UIImageView;
class UILabel;
class UIView;
} // namespace platform

namespace zelvor {

// The map screen: where the user is, and the call button of the emergency call road. It owns
// the location flow (address-book access first, then location), shows the position, and puts
// a temporary contact named with the position in place for the length of a call. The screen
// keeps its outlets, buttons, alerts and life cycle; its parts do the work, each made when the
// view loads and given the hub, the views it shows in, and the screen as its listener, held
// weakly.
//
// Everything runs on the main thread; the call events and the address book's answer arrive on
// their own threads and hand their work over.
class MainViewController : public platform::UIViewController,
                           private LocationFlow::Listener,
                           private CallEvents::Listener {
public:
  static constexpr const char* ClassName = "MainViewController";

  MainViewController();
  ~MainViewController() override;

  // The designer half: outlets made in LoadView (MainViewController.Outlets.cpp).
  void LoadView() override;
  void ReleaseDesignerOutlets();

  void ViewDidLoad() override;
  void ViewWillAppear(bool animated) override;
  void ViewDidAppear(bool animated) override;
  void PrepareForSegue(const platform::UIStoryboardSegue& segue,
                       platform::NSObject* sender) override;

  // The member prompt calls it when it has disappeared.
  void OnMemberScreenClosed();

  static platform::TextAttributes MakeTextAttributes(const std::string& fontName, double size,
                                                     const platform::UIColor& color);

  // The screen's named operations: the flows below call them, and tests drive them one by one.
  void ApplyNormalModeButtons();
  void UpdateUserNumberState();
  void ShowRegistrationState(bool registered);
  // Both run on the main thread, whichever thread calls them.
  void StartAttentionTimers();
  void StopAttentionTimers();
  void SetMapReady();
  void MaybeStartMemberFlow();
  void MaybeShowMemberScreen();
  std::string GetServiceName(const std::string& number) const;
  void RestoreSavedContacts();
  void RequestContactsAccess();
  void RestartLocationUpdates();
  void SetLocationState(LocationIndicatorState state);

  // Where the screen stands in a call and with the map and the member prompt.
  struct Progress {
    std::atomic<bool> IsInCall{false};
    bool IsMapReady = false;
    bool IsMemberPromptChecked = false;
    bool IsMemberScreenShown = false;
    // The extra-service mode's first appearance has begun the location flow.
    bool IsExtraFlowBegun = false;
  };

  // For tests: state no person reaches from the screen, to look at or to set up.
  const CallRoad& RoadForTesting() const { return *road_; }
  void SetPositionServiceForTesting(std::shared_ptr<core::ServiceClient> service) {
    sender_->SetService(std::move(service));
  }
  const PositionSender& SenderForTesting() const { return *sender_; }
  const std::string& DialledNumberForTesting() const { return placer_->DialledNumberForTesting(); }
  const Progress& ProgressForTesting() const { return progress_; }
  // The states the screen's events would bring it to, for the cases a test cannot play.
  void SetInCallForTesting(bool inCall) { progress_.IsInCall = inCall; }
  void SetMapReadyForTesting(bool ready) { progress_.IsMapReady = ready; }
  void SetMemberPromptCheckedForTesting(bool checked) { progress_.IsMemberPromptChecked = checked; }
  // The layout's constants, which no view shows.
  struct BottomConstants {
    double Call110, Call112, Call113, Accuracy, Time;
  };
  BottomConstants BottomConstantsForTesting() const;
  AttentionTimers::Running AttentionTimersForTesting() const { return attention_->RunningTimers(); }

private:
  // Outlets: the designer's properties.
  std::shared_ptr<platform::UIButton> btn110Call, btn112Call, btn113Call;
  std::shared_ptr<platform::UIButton> btnAddress, btnCall;
  std::shared_ptr<platform::UIButton> btnInfo, btnInfoOver, btnVeskInfo, btnRegisterMobile;
  std::shared_ptr<platform::UIButton> btnSettings, btnSettingsOver;
  std::shared_ptr<platform::NSLayoutConstraint> constraint110Bottom, constraint112Bottom,
      constraint113Bottom;
  std::shared_ptr<platform::NSLayoutConstraint> constraintAccuracyBottom, constraintTimeBottom;
  std::shared_ptr<platform::UIImageView> imgLocationOff, imgLocationOn;
  std::shared_ptr<platform::UILabel> labAccuracySmall, labTimeSmall, labAreaName;
  std::shared_ptr<platform::UILabel> labLocationNorth, labLocationEast;
  std::shared_ptr<platform::UILabel> labVeskInfo, labUserDefinedNumber, labYourPosition;
  std::shared_ptr<platform::UIView> veskCallButtonsContainer, vieMapContainer;
  std::shared_ptr<platform::UIView> viewOverMapTop, viewOverMapBottom;

  // Set-up and life cycle.
  // Makes the parts that show in the outlets, once these exist.
  void MakeParts();
  void RefreshAll();
  void RefreshOnActivation();
  void ShowOneTimeInfoAlert();
  void AddObservers();
  void OnAppBecameActive();
  void OnAppWillEnterForeground();
  void OnAppDidEnterBackground();
  void OnAppWillResignActive();

  // The map.
  void ShowMapAndLabels();

  // The call road.
  void OnBtn110Clicked();
  void OnBtn112Clicked();
  void OnBtn113Clicked();
  // Gives the call placer the screen's road and sender, and its alerts bound weakly.
  void ConnectCallPlacer();
  // What the call events tell the screen.
  void OnCallConnected() override;
  void OnCallEnded() override;
  void LoadUserNumber();
  void ApplyCallButtonLayout();

  // The information and settings buttons, the extra-service mode's registration state and the
  // member prompt.
  void OnInfoOverTouchDown();
  void OnInfoOverTouchUpInside();
  void OnBtnSettingsTouchDown();
  void OnBtnSettingsTouchUpInside();
  void OnBtnVeskInfoClicked();
  void OnBtnRegisterMobClicked();

  // The location flow, and what it tells the screen.
  void OnFlowAttention() override;
  void OnFlowStarting() override;
  void OnFlowIndicator(LocationIndicatorState state) override;
  void OnLocationRefused(const std::string& messageKey) override;
  void OnContactsMissing() override;
  void OnUpdatesWithContacts() override;
  void OnPositionChanged() override;

  void ShowAlert(const std::string& title, const std::string& message,
                 std::optional<std::string> cancel, std::vector<std::string> others,
                 std::function<void(int)> clicked = {});

  // Shared with the call placer, which begins and ends the calls it dials.
  std::shared_ptr<CallRoad> road_;
  platform::TextAttributes SmallBlueAttributes;
  platform::TextAttributes LargeBlueAttributes;
  platform::TextAttributes RedAttributes;
  Progress progress_;
  // The parts below are made when the view loads, when the hub they are given exists.
  std::shared_ptr<AttentionTimers> attention_;
  std::unique_ptr<MapPane> map_;
  std::vector<platform::NSObserverToken> observers_;
  // The position-send chain of a connected call.
  std::shared_ptr<PositionSender> sender_;
  std::shared_ptr<LocationFlow> flow_;
  std::shared_ptr<CallEvents> calls_;
  std::shared_ptr<CallPlacer> placer_;
  std::shared_ptr<PositionDisplay> display_;
  std::unique_ptr<LocationIndicator> indicator_;
  std::unique_ptr<RegistrationText> registration_;
  // A substitution left by an earlier run, completed once the book may be used.
  bool substitutionFromEarlierRun_ = false;
};

} // namespace zelvor
