#pragma once

#include "platform/ui/UITableView.h"

#include <memory>

namespace platform {
class UIImageView;
class UILabel;
} // namespace platform

namespace zelvor {

// A notice at the top of the information table.
class TopInfoTableCell : public platform::UITableViewCell {
public:
  static constexpr const char* ClassName = "TopInfoTableCell";

  TopInfoTableCell();
  static std::shared_ptr<TopInfoTableCell> Create();
  void ReleaseDesignerOutlets();

  // The notice, or the placeholder.
  void Setup(bool fallback);

private:
  std::shared_ptr<platform::UIImageView> imgImage;
  std::shared_ptr<platform::UILabel> labLabel;
};

} // namespace zelvor
