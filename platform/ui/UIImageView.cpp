/*
 * Setters for an image view's pictures and animation state, each requiring the main thread before
 * it changes a field. They record what should show; no drawing or timing happens here.
 */
#include "platform/ui/UIImageView.h"

#include "platform/base/MainThread.h"

namespace platform {

void UIImageView::SetImage(std::shared_ptr<const UIImage> image) {
  RequireMainThread("UIImageView");
  image_ = std::move(image);
}

void UIImageView::SetHighlightedImage(std::shared_ptr<const UIImage> image) {
  RequireMainThread("UIImageView");
  highlightedImage_ = std::move(image);
}

void UIImageView::SetHighlighted(bool highlighted) {
  RequireMainThread("UIImageView");
  highlighted_ = highlighted;
}

// Leaves the animating flag as it is. StartAnimating looks at the list at the moment it is called,
// so the images must be set before it.
void UIImageView::SetAnimationImages(std::vector<std::shared_ptr<const UIImage>> images) {
  RequireMainThread("UIImageView");
  animationImages_ = std::move(images);
}

void UIImageView::SetAnimationDuration(double seconds) {
  RequireMainThread("UIImageView");
  animationDuration_ = seconds;
}

void UIImageView::StartAnimating() {
  RequireMainThread("UIImageView");
  // Without images there is nothing to cycle through.
  animating_ = !animationImages_.empty();
}

void UIImageView::StopAnimating() {
  RequireMainThread("UIImageView");
  animating_ = false;
}

} // namespace platform
