#pragma once

#include "platform/base/NSObject.h"
#include "platform/ui/UITableView.h"
#include "screens/callarea/DisplayState.h"

#include <memory>
#include <vector>

namespace zelvor {

class AppDelegate;

// The call-area screen's information table: the rows of the display state it holds.
class ZelvorTableViewSource : public platform::NSObject,
                              public platform::UITableViewDataSource,
                              public platform::UITableViewDelegate {
public:
  static constexpr const char* ClassName = "Zelvor_ZelvorViewController_ZelvorTableViewSource";

  // One row: the prototype's reuse identifier, its set-up variant and its height in points.
  struct Row {
    const char* ReuseIdentifier;
    int Variant;
    double Height;
  };

  ZelvorTableViewSource() = default;
  // Without a hub (made by its class name) it hands out no cells.
  ZelvorTableViewSource(AppDelegate& hub, DisplayState state);

  static std::vector<Row> RowsOf(DisplayState state);

  int NumberOfSectionsInTableView(platform::UITableView& tableView) override;
  int NumberOfRowsInSection(platform::UITableView& tableView, int section) override;
  std::shared_ptr<platform::UITableViewCell>
  CellForRowAtIndexPath(platform::UITableView& tableView, platform::NSIndexPath indexPath) override;
  double HeightForRowAtIndexPath(platform::UITableView& tableView,
                                 platform::NSIndexPath indexPath) override;
  double HeightForHeaderInSection(platform::UITableView& tableView, int section) override;
  void DidSelectRowAtIndexPath(platform::UITableView& tableView,
                               platform::NSIndexPath indexPath) override;

  // The display state the rows follow. Read and written on the main thread.
  DisplayState State() const { return state_; }
  void SetState(DisplayState state) { state_ = state; }

private:
  // What its cells read: the screen's hub.
  AppDelegate* hub_ = nullptr;
  DisplayState state_ = DisplayState::NoReceptionNoFix;
};

} // namespace zelvor
