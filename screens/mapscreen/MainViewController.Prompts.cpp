// The map screen's prompts: the information and settings buttons, the registration state of the
// extra-service mode, and the member prompt.
#include "screens/mapscreen/MainViewController.h"

#include "foundation/AppDelegate.h"
#include "foundation/DefaultsKeys.h"
#include "foundation/UserDefaultsStore.h"
#include "platform/base/Console.h"
#include "platform/base/MainThread.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "screens/mapscreen/MemberViewController.h"

namespace zelvor {

// The picture is lit here because the button that takes the touch is blank.
void MainViewController::OnInfoOverTouchDown() { btnInfo->SetHighlighted(true); }

void MainViewController::OnInfoOverTouchUpInside() {
  btnInfo->SetHighlighted(false);
  PerformSegueWithIdentifier(MapScreenTexts::InfoOverSegueId, this);
}

void MainViewController::OnBtnSettingsTouchDown() { btnSettings->SetHighlighted(true); }

// The user leaves the app here. On the way back OnAppBecameActive reads the user's number again,
// so a change made in the settings shows at once.
void MainViewController::OnBtnSettingsTouchUpInside() {
  btnSettings->SetHighlighted(false);
  platform::Console::WriteLine(MapScreenTexts::OpenSettingsLine);
  const auto url = platform::NSURL::URLWithString(platform::UIApplication::OpenSettingsURLString);
  if (auto app = platform::UIApplication::SharedApplication(); app && url) {
    app->OpenURL(*url);
  }
}

// The timers stop before the screen is left; ViewDidAppear starts them again on return.
void MainViewController::OnBtnVeskInfoClicked() {
  StopAttentionTimers();
  PerformSegueWithIdentifier(MapScreenTexts::RegisterMobileSegueId, this);
}

void MainViewController::OnBtnRegisterMobClicked() {
  StopAttentionTimers();
  PerformSegueWithIdentifier(MapScreenTexts::RegisterMobileSegueId, this);
}

// Other segues need no preparation. shared_from_this requires that a shared_ptr already owns the
// controller.
void MainViewController::PrepareForSegue(const platform::UIStoryboardSegue& segue,
                                         platform::NSObject* /*sender*/) {
  if (segue.Identifier != MapScreenTexts::MemberSegueId) {
    return;
  }
  if (auto member = std::dynamic_pointer_cast<MemberViewController>(segue.Destination)) {
    member->SetParent(std::static_pointer_cast<MainViewController>(shared_from_this()));
  }
}

// Hides the call buttons' container too, so ApplyCallButtonLayout must follow, as it does in
// RefreshAll.
void MainViewController::ApplyNormalModeButtons() {
  if (Hub().IsExtraServiceMode) {
    return;
  }
  veskCallButtonsContainer->SetHidden(true);
  btnSettings->SetHidden(false);
  btnSettingsOver->SetHidden(false);
  btnRegisterMobile->SetHidden(true);
}

void MainViewController::ShowRegistrationState(bool registered) {
  registration_->ShowRegistrationState(registered);
}

void MainViewController::StartAttentionTimers() { attention_->StartAttentionTimers(); }

void MainViewController::StopAttentionTimers() { attention_->StopAttentionTimers(); }

// The conditions come true in no fixed order, so the method is called again as the map gets ready,
// as updates run with contacts, and as the member screen closes; the last one to be met opens the
// prompt. The checked flag is set even if the prompt was declined, which limits the check to once
// per loaded view.
void MainViewController::MaybeStartMemberFlow() {
  if (Hub().IsUpdatingLocation && !progress_.IsMemberPromptChecked &&
      LocationFlow::LocationAllowed() && Hub().HasPositionFix && !Hub().IsExtraServiceMode &&
      !progress_.IsMemberScreenShown && progress_.IsMapReady) {
    progress_.IsMemberPromptChecked = true;
    MaybeShowMemberScreen();
  }
}

void MainViewController::MaybeShowMemberScreen() {
  if (UserDefaultsStore::GetBool(DefaultsKeys::MemberPromptDeclinedKey)) {
    return;
  }
  // Set before the segue, so that a call during the transition finds the screen already shown.
  progress_.IsMemberScreenShown = true;
  PerformSegueWithIdentifier(MapScreenTexts::MemberSegueId, this);
}

// The flag is cleared first, since MaybeStartMemberFlow refuses while it is set. The checked flag
// normally still stands, which keeps the prompt from reopening straight away.
void MainViewController::OnMemberScreenClosed() {
  platform::RequireMainThread("MainViewController");
  progress_.IsMemberScreenShown = false;
  MaybeStartMemberFlow();
}

} // namespace zelvor
