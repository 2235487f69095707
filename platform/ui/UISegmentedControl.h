#pragma once

#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// A row of segments of which at most one is selected; the user's choice sends value changed.
class UISegmentedControl : public UIControl {
public:
  ViewKind Kind() const override { return ViewKind::Segments; }
  // The font the segments' titles are set in.
  static std::shared_ptr<const UIFont> TitleFont() { return UIFont::SystemFontOfSize(13.0); }
  static constexpr int NoSegment = -1;

  explicit UISegmentedControl(CGRect frame = {}, int segments = 2);

  int NumberOfSegments() const { return static_cast<int>(titles_.size()); }
  std::optional<std::string> TitleForSegmentAtIndex(int segment) const;
  // An index outside the segments changes nothing.
  void SetTitle(std::optional<std::string> title, int segment);
  int SelectedSegmentIndex() const { return selected_; }
  // A programmatic change sends no action; an index outside the segments selects none.
  void SetSelectedSegmentIndex(int segment);
  // The user touches a segment: it becomes the selected one and value changed is sent.
  void UserSelect(int segment);

private:
  std::vector<std::optional<std::string>> titles_;
  int selected_ = NoSegment;
};

} // namespace platform
