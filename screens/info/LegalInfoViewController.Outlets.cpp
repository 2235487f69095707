// The designer half of the legal screen: its views, the scrolled content's height, and the
// actions the buttons send.
#include "screens/info/LegalInfoViewController.h"

#include "foundation/WeakBind.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextView.h"
#include "screens/MakeOutlet.h"

namespace zelvor {

using platform::CGRect;

void LegalInfoViewController::LoadView() {
  const CGRect screen = platform::UIScreen::MainScreen().Bounds();
  const double width = screen.Size.Width;
  auto root = std::make_shared<platform::UIView>(screen);
  root->SetAccessibilityIdentifier(ClassName);
  SetView(root);

  btnBack = MakeOutlet<platform::UIButton>("btnBack", CGRect::Make(8, 24, 90, 32), root);
  labInfo = MakeOutlet<platform::UILabel>("labInfo", CGRect::Make(16, 64, width - 32, 1200), root);
  labInfo->SetNumberOfLines(0);
  txtInfo = MakeOutlet<platform::UITextView>("txtInfo", CGRect::Make(16, 64, width - 32, 0), root);
  txtInfo->SetHidden(true);
  btnLink = MakeOutlet<platform::UIButton>(
      "btnLink", CGRect::Make(16, screen.Size.Height - 60, width - 32, 44), root);
  constraintContentViewHeight = std::make_shared<platform::NSLayoutConstraint>(1300.0);

  const auto touchUp = platform::UIControlEventTouchUpInside;
  btnBack->AddTarget(BindWeak(this, &LegalInfoViewController::OnBtnBackClicked), touchUp);
  btnLink->AddTarget(BindWeak(this, &LegalInfoViewController::OnBtnLinkClicked), touchUp);
}

void LegalInfoViewController::ReleaseDesignerOutlets() {
  ReleaseOutlets(btnBack, btnLink, constraintContentViewHeight, labInfo, txtInfo);
}

} // namespace zelvor
