// The designer half of the information screen: its views, the table's prototype cells and the
// actions the views send.
#include "screens/info/InfoViewController.h"

#include "platform/base/BindWeak.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreen.h"
#include "screens/MakeOutlet.h"
#include "screens/info/InfoTexts.h"
#include "screens/info/NewsletterTableCell.h"
#include "screens/info/VideoInfoTableCell.h"
#include "screens/info/VideoTableCell.h"

namespace zelvor {

using platform::CGRect;

// Must leave all three outlets set, since ViewDidLoad goes on to use the table and both buttons
// without a null check.
void InfoViewController::LoadView() {
  const CGRect screen = platform::UIScreen::MainScreen().Bounds();
  const double width = screen.Size.Width;
  auto root = std::make_shared<platform::UIView>(screen);
  root->SetAccessibilityIdentifier(ClassName);
  SetView(root);

  // The table takes everything below the top 64 points: on a 375 by 667 screen it is 603 points
  // high.
  myTableView = MakeOutlet<platform::UITableView>(
      "myTableView", CGRect::Make(0, 64, width, screen.Size.Height - 64), root);
  // Identifier and cell class must match the pairs in CellForRowAtIndexPath, where a cell of
  // another class would come out of the cast as null.
  myTableView->RegisterCellPrototype(InfoTexts::CellIdA, &NewsletterTableCell::Create);
  myTableView->RegisterCellPrototype(InfoTexts::CellIdB, &VideoTableCell::Create);
  myTableView->RegisterCellPrototype(InfoTexts::CellIdC, &VideoInfoTableCell::Create);
  // Both buttons are placed from the right edge. At a width of 375 the legal button spans 247 to
  // 319 and the toggle 323 to 367, which leaves gaps of 4 and 8 points.
  btnReceptionToggle = MakeOutlet<platform::UIButton>("btnReceptionToggle",
                                                      CGRect::Make(width - 52, 20, 44, 44), root);
  btnLegal =
      MakeOutlet<platform::UIButton>("btnLegal", CGRect::Make(width - 128, 20, 72, 44), root);

  btnReceptionToggle->AddTarget(
      platform::BindWeak(this, &InfoViewController::OnReceptionToggleClicked),
      platform::UIControlEventTouchUpInside);
  btnLegal->AddTarget(platform::BindWeak(this, &InfoViewController::OnLegalClicked),
                      platform::UIControlEventTouchUpInside);
}

// An outlet added to LoadView belongs in this list too.
void InfoViewController::ReleaseDesignerOutlets() {
  ReleaseOutlets(btnReceptionToggle, btnLegal, myTableView);
}

} // namespace zelvor
