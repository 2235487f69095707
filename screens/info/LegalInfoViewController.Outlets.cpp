// The designer half of the legal screen: its views, the scrolled content's height, and the
// actions the buttons send.
#include "screens/info/LegalInfoViewController.h"

#include "platform/base/BindWeak.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextView.h"
#include "screens/MakeOutlet.h"

namespace zelvor {

using platform::CGRect;

namespace {
// The scroll view starts at this height and takes the rest of the screen: on a screen 568 high it
// is 568 - 64 = 504 high.
constexpr double ContentTop = 64.0;
// Used until ViewDidLayoutSubviews replaces it with the label's measured height plus a margin.
constexpr double InitialHeight = 1300.0;
} // namespace

// Parents are made before their children, because MakeOutlet is handed the parent of each view it
// makes.
void LegalInfoViewController::LoadView() {
  const CGRect screen = platform::UIScreen::MainScreen().Bounds();
  const double width = screen.Size.Width;
  auto root = std::make_shared<platform::UIView>(screen);
  root->SetAccessibilityIdentifier(ClassName);
  SetView(root);

  btnBack = MakeOutlet<platform::UIButton>("btnBack", CGRect::Make(8, 24, 90, 32), root);
  // The text and the link scroll below the back button, in a content view as high as the
  // constraint says.
  auto scroll = MakeOutlet<platform::UIScrollView>(
      "scrollLegal", CGRect::Make(0, ContentTop, width, screen.Size.Height - ContentTop), root);
  auto content = MakeOutlet<platform::UIView>("viewLegalContent",
                                              CGRect::Make(0, 0, width, InitialHeight), scroll);
  scroll->SetContentSize({width, InitialHeight});
  labInfo =
      MakeOutlet<platform::UILabel>("labInfo", CGRect::Make(16, 8, width - 32, 1200), content);
  // Zero means no limit on the lines, so the label wraps and ViewDidLoad can measure the whole
  // text.
  labInfo->SetNumberOfLines(0);
  txtInfo =
      MakeOutlet<platform::UITextView>("txtInfo", CGRect::Make(16, 8, width - 32, 0), content);
  txtInfo->SetHidden(true);
  // The top of 1216 is the label's top 8 plus its first height 1200 plus a gap of 8. ViewDidLoad
  // moves the link once the real text height is known.
  btnLink =
      MakeOutlet<platform::UIButton>("btnLink", CGRect::Make(16, 1216, width - 32, 44), content);
  // The callback holds both views weakly, so the constraint does not keep them alive. It changes
  // the content's frame and the scroll range together: a range shorter than the content would put
  // the link out of reach.
  constraintContentViewHeight = std::make_shared<platform::NSLayoutConstraint>(
      InitialHeight, [weakScroll = std::weak_ptr<platform::UIScrollView>(scroll),
                      weakContent = std::weak_ptr<platform::UIView>(content)](double height) {
        auto scroll = weakScroll.lock();
        auto content = weakContent.lock();
        if (!scroll || !content) {
          return;
        }
        auto frame = content->Frame();
        frame.Size.Height = height;
        content->SetFrame(frame);
        scroll->SetContentSize({frame.Width(), height});
      });

  const auto touchUp = platform::UIControlEventTouchUpInside;
  // The screen owns the button through its view, so the action must not own the screen in turn.
  btnBack->AddTarget(platform::BindWeak(this, &LegalInfoViewController::OnBtnBackClicked), touchUp);
  btnLink->AddTarget(platform::BindWeak(this, &LegalInfoViewController::OnBtnLinkClicked), touchUp);
}

void LegalInfoViewController::ReleaseDesignerOutlets() {
  ReleaseOutlets(btnBack, btnLink, constraintContentViewHeight, labInfo, txtInfo);
}

} // namespace zelvor
