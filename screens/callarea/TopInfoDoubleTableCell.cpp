/*
 * Lays out a notice row, an icon on the left and wrapping text on the right, and fills in the text
 * for the variant it is given. The row observes nothing, so its text stays as it is until Setup is
 * called again.
 */
#include "screens/callarea/TopInfoDoubleTableCell.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "screens/MakeOutlet.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"

namespace zelvor {

TopInfoDoubleTableCell::TopInfoDoubleTableCell() : UITableViewCell(CallAreaTexts::CellIdC) {}

std::shared_ptr<TopInfoDoubleTableCell> TopInfoDoubleTableCell::Create() {
  auto cell = std::make_shared<TopInfoDoubleTableCell>();
  cell->SetFrame(platform::CGRect::Make(0, 0, 320, 74));
  cell->imgImage =
      MakeOutlet<platform::UIImageView>("imgImage", platform::CGRect::Make(10, 10, 40, 40), cell);
  cell->labLabel =
      MakeOutlet<platform::UILabel>("labLabel", platform::CGRect::Make(60, 5, 250, 64), cell);
  // A notice is a few sentences: they wrap within the row.
  cell->labLabel->SetNumberOfLines(0);
  cell->labLabel->SetFont(platform::UIFont::SystemFontOfSize(13));
  return cell;
}

void TopInfoDoubleTableCell::ReleaseDesignerOutlets() { ReleaseOutlets(imgImage, labLabel); }

// Current picks the fix notice and Stored the stored-position notice; any other variant, None
// included, falls through to the placeholder. The outlets must still be in place, as the label is
// written without a check.
void TopInfoDoubleTableCell::Setup(CellPosition variant) {
  const char* key = variant == CellPosition::Current  ? CallAreaTexts::TopInfoDoubleFixKey
                    : variant == CellPosition::Stored ? CallAreaTexts::TopInfoDoubleStoredKey
                                                      : CallAreaTexts::FallbackKey;
  labLabel->SetText(CallAreaSupport::Text(key));
}

} // namespace zelvor
