#pragma once

#include "platform/ui/UITableView.h"

#include <memory>

namespace platform {
class UIImageView;
class UILabel;
} // namespace platform

namespace zelvor {

// The no-reception notice above a fix (variant 0) or a stored position (variant 1).
class TopInfoDoubleTableCell : public platform::UITableViewCell {
public:
  static constexpr const char* ClassName = "TopInfoDoubleTableCell";

  TopInfoDoubleTableCell();
  static std::shared_ptr<TopInfoDoubleTableCell> Create();
  void ReleaseDesignerOutlets();

  void Setup(int variant);

private:
  std::shared_ptr<platform::UIImageView> imgImage;
  std::shared_ptr<platform::UILabel> labLabel;
};

} // namespace zelvor
