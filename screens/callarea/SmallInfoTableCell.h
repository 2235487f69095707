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
class PositionInfo;

// What a small line shows; the numbers are the table's set-up variants. Any other value shows the
// placeholder.
enum class SmallInfoKind : int {
  None = -1,
  CurrentRoughAccuracy = 0,
  CurrentGoodAccuracy = 1,
  StoredRoughAccuracy = 2,
  StoredGoodAccuracy = 3,
  StoredAge = 4,
  Distance = 5,
};

// One small line with an icon: the accuracy of the current or stored position, the stored
// position's age, or the distance and direction to it.
class SmallInfoTableCell : public platform::UITableViewCell {
public:
  static constexpr const char* ClassName = "SmallInfoTableCell";

  SmallInfoTableCell();
  // Nothing of a cell that is gone stays on the bus.
  ~SmallInfoTableCell() override;
  static std::shared_ptr<SmallInfoTableCell> Create();
  // Removing the outlets also ends what the cell observes.
  void ReleaseDesignerOutlets();

  SmallInfoKind Type() const { return type_; }
  // Stores the kind, observes what keeps it current and shows its line.
  void SetType(AppDelegate& hub, SmallInfoKind kind);

  // The compass words that name where the current position lies seen from the stored one.
  static std::string DirectionText(const std::string& text, double bearing);

protected:
  void WillRemoveSubview(platform::UIView& subview) override;

private:
  std::shared_ptr<platform::UIImageView> imgImage;
  std::shared_ptr<platform::UILabel> labLabel, labLabelFlash;

  void OnLocationUpdated();
  void OnTimeTick();

  std::string AccuracyText(const std::string& opening, const PositionInfo& position) const;
  // The current position's accuracy line; before the first fix it says the position is not
  // known yet.
  std::string CurrentAccuracyText(const std::string& opening) const;
  std::string AgeText(const std::string& opening) const;
  std::string DistanceText(const std::string& opening) const;

  std::string ShownText;
  platform::NSObserverToken LocationObserver;
  platform::NSObserverToken TickObserver;
  // The opening and that the position is not known yet.
  static std::string UnknownText(const std::string& opening);
  // The variant whose words and mark the row shows for the kind it was set up with.
  SmallInfoKind ShownKind(SmallInfoKind kind) const;
  SmallInfoKind type_ = SmallInfoKind::None;
  // The hub it was set up with; it reads the positions there.
  AppDelegate* hub_ = nullptr;
};

} // namespace zelvor
