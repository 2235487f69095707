#pragma once

#include "platform/ui/UITableView.h"

#include <memory>

namespace platform {
class UIButton;
class UIImageView;
} // namespace platform

namespace zelvor {

// The store button: a tap asks the screen to store the current position.
class ButtonTableCell : public platform::UITableViewCell {
public:
  static constexpr const char* ClassName = "ButtonTableCell";

  ButtonTableCell();
  static std::shared_ptr<ButtonTableCell> Create();
  void ReleaseDesignerOutlets();

  // A disabled button shows the placeholder and a tap does nothing.
  void Setup(bool disabled);

private:
  std::shared_ptr<platform::UIButton> btnButton;
  std::shared_ptr<platform::UIImageView> imgImage;

  void OnButtonTouched();

  bool isDisabled_ = true;
  bool actionAttached_ = false;
};

} // namespace zelvor
