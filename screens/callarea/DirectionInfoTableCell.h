#pragma once

#include "platform/base/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"

#include <memory>
#include <string>

namespace platform {
class UIImageView;
class UILabel;
} // namespace platform

namespace zelvor {

class AppDelegate;

// The arrow back to the stored position, turned by where the device points; a check mark once
// the user is there.
class DirectionInfoTableCell : public platform::UITableViewCell {
public:
  static constexpr const char* ClassName = "DirectionInfoTableCell";

  DirectionInfoTableCell();
  // Nothing of a cell that is gone stays on the bus.
  ~DirectionInfoTableCell() override;
  static std::shared_ptr<DirectionInfoTableCell> Create();
  void ReleaseDesignerOutlets();

  void Setup(AppDelegate& hub, bool fallback);

protected:
  void WillRemoveSubview(platform::UIView& subview) override;

private:
  std::shared_ptr<platform::UIImageView> imgCheck, imgImage, imgTemp, imgTemp2;
  std::shared_ptr<platform::UILabel> labLabel;

  void OnLocationUpdated();
  void OnHeadingUpdated();
  void UpdateDirection();
  // The label grows down from its one line to the lines its text needs.
  void SetLabelText(const std::string& text);
  static constexpr double LabelHeight = 20.0;
  // Within the arrival distance of the stored position.
  bool HasArrived() const;
  void UpdateWhenKnown();
  void ShowLabel();
  // With no fix yet: both marks hidden and the label says so. False once there is a fix.
  bool ShowUnknownBeforeFix();

  platform::NSObserverToken LocationObserver;
  platform::NSObserverToken HeadingObserver;
  bool fallback_ = false;
  // The hub it was set up with; it reads the positions there.
  AppDelegate* hub_ = nullptr;
};

} // namespace zelvor
