/*
 * Builds and fills a notice row with an activity indicator beside a wrapping text. Create makes
 * the cell and both outlets; Setup writes to those outlets, so it has to run on a cell that came
 * from Create and still holds them.
 */
#include "screens/callarea/TopInfoSpinnerTableCell.h"

#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"
#include "screens/MakeOutlet.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"

namespace zelvor {

TopInfoSpinnerTableCell::TopInfoSpinnerTableCell() : UITableViewCell(CallAreaTexts::CellIdB) {}

std::shared_ptr<TopInfoSpinnerTableCell> TopInfoSpinnerTableCell::Create() {
  auto cell = std::make_shared<TopInfoSpinnerTableCell>();
  cell->SetFrame(platform::CGRect::Make(0, 0, 320, 98));
  cell->actActivityAndicator = MakeOutlet<platform::UIActivityIndicatorView>(
      "actActivityAndicator", platform::CGRect::Make(10, 10, 40, 40), cell);
  // From y 5, the 45 points end at 50, inside the 55-point row that RowsOf gives this cell.
  cell->labLabel =
      MakeOutlet<platform::UILabel>("labLabel", platform::CGRect::Make(60, 5, 250, 45), cell);
  // Its row is 55 points high: the notice wraps within it.
  cell->labLabel->SetNumberOfLines(0);
  cell->labLabel->SetFont(platform::UIFont::SystemFontOfSize(14.0));
  return cell;
}

void TopInfoSpinnerTableCell::ReleaseDesignerOutlets() {
  ReleaseOutlets(actActivityAndicator, labLabel);
}

// RowsOf lists this cell with variant 0, which arrives here as false: the notice with a turning
// spinner.
void TopInfoSpinnerTableCell::Setup(bool fallback) {
  labLabel->SetText(CallAreaSupport::Text(fallback ? CallAreaTexts::FallbackKey
                                                   : CallAreaTexts::TopInfoSpinnerKey));
  // The row tells that the phone is searching: its spinner turns while it does.
  if (fallback) {
    actActivityAndicator->StopAnimating();
  } else {
    actActivityAndicator->StartAnimating();
  }
}

} // namespace zelvor
