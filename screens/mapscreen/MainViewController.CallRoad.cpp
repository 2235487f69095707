// The screen's side of the call road: the call buttons and the user's own number, the call
// placer's notices, and what the screen does when a call connects or ends.
#include "screens/mapscreen/MainViewController.h"

#include "foundation/AppDelegate.h"
#include "platform/base/BindWeak.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "screens/UserNumberSetting.h"
#include "screens/mapscreen/MapScreenTexts.h"

namespace zelvor {
namespace {

// In extra-service mode all three call buttons show with constants 5, 5 and 0. Otherwise the 113
// button stands alone and takes 25.
constexpr double SideButtonBottom = 5.0;
constexpr double MiddleButtonBottom = 25.0;
constexpr double MiddleButtonBottomExtraMode = 0.0;

} // namespace

// Needs road_, made in the constructor, and sender_, made at the start of MakeParts, so it may not
// run earlier. The notice arrives by value, which is why its parts can be moved into the alert.
void MainViewController::ConnectCallPlacer() {
  placer_ = std::make_shared<CallPlacer>(
      Hub(), road_, sender_,
      platform::BindWeak(this, [](MainViewController& self, CallPlacer::Notice n) {
        self.ShowAlert(n.Title, n.Message, std::move(n.Cancel), std::move(n.Others),
                       std::move(n.Clicked));
      }));
}

// The flag does more than mark the call: while it is set, a new position starts a send chain and
// going to the background leaves location updates running.
void MainViewController::OnCallConnected() {
  progress_.IsInCall = true;
  // A second connected event while a chain runs starts no second chain.
  sender_->StartChain(MapScreenTexts::PositionSendStartLine);
}

// The flag falls before the chain ends, so a position that comes in afterwards cannot start
// another one.
void MainViewController::OnCallEnded() {
  progress_.IsInCall = false;
  sender_->EndChain();
  // Only a substitution this screen made is undone; other calls leave the book alone.
  road_->EndCall(placer_->ContactsBook());
}

// Undoes the hiding of the container by ViewDidLoad and ApplyNormalModeButtons, so it has to run
// after them.
void MainViewController::ApplyCallButtonLayout() {
  const bool extra = Hub().IsExtraServiceMode;
  veskCallButtonsContainer->SetHidden(false);
  btn113Call->SetHidden(false);
  btn110Call->SetHidden(!extra);
  btn112Call->SetHidden(!extra);
  constraint110Bottom->SetConstant(SideButtonBottom);
  constraint112Bottom->SetConstant(SideButtonBottom);
  constraint113Bottom->SetConstant(extra ? MiddleButtonBottomExtraMode : MiddleButtonBottom);
}

// Reads the setting anew on each call and lets one answer, own, choose both pictures and the
// label, so that the button and the number under it agree.
void MainViewController::LoadUserNumber() {
  Hub().UserNumber = placer_->ResolveUserNumber();
  const bool own = UserNumberSetting::Read().IsOwnBeside(Hub().Number113);
  btn113Call->SetImage(platform::UIImage::ImageNamed(own ? MapScreenTexts::UserNumberImage
                                                         : MapScreenTexts::Call113Image),
                       platform::UIControlStateNormal);
  btn113Call->SetImage(platform::UIImage::ImageNamed(own ? MapScreenTexts::UserNumberPressedImage
                                                         : MapScreenTexts::Call113PressedImage),
                       platform::UIControlStateHighlighted);
  labUserDefinedNumber->SetHidden(!own);
  // Emptied as well as hidden, so no earlier number stays in the label.
  labUserDefinedNumber->SetText(own ? Hub().UserNumber : std::string());
}

void MainViewController::UpdateUserNumberState() {
  LoadUserNumber();
  ApplyCallButtonLayout();
}

std::string MainViewController::GetServiceName(const std::string& number) const {
  return placer_->GetServiceName(number);
}

void MainViewController::OnBtn110Clicked() {
  placer_->Call(Hub().Number110, MapScreenTexts::ServiceName110);
}

void MainViewController::OnBtn112Clicked() {
  placer_->Call(Hub().Number112, MapScreenTexts::ServiceName112);
}

// Outside extra-service mode this is the one call button on show, and it dials the user's number
// instead of the fixed one.
void MainViewController::OnBtn113Clicked() {
  if (Hub().IsExtraServiceMode) {
    placer_->Call(Hub().Number113, MapScreenTexts::ServiceName113);
  } else {
    placer_->CallUserNumber();
  }
}

void MainViewController::RestoreSavedContacts() {
  road_->RestoreSavedContacts(placer_->ContactsBook());
}

} // namespace zelvor
