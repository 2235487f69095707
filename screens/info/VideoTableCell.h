#pragma once

#include "platform/ui/UITableView.h"

#include <memory>
#include <string>

namespace platform {
class UIImageView;
class UILabel;
} // namespace platform

namespace zelvor {

// The video row of the information screen.
class VideoTableCell : public platform::UITableViewCell {
public:
  // The designer half (VideoTableCell.Outlets.cpp).
  static std::shared_ptr<VideoTableCell> Create(std::string reuseIdentifier);
  explicit VideoTableCell(std::string reuseIdentifier);
  void ReleaseDesignerOutlets();

  // Runs every time the table asks for the cell: no title and no image yet.
  void Setup();

private:
  std::shared_ptr<platform::UIImageView> imgVideoImage;
  std::shared_ptr<platform::UILabel> labVideoTitle;
};

} // namespace zelvor
