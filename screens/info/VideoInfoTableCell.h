#pragma once

#include "platform/ui/UITableView.h"

#include <memory>
#include <string>

namespace platform {
class UILabel;
}

namespace zelvor {

// The row under the video with a line about it.
class VideoInfoTableCell : public platform::UITableViewCell {
public:
  // The designer half (VideoInfoTableCell.Outlets.cpp).
  static std::shared_ptr<VideoInfoTableCell> Create(std::string reuseIdentifier);
  explicit VideoInfoTableCell(std::string reuseIdentifier);
  void ReleaseDesignerOutlets();

  // Runs every time the table asks for the cell: no text yet.
  void Setup();

private:
  std::shared_ptr<platform::UILabel> labLabel;
};

} // namespace zelvor
