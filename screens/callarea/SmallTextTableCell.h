#pragma once

#include "platform/base/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "screens/callarea/CellPosition.h"

#include <memory>
#include <string>

namespace platform {
class UILabel;
}

namespace zelvor {

class AppDelegate;

// The current or the stored position as a line of text.
class SmallTextTableCell : public platform::UITableViewCell {
public:
  static constexpr const char* ClassName = "SmallTextTableCell";

  SmallTextTableCell();
  // Nothing of a cell that is gone stays on the bus.
  ~SmallTextTableCell() override;
  static std::shared_ptr<SmallTextTableCell> Create();
  // Removing the outlets also ends what the cell observes.
  void ReleaseDesignerOutlets();

  void Setup(AppDelegate& hub, CellPosition type);

protected:
  void WillRemoveSubview(platform::UIView& subview) override;

private:
  std::shared_ptr<platform::UILabel> labLabel, labLabelFlash;

  void Render();
  void OnLocationUpdated();

  std::string ShownText;
  platform::NSObserverToken LocationObserver;
  CellPosition Type = CellPosition::None;
  // The hub it was set up with; it reads the positions there.
  AppDelegate* hub_ = nullptr;
};

} // namespace zelvor
