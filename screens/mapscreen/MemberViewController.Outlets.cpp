// The designer half of the member prompt: its views, their places and the actions they send.
#include "screens/mapscreen/MemberViewController.h"

#include "platform/base/BindWeak.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "screens/MakeOutlet.h"

namespace zelvor {

using platform::CGRect;

// Makes the root first, because each outlet is placed in it, then the outlets from top to bottom,
// then their actions. Frames are worked out once from the screen's bounds: a width of 320 gives
// outlets 280 wide, with 20 points free on either side.
void MemberViewController::LoadView() {
  const CGRect screen = platform::UIScreen::MainScreen().Bounds();
  const double width = screen.Size.Width;
  auto root = std::make_shared<platform::UIView>(screen);
  root->SetAccessibilityIdentifier(ClassName);
  // Presented over the map screen, which must not show through.
  root->SetBackgroundColor(platform::UIColor::WhiteColor());
  SetView(root);

  labHeder = MakeOutlet<platform::UILabel>("labHeder", CGRect::Make(20, 60, width - 40, 80), root);
  // Zero lifts the line limit, so a long heading wraps within its 80 points.
  labHeder->SetNumberOfLines(0);
  txtEmailOrMobile = MakeOutlet<platform::UITextField>("txtEmailOrMobile",
                                                       CGRect::Make(20, 160, width - 40, 36), root);
  txtEmailOrMobile->SetBorderStyle(platform::UITextBorderStyle::RoundedRect);
  btnRegister =
      MakeOutlet<platform::UIButton>("btnRegister", CGRect::Make(20, 210, width - 40, 44), root);
  // Rows are placed by hand: Register ends at 254, this button runs from 270 to 314, and the last
  // starts at 320. A taller row means moving those below it.
  btnAskMeLater =
      MakeOutlet<platform::UIButton>("btnAskMeLater", CGRect::Make(20, 270, width - 40, 44), root);
  btnDontAskMeAgain = MakeOutlet<platform::UIButton>("btnDontAskMeAgain",
                                                     CGRect::Make(20, 320, width - 40, 44), root);

  const auto touchUp = platform::UIControlEventTouchUpInside;
  // Bound weakly, since the controller owns the buttons and a strong target would keep both alive.
  btnRegister->AddTarget(platform::BindWeak(this, &MemberViewController::OnBtnRegisterClicked),
                         touchUp);
  btnAskMeLater->AddTarget(platform::BindWeak(this, &MemberViewController::OnBtnAskMeLaterClicked),
                           touchUp);
  btnDontAskMeAgain->AddTarget(
      platform::BindWeak(this, &MemberViewController::OnBtnDontAskAgainClicked), touchUp);
}

void MemberViewController::ReleaseDesignerOutlets() {
  // An outlet added to LoadView belongs in this list too.
  ReleaseOutlets(btnAskMeLater, btnDontAskMeAgain, btnRegister, labHeder, txtEmailOrMobile);
}

} // namespace zelvor
