/*
 * Scrolls by moving the subviews themselves: a new offset is clamped to the content, and the
 * change from the old one is subtracted from each subview's frame.
 */
#include "platform/ui/UIScrollView.h"

#include "platform/base/MainThread.h"

#include <algorithm>

namespace platform {

UIScrollView::UIScrollView(CGRect frame) : UIView(frame) { SetClipsToBounds(true); }

void UIScrollView::SetContentSize(CGSize size) {
  RequireMainThread("UIScrollView");
  contentSize_ = {std::max(size.Width, 0.0), std::max(size.Height, 0.0)};
  // A content that shrank leaves no offset past its end.
  SetContentOffset(offset_);
}

void UIScrollView::SetContentOffset(CGPoint offset) {
  RequireMainThread("UIScrollView");
  const CGRect frame = Frame();
  // Content 500 high in a frame 200 high allows 0 to 300, so 350 becomes 300. Content smaller than
  // the frame gives a limit of 0.
  const CGPoint next{
      std::clamp(offset.X, 0.0, std::max(contentSize_.Width - frame.Width(), 0.0)),
      std::clamp(offset.Y, 0.0, std::max(contentSize_.Height - frame.Height(), 0.0))};
  const double dx = next.X - offset_.X;
  const double dy = next.Y - offset_.Y;
  offset_ = next;
  if (dx == 0.0 && dy == 0.0) {
    return;
  }
  for (const auto& subview : Subviews()) {
    CGRect moved = subview->Frame();
    moved.Origin.X -= dx;
    moved.Origin.Y -= dy;
    subview->SetFrame(moved);
  }
}

} // namespace platform
