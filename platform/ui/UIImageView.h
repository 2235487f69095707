/*
 * A view that records what to show: a plain image, a highlighted one, and a list to cycle through
 * with its duration. The sources are stored side by side, so setting one leaves the others in
 * place, and the flags tell a reader which applies. Getters return the stored values directly,
 * while the setters require the main thread.
 */
#pragma once

#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <vector>

namespace platform {

// Shows an image, or a highlighted one, or cycles through a list of images.
class UIImageView : public UIView {
public:
  ViewKind Kind() const override { return ViewKind::Image; }
  using UIView::UIView;
  // The base view is default-constructed here, so the frame does not come from the image.
  explicit UIImageView(std::shared_ptr<const UIImage> image) : image_(std::move(image)) {}

  // Gives the plain image even while the view is highlighted or animating; null when none was set.
  const std::shared_ptr<const UIImage>& Image() const { return image_; }
  void SetImage(std::shared_ptr<const UIImage> image);
  const std::shared_ptr<const UIImage>& HighlightedImage() const { return highlightedImage_; }
  void SetHighlightedImage(std::shared_ptr<const UIImage> image);
  bool IsHighlighted() const { return highlighted_; }
  void SetHighlighted(bool highlighted);

  const std::vector<std::shared_ptr<const UIImage>>& AnimationImages() const {
    return animationImages_;
  }
  void SetAnimationImages(std::vector<std::shared_ptr<const UIImage>> images);
  // Seconds of one cycle.
  double AnimationDuration() const { return animationDuration_; }
  void SetAnimationDuration(double seconds);
  void StartAnimating();
  void StopAnimating();
  bool IsAnimating() const { return animating_; }

private:
  std::shared_ptr<const UIImage> image_;
  std::shared_ptr<const UIImage> highlightedImage_;
  bool highlighted_ = false;
  std::vector<std::shared_ptr<const UIImage>> animationImages_;
  // StartAnimating does not consult this, so a view can be animating with the duration still 0.0.
  double animationDuration_ = 0.0;
  bool animating_ = false;
};

} // namespace platform
