#pragma once

#include "platform/base/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"

#include <memory>
#include <string>

namespace platform {
class UILabel;
}

namespace zelvor {

// The current (type 0) or stored (type 1) position as a sentence to read out on the phone.
class ReadInfoTableCell : public platform::UITableViewCell {
public:
  static constexpr const char* ClassName = "ReadInfoTableCell";

  ReadInfoTableCell();
  // Nothing of a cell that is gone stays on the bus.
  ~ReadInfoTableCell() override;
  static std::shared_ptr<ReadInfoTableCell> Create();
  // Removing the outlets also ends what the cell observes.
  void ReleaseDesignerOutlets();

  void Setup(int type);
  int Type() const { return type_; }
  const std::string& ShownTextForTesting() const { return ShownText; }

protected:
  void WillRemoveSubview(platform::UIView& subview) override;

private:
  std::shared_ptr<platform::UILabel> labHeader, labLabel, labLabelFlash;

  // Stores the type and shows its sentence; a negative type shows nothing.
  void SetType(int type);
  void OnLocationUpdated();

  std::string ShownText;
  platform::NSObserverToken LocationObserver;
  int type_ = -1;
};

} // namespace zelvor
