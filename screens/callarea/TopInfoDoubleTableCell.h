#pragma once

#include "platform/ui/UITableView.h"
#include "screens/callarea/CellPosition.h"

#include <memory>

namespace platform {
class UIImageView;
class UILabel;
} // namespace platform

namespace zelvor {

// The no-reception notice above the current fix or the stored position.
class TopInfoDoubleTableCell : public platform::UITableViewCell {
public:
  static constexpr const char* ClassName = "TopInfoDoubleTableCell";

  TopInfoDoubleTableCell();
  static std::shared_ptr<TopInfoDoubleTableCell> Create();
  void ReleaseDesignerOutlets();

  void Setup(CellPosition variant);

private:
  std::shared_ptr<platform::UIImageView> imgImage;
  std::shared_ptr<platform::UILabel> labLabel;
};

} // namespace zelvor
