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

// The current or the stored position as a sentence to read out on the phone.
class ReadInfoTableCell : public platform::UITableViewCell {
public:
  static constexpr const char* ClassName = "ReadInfoTableCell";

  ReadInfoTableCell();
  // Nothing of a cell that is gone stays on the bus.
  ~ReadInfoTableCell() override;
  static std::shared_ptr<ReadInfoTableCell> Create();
  // Removing the outlets also ends what the cell observes.
  void ReleaseDesignerOutlets();

  void Setup(AppDelegate& hub, CellPosition type);
  CellPosition Type() const { return type_; }
  const std::string& ShownTextForTesting() const { return ShownText; }

protected:
  void WillRemoveSubview(platform::UIView& subview) override;

private:
  std::shared_ptr<platform::UILabel> labHeader, labLabel, labLabelFlash;

  // Stores the type and shows its sentence; None shows nothing.
  void SetType(CellPosition type);
  void OnLocationUpdated();

  std::string ShownText;
  platform::NSObserverToken LocationObserver;
  CellPosition type_ = CellPosition::None;
  // The hub it was set up with; it reads the positions there.
  AppDelegate* hub_ = nullptr;
};

} // namespace zelvor
