#pragma once

#include "platform/ui/UITableView.h"

#include <memory>

namespace platform {
class UIButton;
class UIImageView;
} // namespace platform

namespace zelvor {

// The delete button: a tap asks the screen to confirm removing the stored position.
class SmallInfoButtonTableCell : public platform::UITableViewCell {
public:
  static constexpr const char* ClassName = "SmallInfoButtonTableCell";

  SmallInfoButtonTableCell();
  static std::shared_ptr<SmallInfoButtonTableCell> Create();
  void ReleaseDesignerOutlets();

  void Setup(bool fallback);

private:
  std::shared_ptr<platform::UIButton> btnButton;
  std::shared_ptr<platform::UIImageView> imgImage;

  void OnButtonClicked();
};

} // namespace zelvor
