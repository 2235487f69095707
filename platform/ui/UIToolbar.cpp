/*
 * Changes a toolbar's style, items and height, on the main thread only; fitting ignores the items
 * and goes through SetFrame, so an open animation block includes it.
 */
#include "platform/ui/UIToolbar.h"

#include "platform/base/MainThread.h"

namespace platform {

void UIToolbar::SetBarStyle(UIBarStyle style) {
  RequireMainThread("UIToolbar");
  barStyle_ = style;
}

void UIToolbar::SetItems(std::vector<std::shared_ptr<UIBarButtonItem>> items) {
  RequireMainThread("UIToolbar");
  items_ = std::move(items);
}

void UIToolbar::SizeToFit() {
  RequireMainThread("UIToolbar");
  const CGRect frame = Frame();
  SetFrame(CGRect::Make(frame.Origin.X, frame.Origin.Y, frame.Width(), FittingHeight));
}

} // namespace platform
