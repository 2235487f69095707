// The designer half of the map screen: its views, their places and the actions they send.
#include "screens/mapscreen/MainViewController.h"

#include "platform/base/BindWeak.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "screens/MakeOutlet.h"
#include "screens/mapscreen/MapScreenTexts.h"

namespace zelvor {
namespace {

using platform::CGRect;

// Without an image the button stays blank. That is how the touch areas over the info and settings
// pictures are made, and the buttons that get their text elsewhere.
std::shared_ptr<platform::UIButton> MakeButton(const char* identifier, CGRect frame,
                                               const std::shared_ptr<platform::UIView>& parent,
                                               const char* image = nullptr) {
  auto button = MakeOutlet<platform::UIButton>(identifier, frame, parent);
  if (image != nullptr) {
    button->SetImage(platform::UIImage::ImageNamed(image), platform::UIControlStateNormal);
  }
  return button;
}

} // namespace

// Builds the view tree by hand, parents before children, since MakeOutlet takes the parent. Frames
// are worked out once from the main screen's bounds, and each child's frame counts from its
// parent's corner, not the screen's. ViewDidLoad hands these outlets to the screen's parts, so the
// ones it passes on must exist by the end of this method.
void MainViewController::LoadView() {
  const CGRect screen = platform::UIScreen::MainScreen().Bounds();
  const double width = screen.Size.Width;
  const double height = screen.Size.Height;
  auto root = std::make_shared<platform::UIView>(screen);
  root->SetAccessibilityIdentifier(ClassName);
  SetView(root);

  vieMapContainer = MakeOutlet<platform::UIView>("vieMapContainer", screen, root);

  // Covers y 20 to 170 of the screen, so a child at y 5 stands at 25 on the screen.
  viewOverMapTop =
      MakeOutlet<platform::UIView>("viewOverMapTop", CGRect::Make(0, 20, width, 150), root);
  labYourPosition = MakeOutlet<platform::UILabel>("labYourPosition", CGRect::Make(10, 5, 250, 20),
                                                  viewOverMapTop);
  labLocationNorth = MakeOutlet<platform::UILabel>("labLocationNorth",
                                                   CGRect::Make(10, 30, 250, 24), viewOverMapTop);
  labLocationEast = MakeOutlet<platform::UILabel>("labLocationEast", CGRect::Make(10, 56, 250, 24),
                                                  viewOverMapTop);
  // The area name ends before the settings button's touch area.
  labAreaName = MakeOutlet<platform::UILabel>("labAreaName", CGRect::Make(10, 84, width - 130, 24),
                                              viewOverMapTop);
  // The coordinates stay on one line each, left of the location indicator: a long one shrinks.
  for (const auto& label : {labLocationNorth, labLocationEast, labAreaName}) {
    label->SetFont(platform::UIFont::SystemFontOfSize(15.0));
    label->SetAdjustsFontSizeToFitWidth(true);
    label->SetMinimumScaleFactor(0.7);
  }
  // A long area name wraps instead: up to three lines fit above the view's bottom, left of the
  // buttons, and the label grows to them as the name is set.
  labAreaName->SetNumberOfLines(3);
  // Both images share one frame, so the on image covers the off image exactly when
  // LocationIndicator shows it.
  imgLocationOff = MakeOutlet<platform::UIImageView>(
      "imgLocationOff", CGRect::Make(width - 50, 5, 40, 40), viewOverMapTop);
  imgLocationOn = MakeOutlet<platform::UIImageView>(
      "imgLocationOn", CGRect::Make(width - 50, 5, 40, 40), viewOverMapTop);
  imgLocationOff->SetImage(platform::UIImage::ImageNamed(MapScreenTexts::LocationOffImage));
  imgLocationOn->SetImage(platform::UIImage::ImageNamed(MapScreenTexts::LocationOnImage));
  btnInfo = MakeButton("btnInfo", CGRect::Make(width - 50, 110, 30, 30), viewOverMapTop,
                       MapScreenTexts::InfoImage);
  // The picture is 30 by 30, too small to hit with ease, so a blank 50 by 50 button lies around
  // it: x from width - 60 to width - 10 against width - 50 to width - 20, a margin of 10 on every
  // side. The touch area takes the taps, and the picture is only highlighted by its handlers.
  btnInfoOver = MakeButton("btnInfoOver", CGRect::Make(width - 60, 100, 50, 50), viewOverMapTop);
  btnSettings = MakeButton("btnSettings", CGRect::Make(width - 100, 110, 30, 30), viewOverMapTop,
                           MapScreenTexts::SettingsImage);
  // Ends at width - 60, where the info button's touch area begins, so the two meet without
  // overlapping. Widening either would make a tap between them ambiguous.
  btnSettingsOver =
      MakeButton("btnSettingsOver", CGRect::Make(width - 110, 100, 50, 50), viewOverMapTop);

  // Tied to the lower edge: on a screen 568 high it runs from 368 to 568.
  viewOverMapBottom = MakeOutlet<platform::UIView>("viewOverMapBottom",
                                                   CGRect::Make(0, height - 200, width, 200), root);
  labAccuracySmall = MakeOutlet<platform::UILabel>(
      "labAccuracySmall", CGRect::Make(10, 10, width - 20, 18), viewOverMapBottom);
  labTimeSmall = MakeOutlet<platform::UILabel>("labTimeSmall", CGRect::Make(10, 30, width - 20, 18),
                                               viewOverMapBottom);
  // The registered number and the number the call button dials are read whole: each line
  // takes the screen's width and shrinks a long text rather than cut it.
  const CGRect registration = CGRect::Make(10, 50, width - 20, 18);
  labVeskInfo = MakeOutlet<platform::UILabel>("labVeskInfo", registration, viewOverMapBottom);
  // Label and both buttons lie on the same line. RegistrationText is given all three and
  // ViewDidLoad hides them together outside extra-service mode, so a change to this frame must go
  // to all of them.
  btnVeskInfo = MakeButton("btnVeskInfo", registration, viewOverMapBottom);
  btnRegisterMobile = MakeButton("btnRegisterMobile", registration, viewOverMapBottom);
  labUserDefinedNumber = MakeOutlet<platform::UILabel>(
      "labUserDefinedNumber", CGRect::Make(10, 70, width - 20, 18), viewOverMapBottom);
  labUserDefinedNumber->SetTextAlignment(platform::NSTextAlignment::Center);
  for (const auto& label : {labVeskInfo, labUserDefinedNumber}) {
    label->SetAdjustsFontSizeToFitWidth(true);
    label->SetMinimumScaleFactor(0.6);
  }
  // Part of the interface description, but hidden: nothing shows or taps them.
  btnAddress = MakeButton("btnAddress", CGRect::Make(0, 0, 0, 0), viewOverMapBottom);
  btnCall = MakeButton("btnCall", CGRect::Make(0, 0, 0, 0), viewOverMapBottom);
  btnAddress->SetHidden(true);
  btnCall->SetHidden(true);

  // Starts just below the user's number, which ends at 88, and fills the rest of the bottom view:
  // 90 + 110 = 200.
  veskCallButtonsContainer = MakeOutlet<platform::UIView>(
      "veskCallButtonsContainer", CGRect::Make(0, 90, width, 110), viewOverMapBottom);
  btn110Call = MakeButton("btn110Call", CGRect::Make(10, 10, 90, 90), veskCallButtonsContainer,
                          MapScreenTexts::Call110Image);
  // Centred by taking half its own width off the middle. On a screen 320 wide the three buttons
  // cover 10 to 100, 115 to 205 and 220 to 310, which leaves gaps of 15; a narrower screen closes
  // them.
  btn113Call = MakeButton("btn113Call", CGRect::Make(width / 2 - 45, 10, 90, 90),
                          veskCallButtonsContainer, MapScreenTexts::Call113Image);
  btn112Call = MakeButton("btn112Call", CGRect::Make(width - 100, 10, 90, 90),
                          veskCallButtonsContainer, MapScreenTexts::Call112Image);

  // These are the normal mode's values. ViewDidLoad sets the accuracy and time constants again
  // once it has read the mode, and ApplyCallButtonLayout does so for the call buttons.
  constraint110Bottom = std::make_shared<platform::NSLayoutConstraint>(5.0);
  constraint112Bottom = std::make_shared<platform::NSLayoutConstraint>(5.0);
  constraint113Bottom = std::make_shared<platform::NSLayoutConstraint>(25.0);
  constraintAccuracyBottom = std::make_shared<platform::NSLayoutConstraint>(32.0);
  constraintTimeBottom = std::make_shared<platform::NSLayoutConstraint>(32.0);

  // Actions. The controller owns its views, so they hold it weakly.
  using platform::UIControlEventTouchDown;
  using platform::UIControlEventTouchUpInside;
  // Bound before the parts exist: the call handlers use placer_ and the registration handlers use
  // attention_, both made in ViewDidLoad. No handler checks for them, so no action may be sent
  // before that.
  btn110Call->AddTarget(platform::BindWeak(this, &MainViewController::OnBtn110Clicked),
                        UIControlEventTouchUpInside);
  btn112Call->AddTarget(platform::BindWeak(this, &MainViewController::OnBtn112Clicked),
                        UIControlEventTouchUpInside);
  btn113Call->AddTarget(platform::BindWeak(this, &MainViewController::OnBtn113Clicked),
                        UIControlEventTouchUpInside);
  // Touch down lights the picture beneath, because the blank touch area has nothing of its own to
  // show; touch up inside turns the light off and opens the screen.
  btnInfoOver->AddTarget(platform::BindWeak(this, &MainViewController::OnInfoOverTouchDown),
                         UIControlEventTouchDown);
  btnInfoOver->AddTarget(platform::BindWeak(this, &MainViewController::OnInfoOverTouchUpInside),
                         UIControlEventTouchUpInside);
  btnSettingsOver->AddTarget(platform::BindWeak(this, &MainViewController::OnBtnSettingsTouchDown),
                             UIControlEventTouchDown);
  btnSettingsOver->AddTarget(
      platform::BindWeak(this, &MainViewController::OnBtnSettingsTouchUpInside),
      UIControlEventTouchUpInside);
  // The two registration buttons have separate handlers that lead to the same segue.
  btnVeskInfo->AddTarget(platform::BindWeak(this, &MainViewController::OnBtnVeskInfoClicked),
                         UIControlEventTouchUpInside);
  btnRegisterMobile->AddTarget(
      platform::BindWeak(this, &MainViewController::OnBtnRegisterMobClicked),
      UIControlEventTouchUpInside);
}

// The values are matched to the struct's members by position, so the order here must follow its
// declaration. Right after LoadView the result is 5, 5, 25, 32, 32; in extra-service mode, once
// ViewDidLoad and ApplyCallButtonLayout have run, it is 5, 5, 0, 2, 2. LoadView must have run
// first.
MainViewController::BottomConstants MainViewController::BottomConstantsForTesting() const {
  return {constraint110Bottom->Constant(), constraint112Bottom->Constant(),
          constraint113Bottom->Constant(), constraintAccuracyBottom->Constant(),
          constraintTimeBottom->Constant()};
}

// An outlet added to LoadView has to be added to this list too. LocationIndicator holds its own
// shared pointers to the two location images, so those live on as long as it does.
void MainViewController::ReleaseDesignerOutlets() {
  ReleaseOutlets(btn110Call, btn112Call, btn113Call, btnAddress, btnCall, btnInfo, btnInfoOver,
                 btnVeskInfo, btnRegisterMobile, btnSettings, btnSettingsOver, constraint110Bottom,
                 constraint112Bottom, constraint113Bottom, constraintAccuracyBottom,
                 constraintTimeBottom, imgLocationOff, imgLocationOn, labAccuracySmall,
                 labTimeSmall, labAreaName, labLocationNorth, labLocationEast, labVeskInfo,
                 labUserDefinedNumber, labYourPosition, veskCallButtonsContainer, vieMapContainer,
                 viewOverMapTop, viewOverMapBottom);
}

} // namespace zelvor
