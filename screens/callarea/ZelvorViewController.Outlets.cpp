// The designer half of the call-area screen: its views, the table's prototype cells and the
// actions the controls send.
#include "screens/callarea/ZelvorViewController.h"

#include "platform/base/BindWeak.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "screens/MakeOutlet.h"
#include "screens/callarea/ButtonTableCell.h"
#include "screens/callarea/CallAreaTexts.h"
#include "screens/callarea/DirectionInfoTableCell.h"
#include "screens/callarea/ReadInfoTableCell.h"
#include "screens/callarea/SmallInfoButtonTableCell.h"
#include "screens/callarea/SmallInfoTableCell.h"
#include "screens/callarea/SmallTextTableCell.h"
#include "screens/callarea/TabTableCell.h"
#include "screens/callarea/TopInfoDoubleTableCell.h"
#include "screens/callarea/TopInfoSpinnerTableCell.h"
#include "screens/callarea/TopInfoTableCell.h"

namespace zelvor {
namespace {

using platform::CGRect;

// The table begins where the two top buttons end: they start at y 20 and are 44 points high, so 20
// + 44 = 64.
constexpr double NavigationBarBottom = 64.0;
// The table ends the hub's call-area inset (71 points) above the area's bottom edge: the area
// fits within that inset, so that no row lies under the call buttons.
constexpr double CallAreaHeight = 71.0;

// The factory ignores the identifier it is handed, because a cell names itself in its constructor,
// as TopInfoTableCell does with CellIdA. Key and constructor have to agree: the table source picks
// its cast by the cell's own identifier.
template <class Cell>
void RegisterPrototype(platform::UITableView& table, const char* reuseIdentifier) {
  table.RegisterCellPrototype(reuseIdentifier, [](const std::string&) { return Cell::Create(); });
}

} // namespace

// Order matters here: the call area has to exist before makeColumn puts views into it, and the
// buttons before their actions are attached.
void ZelvorViewController::LoadView() {
  const CGRect screen = platform::UIScreen::MainScreen().Bounds();
  const double width = screen.Size.Width;
  const double height = screen.Size.Height;
  auto root = std::make_shared<platform::UIView>(screen);
  root->SetAccessibilityIdentifier(ClassName);
  SetView(root);

  // On a 568-point screen the table is 568 - 64 - 71 = 433 points high and ends at y 497, exactly
  // where the call area begins.
  myTableView = MakeOutlet<platform::UITableView>(
      "myTableView",
      CGRect::Make(0, NavigationBarBottom, width, height - NavigationBarBottom - CallAreaHeight),
      root);
  // Each identifier that RowsOf can return needs a prototype here.
  RegisterPrototype<TopInfoTableCell>(*myTableView, CallAreaTexts::CellIdA);
  RegisterPrototype<TopInfoSpinnerTableCell>(*myTableView, CallAreaTexts::CellIdB);
  RegisterPrototype<TopInfoDoubleTableCell>(*myTableView, CallAreaTexts::CellIdC);
  RegisterPrototype<SmallTextTableCell>(*myTableView, CallAreaTexts::CellIdSmallText);
  RegisterPrototype<SmallInfoTableCell>(*myTableView, CallAreaTexts::CellIdSmallInfo);
  RegisterPrototype<SmallInfoButtonTableCell>(*myTableView, CallAreaTexts::CellIdSmallInfoButton);
  RegisterPrototype<ButtonTableCell>(*myTableView, CallAreaTexts::CellIdButton);
  RegisterPrototype<ReadInfoTableCell>(*myTableView, CallAreaTexts::CellIdReadInfo);
  RegisterPrototype<TabTableCell>(*myTableView, CallAreaTexts::CellIdTab);
  RegisterPrototype<DirectionInfoTableCell>(*myTableView, CallAreaTexts::CellIdDirectionInfo);

  viewCallArea = MakeOutlet<platform::UIView>(
      "viewCallArea", CGRect::Make(0, height - CallAreaHeight, width, CallAreaHeight), root);
  const double column = width / 3;
  // The outlets come in by reference, so the one lambda fills the controller's members for all
  // three columns. Going down a column, the icon takes y 3 to 33, the number 35 to 52 and the info
  // 52 to 69, within the 71 points of the area.
  const auto makeColumn = [&](int index, const char* button, const char* image, const char* number,
                              const char* info, std::shared_ptr<platform::UIButton>& buttonOutlet,
                              std::shared_ptr<platform::UIImageView>& imageOutlet,
                              std::shared_ptr<platform::UILabel>& numberOutlet,
                              std::shared_ptr<platform::UILabel>& infoOutlet) {
    // With a width of 320 a column is about 106.7 points wide, so the middle one starts there and
    // the right one at about 213.3.
    const double x = index * column;
    imageOutlet = MakeOutlet<platform::UIImageView>(image, CGRect::Make(x + 10, 3, column - 20, 30),
                                                    viewCallArea);
    numberOutlet =
        MakeOutlet<platform::UILabel>(number, CGRect::Make(x, 35, column, 17), viewCallArea);
    infoOutlet = MakeOutlet<platform::UILabel>(info, CGRect::Make(x, 52, column, 17), viewCallArea);
    // Number and service stand centred under their icon.
    for (const auto& label : {numberOutlet, infoOutlet}) {
      // The middle column may show a number of the user's own, of whatever length. Text too wide
      // for its column shrinks from 14 points down to 9.8 at the least.
      label->SetTextAlignment(platform::NSTextAlignment::Center);
      label->SetFont(platform::UIFont::SystemFontOfSize(14.0));
      label->SetAdjustsFontSizeToFitWidth(true);
      label->SetMinimumScaleFactor(0.7);
    }
    // The button lies over its column and takes its touches.
    buttonOutlet = MakeOutlet<platform::UIButton>(
        button, CGRect::Make(x, 0, column, CallAreaHeight), viewCallArea);
  };
  makeColumn(0, "btnCallLeft", "imgCallLeft", "labCallLeftNumber", "labCallLeftInfo", btnCallLeft,
             imgCallLeft, labCallLeftNumber, labCallLeftInfo);
  makeColumn(1, "btnCallMiddle", "imgCallMiddle", "labCallMiddleNumber", "labCallMiddleInfo",
             btnCallMiddle, imgCallMiddle, labCallMiddleNumber, labCallMiddleInfo);
  makeColumn(2, "btnCallRight", "imgCallRight", "labCallRightNumber", "labCallRightInfo",
             btnCallRight, imgCallRight, labCallRightNumber, labCallRightInfo);

  imgFlash = MakeOutlet<platform::UIButton>("imgFlash", CGRect::Make(10, 20, 44, 44), root);
  // The info button is kept in a local only, since nothing but its action is set here;
  // ReleaseDesignerOutlets therefore has no entry for it.
  auto infoButton =
      MakeOutlet<platform::UIButton>("btnInfoView", CGRect::Make(width - 54, 20, 44, 44), root);

  // Actions. The controller owns its views, so they hold it weakly.
  using platform::UIControlEventTouchUpInside;
  btnCallLeft->AddTarget(platform::BindWeak(this, &ZelvorViewController::OnLeftButtonClicked),
                         UIControlEventTouchUpInside);
  // The handler picks the number at the time of the tap, from the hub, so the action stays the
  // same when the user's number is set or cleared.
  btnCallMiddle->AddTarget(platform::BindWeak(this, &ZelvorViewController::OnMiddleButtonClicked),
                           UIControlEventTouchUpInside);
  btnCallRight->AddTarget(platform::BindWeak(this, &ZelvorViewController::OnRightButtonClicked),
                          UIControlEventTouchUpInside);
  imgFlash->AddTarget(platform::BindWeak(this, &ZelvorViewController::OnFlashClicked),
                      UIControlEventTouchUpInside);
  infoButton->AddTarget(platform::BindWeak(this, &ZelvorViewController::OnInfoViewClicked),
                        UIControlEventTouchUpInside);
}

// The list covers the same members that LoadView assigns. An outlet added there belongs here too,
// or the controller goes on holding its view after the release.
void ZelvorViewController::ReleaseDesignerOutlets() {
  ReleaseOutlets(btnCallLeft, btnCallMiddle, btnCallRight, imgFlash, imgCallLeft, imgCallMiddle,
                 imgCallRight, labCallLeftNumber, labCallMiddleNumber, labCallRightNumber,
                 labCallLeftInfo, labCallMiddleInfo, labCallRightInfo, myTableView, viewCallArea);
}

} // namespace zelvor
