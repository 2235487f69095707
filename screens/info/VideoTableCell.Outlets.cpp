// The designer half of the video row.
#include "screens/info/VideoTableCell.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "screens/MakeOutlet.h"

namespace zelvor {

using platform::CGRect;

VideoTableCell::VideoTableCell(std::string reuseIdentifier)
    : UITableViewCell(std::move(reuseIdentifier)) {}

// The constructor alone leaves both outlets null, and Setup uses them unchecked, so rows have to
// be made here.
std::shared_ptr<VideoTableCell> VideoTableCell::Create(std::string reuseIdentifier) {
  auto cell = std::make_shared<VideoTableCell>(std::move(reuseIdentifier));
  const double width = platform::UIScreen::MainScreen().Bounds().Size.Width;
  // The image covers 8 to 128 from the top and the title starts at 134, a gap of 6. Both are inset
  // by 16: a screen 320 wide gives 288.
  cell->imgVideoImage = MakeOutlet<platform::UIImageView>(
      "imgVideoImage", CGRect::Make(16, 8, width - 32, 120), cell);
  cell->labVideoTitle =
      MakeOutlet<platform::UILabel>("labVideoTitle", CGRect::Make(16, 134, width - 32, 26), cell);
  return cell;
}

void VideoTableCell::ReleaseDesignerOutlets() { ReleaseOutlets(imgVideoImage, labVideoTitle); }

} // namespace zelvor
