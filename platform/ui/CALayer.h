#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// An animation of one layer property from one value to another.
struct CABasicAnimation {
  using Value = std::variant<double, CGPoint>;
  static constexpr double RepeatForever = std::numeric_limits<double>::infinity();

  std::string KeyPath;
  std::optional<Value> FromValue;
  std::optional<Value> ToValue;
  // Seconds of one pass.
  double Duration = 0.25;
  // Passes; 0 means one, RepeatForever never ends.
  double RepeatCount = 0.0;
  bool Autoreverses = false;

  // Seconds until the animation ends; infinite when it repeats forever.
  double TotalDuration() const;
};

// The drawing layer behind a view, or a layer of its own. Main thread only.
class CALayer : public std::enable_shared_from_this<CALayer> {
public:
  CALayer() = default;
  virtual ~CALayer();
  CALayer(const CALayer&) = delete;
  CALayer& operator=(const CALayer&) = delete;

  CGRect Frame() const { return frame_; }
  void SetFrame(CGRect frame) { frame_ = frame; }
  // The centre of the frame in the superlayer's coordinates.
  CGPoint Position() const;
  void SetPosition(CGPoint position);

  std::optional<UIColor> BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(std::optional<UIColor> color) { backgroundColor_ = color; }
  double CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(double radius) { cornerRadius_ = radius; }
  double BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(double width) { borderWidth_ = width; }
  std::optional<UIColor> BorderColor() const { return borderColor_; }
  void SetBorderColor(std::optional<UIColor> color) { borderColor_ = color; }
  bool MasksToBounds() const { return masksToBounds_; }
  void SetMasksToBounds(bool masks) { masksToBounds_ = masks; }
  std::optional<UIColor> ShadowColor() const { return shadowColor_; }
  void SetShadowColor(std::optional<UIColor> color) { shadowColor_ = color; }
  double ShadowOpacity() const { return shadowOpacity_; }
  void SetShadowOpacity(double opacity) { shadowOpacity_ = opacity; }
  CGSize ShadowOffset() const { return shadowOffset_; }
  void SetShadowOffset(CGSize offset) { shadowOffset_ = offset; }
  double ShadowRadius() const { return shadowRadius_; }
  void SetShadowRadius(double radius) { shadowRadius_ = radius; }

  const std::vector<std::shared_ptr<CALayer>>& Sublayers() const { return sublayers_; }
  std::shared_ptr<CALayer> Superlayer() const { return superlayer_.lock(); }
  // The layer must be owned by a shared pointer.
  void AddSublayer(const std::shared_ptr<CALayer>& layer);
  void RemoveFromSuperlayer();

  // Runs the animation on the phone's clock; a finite one removes itself when it ends. A new
  // animation under a key in use replaces the old one.
  void AddAnimation(const CABasicAnimation& animation, const std::string& key);
  void RemoveAnimation(const std::string& key);
  // Also cancels the view animations that change this layer's view.
  void RemoveAllAnimations();
  std::optional<CABasicAnimation> AnimationForKey(const std::string& key) const;
  std::vector<std::string> AnimationKeys() const;

  // View animations register here so that removing them cancels them. The layer does not
  // keep them alive.
  void AddViewAnimation(std::uint64_t id, std::function<void()> cancel);
  void RemoveViewAnimation(std::uint64_t id);
  bool HasViewAnimations() const { return !viewAnimations_.empty(); }

private:
  struct Running {
    CABasicAnimation Animation;
    std::uint64_t DelayedId = 0;
  };
  void Drop(std::map<std::string, Running>::iterator it);

  CGRect frame_;
  std::optional<UIColor> backgroundColor_;
  double cornerRadius_ = 0.0;
  double borderWidth_ = 0.0;
  std::optional<UIColor> borderColor_;
  bool masksToBounds_ = false;
  std::optional<UIColor> shadowColor_;
  double shadowOpacity_ = 0.0;
  CGSize shadowOffset_{0.0, -3.0};
  double shadowRadius_ = 3.0;
  std::vector<std::shared_ptr<CALayer>> sublayers_;
  std::weak_ptr<CALayer> superlayer_;
  std::map<std::string, Running> animations_;
  std::map<std::uint64_t, std::function<void()>> viewAnimations_;
};

} // namespace platform
