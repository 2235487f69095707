#pragma once

#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <vector>

namespace platform {

enum class UIBarStyle { Default, Black };

// A bar of buttons, such as the one above a keyboard.
class UIToolbar : public UIView {
public:
  // The height a toolbar fits to.
  static constexpr double FittingHeight = 44.0;

  using UIView::UIView;

  UIBarStyle BarStyle() const { return barStyle_; }
  void SetBarStyle(UIBarStyle style);
  const std::vector<std::shared_ptr<UIBarButtonItem>>& Items() const { return items_; }
  void SetItems(std::vector<std::shared_ptr<UIBarButtonItem>> items);
  // Keeps the origin and width and takes the bar's own height.
  void SizeToFit();

private:
  UIBarStyle barStyle_ = UIBarStyle::Default;
  std::vector<std::shared_ptr<UIBarButtonItem>> items_;
};

} // namespace platform
