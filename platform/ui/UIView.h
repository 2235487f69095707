#pragma once

#include "platform/base/NSObject.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/ViewKind.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class UITapGestureRecognizer;
class UIWindow;

// Options of a view animation; combine with |.
enum UIViewAnimationOptions : unsigned {
  UIViewAnimationOptionNone = 0,
  UIViewAnimationOptionAllowUserInteraction = 1u << 1,
  UIViewAnimationOptionBeginFromCurrentState = 1u << 2,
  UIViewAnimationOptionRepeat = 1u << 3,
  UIViewAnimationOptionAutoreverse = 1u << 4,
  UIViewAnimationOptionCurveEaseInOut = 0u << 16,
  UIViewAnimationOptionCurveEaseIn = 1u << 16,
  UIViewAnimationOptionCurveEaseOut = 2u << 16,
  UIViewAnimationOptionCurveLinear = 3u << 16,
  UIViewAnimationOptionTransitionCrossDissolve = 5u << 20,
};

// A rectangle on screen in a tree of views. Views are made with std::make_shared, belong to
// their superview and are touched on the main thread only.
class UIView : public NSObject, public std::enable_shared_from_this<UIView> {
public:
  UIView() = default;
  explicit UIView(CGRect frame);
  ~UIView() override;
  UIView(const UIView&) = delete;
  UIView& operator=(const UIView&) = delete;

  // What it draws of its own; a class that draws something else says so.
  virtual ViewKind Kind() const { return ViewKind::View; }

  CGRect Frame() const { return frame_; }
  void SetFrame(CGRect frame);
  // The frame's size at the origin.
  CGRect Bounds() const;
  CGPoint Center() const;
  void SetCenter(CGPoint center);

  double Alpha() const { return alpha_; }
  // Clamped to 0.0 to 1.0.
  void SetAlpha(double alpha);
  bool IsHidden() const { return hidden_; }
  void SetHidden(bool hidden);
  std::optional<UIColor> BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(std::optional<UIColor> color);
  std::optional<UIColor> TintColor() const { return tintColor_; }
  void SetTintColor(std::optional<UIColor> color);
  CGAffineTransform Transform() const { return transform_; }
  void SetTransform(CGAffineTransform transform);
  bool ClipsToBounds() const { return layer_->MasksToBounds(); }
  void SetClipsToBounds(bool clips);
  bool IsUserInteractionEnabled() const { return userInteractionEnabled_; }
  void SetUserInteractionEnabled(bool enabled);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  bool IsAccessibilityElement() const { return accessibilityElement_; }
  void SetIsAccessibilityElement(bool element) { accessibilityElement_ = element; }
  const std::optional<std::string>& AccessibilityLabel() const { return accessibilityLabel_; }
  void SetAccessibilityLabel(std::optional<std::string> label);
  const std::optional<std::string>& AccessibilityHint() const { return accessibilityHint_; }
  void SetAccessibilityHint(std::optional<std::string> hint);
  // The name by which the phone finds the view (the outlet's name).
  const std::string& AccessibilityIdentifier() const { return identifier_; }
  void SetAccessibilityIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

  CALayer& Layer() { return *layer_; }
  const CALayer& Layer() const { return *layer_; }
  const std::shared_ptr<CALayer>& LayerRef() const { return layer_; }

  std::shared_ptr<UIView> Superview() const { return superview_.lock(); }
  const std::vector<std::shared_ptr<UIView>>& Subviews() const { return subviews_; }
  // The window the view is in, when any.
  std::shared_ptr<UIWindow> Window();
  bool IsDescendantOfView(const UIView& view) const;
  // A point of this view's bounds in the coordinates of its window (or of the topmost view it
  // lies in). Transforms are left out: the views' centres stay where they are.
  CGPoint ConvertPointToWindow(CGPoint point) const;
  // The frontmost view, this one or one inside it, that takes a touch at the point (in this
  // view's bounds): shown, not transparent, taking touches, with the point in its bounds. None
  // when the point lies outside this view or nothing there takes touches.
  std::shared_ptr<UIView> HitTest(CGPoint point);
  // Adds the view on top of the others, taking it from a former superview first.
  void AddSubview(const std::shared_ptr<UIView>& view);
  void InsertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView& sibling);
  void BringSubviewToFront(const UIView& view);
  // Tells the superview first (WillRemoveSubview), then leaves it.
  void RemoveFromSuperview();

  virtual bool CanBecomeFirstResponder() const { return false; }
  bool BecomeFirstResponder();
  bool ResignFirstResponder();
  bool IsFirstResponder() const;
  // Makes the first responder give up its status when it is this view or one inside it, which
  // closes the keyboard. True when no view inside this one is the first responder afterwards.
  bool EndEditing(bool force);

  // Taps on the view run the recognisers' actions; the view keeps them.
  void AddGestureRecognizer(const std::shared_ptr<UITapGestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<UITapGestureRecognizer>>& GestureRecognizers() const {
    return recognizers_;
  }

  // The animation block runs at once and sets the final values; the views it changes animate
  // on the phone's clock, and the completion runs on the main thread when the delay and the
  // duration have passed (finished), or when the animation is removed (not finished). A
  // repeating animation runs until removed. Durations and delays are in seconds.
  static void Animate(double duration, double delay, unsigned options,
                      const std::function<void()>& animations,
                      std::function<void(bool finished)> completion = {});
  static void Animate(double duration, const std::function<void()>& animations,
                      std::function<void(bool finished)> completion = {});
  // A transition of the whole view (a cross-dissolve, say): the block runs at once and sets the
  // view's new content; the completion runs as for Animate. A view that is none runs nothing
  // but the completion.
  static void Transition(const std::shared_ptr<UIView>& view, double duration, unsigned options,
                         const std::function<void()>& animations,
                         std::function<void(bool finished)> completion = {});
  // A view animation changes this view and has not ended.
  bool HasRunningAnimations() const { return layer_->HasViewAnimations(); }

protected:
  // Called before a subview leaves this view.
  virtual void WillRemoveSubview(UIView& subview);
  virtual void DidAddSubview(UIView& subview);
  // Called when the view, or one of its ancestors, entered or left a window.
  virtual void DidMoveToWindow() {}
  // Setters of animatable properties call this so that a running animation block takes the view.
  void NoteAnimatedChange();

private:
  // Animate and Transition: runs the block as one animation; the transitioned view, when any,
  // takes part even if the block changed none of its animatable properties.
  static void RunAnimation(double duration, double delay, unsigned options,
                           const std::function<void()>& animations,
                           std::function<void(bool finished)> completion, UIView* transitioned);
  void Detach();
  void NotifyWindowChanged();

  CGRect frame_;
  double alpha_ = 1.0;
  bool hidden_ = false;
  std::optional<UIColor> backgroundColor_;
  std::optional<UIColor> tintColor_;
  CGAffineTransform transform_;
  bool userInteractionEnabled_ = true;
  int tag_ = 0;
  bool accessibilityElement_ = false;
  std::optional<std::string> accessibilityLabel_;
  std::optional<std::string> accessibilityHint_;
  std::string identifier_;
  std::shared_ptr<CALayer> layer_ = std::make_shared<CALayer>();
  std::weak_ptr<UIView> superview_;
  std::vector<std::shared_ptr<UIView>> subviews_;
  std::vector<std::shared_ptr<UITapGestureRecognizer>> recognizers_;
};

} // namespace platform
