/*
 * Builds and fills a notice row with an image beside a wrapping text. Create has to come before
 * Setup, which writes to the label that Create makes.
 */
#include "screens/callarea/TopInfoTableCell.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "screens/MakeOutlet.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"

namespace zelvor {

TopInfoTableCell::TopInfoTableCell() : UITableViewCell(CallAreaTexts::CellIdA) {}

std::shared_ptr<TopInfoTableCell> TopInfoTableCell::Create() {
  auto cell = std::make_shared<TopInfoTableCell>();
  cell->SetFrame(platform::CGRect::Make(0, 0, 320, 98));
  cell->imgImage =
      MakeOutlet<platform::UIImageView>("imgImage", platform::CGRect::Make(10, 10, 40, 40), cell);
  // From y 5, the 88 points end at 93, which leaves five points free above and below in the
  // 98-point row.
  cell->labLabel =
      MakeOutlet<platform::UILabel>("labLabel", platform::CGRect::Make(60, 5, 250, 88), cell);
  // A notice is a few sentences: they wrap within the row.
  cell->labLabel->SetNumberOfLines(0);
  cell->labLabel->SetFont(platform::UIFont::SystemFontOfSize(15));
  return cell;
}

void TopInfoTableCell::ReleaseDesignerOutlets() { ReleaseOutlets(imgImage, labLabel); }

// The table source passes false for variant 0 and true for any other.
void TopInfoTableCell::Setup(bool fallback) {
  labLabel->SetText(
      CallAreaSupport::Text(fallback ? CallAreaTexts::FallbackKey : CallAreaTexts::TopInfoKey));
}

} // namespace zelvor
