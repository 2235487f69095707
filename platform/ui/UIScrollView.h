#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIView.h"

namespace platform {

// A view whose content is larger than itself: it shows the part of its content that starts at
// the content offset, and clips the rest. Its subviews are placed in the content and move by
// the offset.
class UIScrollView : public UIView {
public:
  explicit UIScrollView(CGRect frame);

  CGSize ContentSize() const { return contentSize_; }
  void SetContentSize(CGSize size);
  CGPoint ContentOffset() const { return offset_; }
  // Kept within the content: no further than its end, never before its start.
  void SetContentOffset(CGPoint offset);

private:
  CGSize contentSize_{};
  CGPoint offset_{};
};

} // namespace platform
