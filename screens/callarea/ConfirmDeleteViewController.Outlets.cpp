// The designer half of the stored-position confirmation.
#include "screens/callarea/ConfirmDeleteViewController.h"

#include "platform/base/BindWeak.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "screens/MakeOutlet.h"

namespace zelvor {

void ConfirmDeleteViewController::LoadView() {
  using platform::CGRect;
  const CGRect screen = platform::UIScreen::MainScreen().Bounds();
  // The frames follow the screen width: at 320 points the header and the remove button are 280
  // wide with margins of 20, and the toggle starts at 266 and ends 10 points from the right edge.
  const double width = screen.Size.Width;
  auto root = std::make_shared<platform::UIView>(screen);
  root->SetAccessibilityIdentifier(ClassName);
  SetView(root);
  // ViewDidLoad fills the header and the remove button without null checks, so both must exist
  // when this method returns.
  labHeader =
      MakeOutlet<platform::UILabel>("labHeader", CGRect::Make(20, 84, width - 40, 80), root);
  // Zero lifts the line limit, so a long translation wraps within the 80 points.
  labHeader->SetNumberOfLines(0);
  btnRemoveStoredPosition = MakeOutlet<platform::UIButton>(
      "btnRemoveStoredPosition", CGRect::Make(20, 184, width - 40, 50), root);
  // Laid out in the description; nothing gives it work.
  btnReceptionToggle = MakeOutlet<platform::UIButton>("btnReceptionToggle",
                                                      CGRect::Make(width - 54, 20, 44, 44), root);
  btnRemoveStoredPosition->AddTarget(
      platform::BindWeak(this, &ConfirmDeleteViewController::OnRemoveStoredPosition),
      platform::UIControlEventTouchUpInside);
}

void ConfirmDeleteViewController::ReleaseDesignerOutlets() {
  ReleaseOutlets(labHeader, btnRemoveStoredPosition, btnReceptionToggle);
}

} // namespace zelvor
