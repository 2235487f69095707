#include "screens/info/VideoTableCell.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace zelvor {

void VideoTableCell::Setup() {
  labVideoTitle->SetText(std::string());
  // The bundle has no image under the empty name, so the row shows none.
  imgVideoImage->SetImage(platform::UIImage::ImageNamed(std::string()));
}

} // namespace zelvor
