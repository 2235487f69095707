// The designer half of the video-information row.
#include "screens/info/VideoInfoTableCell.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "screens/MakeOutlet.h"

namespace zelvor {

VideoInfoTableCell::VideoInfoTableCell(std::string reuseIdentifier)
    : UITableViewCell(std::move(reuseIdentifier)) {}

// Rows have to be made here, because the constructor alone leaves the label null and Setup uses it
// unchecked.
std::shared_ptr<VideoInfoTableCell> VideoInfoTableCell::Create(std::string reuseIdentifier) {
  auto cell = std::make_shared<VideoInfoTableCell>(std::move(reuseIdentifier));
  const double width = platform::UIScreen::MainScreen().Bounds().Size.Width;
  // Inset by 16 on both sides: a screen 320 wide gives a label of 288.
  cell->labLabel = MakeOutlet<platform::UILabel>(
      "labLabel", platform::CGRect::Make(16, 8, width - 32, 50), cell);
  // Zero lifts the line limit, so longer text wraps.
  cell->labLabel->SetNumberOfLines(0);
  return cell;
}

void VideoInfoTableCell::ReleaseDesignerOutlets() { ReleaseOutlets(labLabel); }

} // namespace zelvor
