/*
 * Keeps one optional title per segment and the index of the selected one. The number of titles is
 * the number of segments, fixed at construction, and each index is checked against it.
 */
#include "platform/ui/UISegmentedControl.h"

#include "platform/base/MainThread.h"

#include <stdexcept>

namespace platform {

// A negative count gives a control without segments.
UISegmentedControl::UISegmentedControl(CGRect frame, int segments)
    : UIControl(frame), titles_(static_cast<std::size_t>(segments > 0 ? segments : 0)) {}

std::optional<std::string> UISegmentedControl::TitleForSegmentAtIndex(int segment) const {
  if (segment < 0 || segment >= NumberOfSegments()) {
    return std::nullopt;
  }
  return titles_[static_cast<std::size_t>(segment)];
}

void UISegmentedControl::SetTitle(std::optional<std::string> title, int segment) {
  RequireMainThread("UISegmentedControl");
  if (segment >= 0 && segment < NumberOfSegments()) {
    titles_[static_cast<std::size_t>(segment)] = std::move(title);
  }
}

void UISegmentedControl::SetSelectedSegmentIndex(int segment) {
  RequireMainThread("UISegmentedControl");
  selected_ = segment >= 0 && segment < NumberOfSegments() ? segment : NoSegment;
}

// Unlike the setters, this throws for an index outside the segments. The selection is stored
// before the event goes out, so handlers read the new index.
void UISegmentedControl::UserSelect(int segment) {
  if (segment < 0 || segment >= NumberOfSegments()) {
    throw std::out_of_range("no segment " + std::to_string(segment));
  }
  SetSelectedSegmentIndex(segment);
  SendActionsForControlEvents(UIControlEventValueChanged);
}

} // namespace platform
