#pragma once

#include "platform/ui/UITableView.h"

#include <memory>

namespace platform {
class UISegmentedControl;
}

namespace zelvor {

// The switch between the stored position's view (segment 0) and the current one (segment 1).
class TabTableCell : public platform::UITableViewCell {
public:
  static constexpr const char* ClassName = "TabTableCell";

  TabTableCell();
  static std::shared_ptr<TabTableCell> Create();
  void ReleaseDesignerOutlets();

  // Selected 0 or 1 selects that segment; any other value shows the placeholder on both.
  void Setup(int selected);

private:
  std::shared_ptr<platform::UISegmentedControl> segSegmentedControl;

  void OnSegmentedControlValueChanged();
};

} // namespace zelvor
