/*
 * Keeps the tree of views, the keyboard focus and the block animations. A superview owns its
 * subviews and they point back weakly; adding and removing keep both sides in step and then tell
 * the moved subtree. Focus and open animation blocks live in one state per process. RunAnimation
 * opens a block, the setters called inside it enlist their layers through NoteAnimatedChange, and
 * ViewAnimation::End later releases those layers and reports to the completion.
 */
#include "platform/ui/UIView.h"

#include "platform/Process.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"
#include "platform/ui/ScreenWalk.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {
namespace {

// One call of UIView::Animate: the layers whose views it changes and what runs at its end.
struct ViewAnimation {
  std::uint64_t Id = 0;
  std::function<void(bool)> Completion;
  // Weak, so an animation doesn't keep the layers of a discarded view alive.
  std::vector<std::weak_ptr<CALayer>> Layers;
  std::uint64_t DelayedId = 0;
  bool Ended = false;

  // Ends the animation once, whether its time has passed or a layer's removal callback got here
  // first; the later call finds Ended set and does nothing.
  static void End(const std::shared_ptr<ViewAnimation>& self, bool finished) {
    if (self->Ended) {
      return;
    }
    // Set before the layers are touched, so a call that comes back here from them returns at once.
    self->Ended = true;
    // After an early removal the timer has nothing left to do.
    MainQueue::CancelDelayed(self->DelayedId);
    for (const auto& weak : self->Layers) {
      if (auto layer = weak.lock()) {
        layer->RemoveViewAnimation(self->Id);
      }
    }
    if (!self->Completion) {
      return;
    }
    if (finished) {
      self->Completion(true);
    } else {
      // A removed animation reports to its completion later on the main thread, as on the
      // phone, never from inside the call that removed it.
      MainQueue::Post([completion = self->Completion] { completion(false); });
    }
  }
};

// The view layer's state in one process. Main thread only.
struct ViewState {
  // Animation blocks being run now, innermost last.
  std::vector<std::shared_ptr<ViewAnimation>> OpenBlocks;
  // Raised before use, so the first animation gets 1.
  std::uint64_t LastAnimationId = 0;
  // Weak, so a destroyed view loses the focus without any call.
  std::weak_ptr<UIView> FirstResponder;
};

ViewState& State() { return ProcessLocal<ViewState>(); }

// Longer than any run of the simulated phone.
constexpr std::chrono::microseconds KeepRepeating = std::chrono::hours(24 * 365 * 100);

// Rounds to the nearest microsecond: 0.3 seconds become 300000, and 0.0000004 become 0.
std::chrono::microseconds Micros(double seconds) {
  return std::chrono::microseconds(std::llround(seconds * 1e6));
}

} // namespace

// Sets the layer directly instead of through SetFrame, so making a view inside an animation block
// doesn't enlist it.
UIView::UIView(CGRect frame) : frame_(frame) { layer_->SetFrame(frame); }

UIView::~UIView() = default;

// Enlists this view's layer in the innermost open block only. Changing several properties in one
// block registers the layer once, so its removal callback isn't added twice.
void UIView::NoteAnimatedChange() {
  const auto& openBlocks = State().OpenBlocks;
  if (openBlocks.empty()) {
    return;
  }
  const auto& animation = openBlocks.back();
  for (const auto& weak : animation->Layers) {
    if (weak.lock() == layer_) {
      return;
    }
  }
  animation->Layers.push_back(layer_);
  // Weak: the animation's completion may hold this view, whose layer must not hold it back.
  layer_->AddViewAnimation(animation->Id, [weak = std::weak_ptr<ViewAnimation>(animation)] {
    if (auto running = weak.lock()) {
      ViewAnimation::End(running, false);
    }
  });
}

void UIView::SetFrame(CGRect frame) {
  RequireMainThread("UIView");
  NoteAnimatedChange();
  frame_ = frame;
  layer_->SetFrame(frame);
}

CGRect UIView::Bounds() const { return {{0.0, 0.0}, frame_.Size}; }

CGPoint UIView::Center() const {
  return {frame_.Origin.X + frame_.Size.Width / 2.0, frame_.Origin.Y + frame_.Size.Height / 2.0};
}

// Moves the origin and keeps the size: a 40 by 20 view centred on (100, 50) gets its origin at
// (80, 40). SetFrame does the thread check and the enlisting.
void UIView::SetCenter(CGPoint center) {
  SetFrame(
      {{center.X - frame_.Size.Width / 2.0, center.Y - frame_.Size.Height / 2.0}, frame_.Size});
}

void UIView::SetAlpha(double alpha) {
  RequireMainThread("UIView");
  NoteAnimatedChange();
  // NaN is handled apart because clamp would let it through.
  alpha_ = std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0);
}

// Doesn't enlist in an animation block, so a block that only hides views counts as having changed
// none and its completion doesn't wait for the duration.
void UIView::SetHidden(bool hidden) {
  RequireMainThread("UIView");
  hidden_ = hidden;
}

void UIView::SetBackgroundColor(std::optional<UIColor> color) {
  RequireMainThread("UIView");
  NoteAnimatedChange();
  backgroundColor_ = color;
  layer_->SetBackgroundColor(color);
}

void UIView::SetTintColor(std::optional<UIColor> color) {
  RequireMainThread("UIView");
  tintColor_ = color;
}

void UIView::SetTransform(CGAffineTransform transform) {
  RequireMainThread("UIView");
  NoteAnimatedChange();
  transform_ = transform;
}

void UIView::SetClipsToBounds(bool clips) {
  RequireMainThread("UIView");
  layer_->SetMasksToBounds(clips);
}

void UIView::SetUserInteractionEnabled(bool enabled) {
  RequireMainThread("UIView");
  userInteractionEnabled_ = enabled;
}

void UIView::SetAccessibilityLabel(std::optional<std::string> label) {
  RequireMainThread("UIView");
  accessibilityLabel_ = std::move(label);
}

void UIView::SetAccessibilityHint(std::optional<std::string> hint) {
  RequireMainThread("UIView");
  accessibilityHint_ = std::move(hint);
}

// Climbs to the topmost view and returns it if it is a window, so a window returns itself and a
// detached tree gives null.
std::shared_ptr<UIWindow> UIView::Window() {
  std::shared_ptr<UIView> top = weak_from_this().lock();
  for (auto parent = Superview(); parent; parent = parent->Superview()) {
    top = parent;
  }
  return std::dynamic_pointer_cast<UIWindow>(top);
}

// A view counts as its own descendant; AddSubview, Detach and EndEditing rely on that.
bool UIView::IsDescendantOfView(const UIView& view) const {
  if (&view == this) {
    return true;
  }
  for (auto parent = Superview(); parent; parent = parent->Superview()) {
    if (parent.get() == &view) {
      return true;
    }
  }
  return false;
}

// Adds up the origins on the way, leaving out the topmost view's own, as the result is in its
// coordinates. For a view at (10, 20) inside one at (5, 5) in a window, (1, 1) becomes (16, 26).
CGPoint UIView::ConvertPointToWindow(CGPoint point) const {
  for (auto view = weak_from_this().lock(); view; view = view->Superview()) {
    if (!view->Superview()) {
      break;
    }
    point.X += view->frame_.Origin.X;
    point.Y += view->frame_.Origin.Y;
  }
  return point;
}

std::shared_ptr<UIView> UIView::HitTest(CGPoint point) {
  if (!ScreenWalk::IsShown(*this) || !userInteractionEnabled_) {
    return nullptr;
  }
  // The left and top edges belong to the view, the right and bottom ones don't. As this comes
  // before the subviews are asked, a part of a subview that sticks out of this view can't be hit.
  if (point.X < 0.0 || point.Y < 0.0 || point.X >= frame_.Size.Width ||
      point.Y >= frame_.Size.Height) {
    return nullptr;
  }
  // Later subviews lie on top.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const CGPoint inside{point.X - (*it)->frame_.Origin.X, point.Y - (*it)->frame_.Origin.Y};
    if (auto hit = (*it)->HitTest(inside)) {
      return hit;
    }
  }
  // No subview took the point, so this view does.
  return shared_from_this();
}

void UIView::AddSubview(const std::shared_ptr<UIView>& view) {
  RequireMainThread("UIView");
  // Refusing an ancestor as well as the view itself keeps the tree free of cycles, which would
  // make the climbs through Superview endless.
  if (!view || view.get() == this || IsDescendantOfView(*view)) {
    return;
  }
  // A view already here only moves to the front, without any of the callbacks.
  if (view->Superview().get() == this) {
    BringSubviewToFront(*view);
    return;
  }
  view->RemoveFromSuperview();
  view->superview_ = weak_from_this();
  subviews_.push_back(view);
  DidAddSubview(*view);
  // Comes last, when both links are set, so Window() already answers for the new place.
  view->NotifyWindowChanged();
}

void UIView::InsertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView& sibling) {
  RequireMainThread("UIView");
  // Adding puts the view on top, and it stays there when the sibling isn't a subview here.
  // Otherwise it moves to just after the sibling: v above a turns [a, b, c, v] into [a, v, b, c].
  AddSubview(view);
  auto moved = std::find(subviews_.begin(), subviews_.end(), view);
  auto below = std::find_if(subviews_.begin(), subviews_.end(),
                            [&](const auto& subview) { return subview.get() == &sibling; });
  if (moved == subviews_.end() || below == subviews_.end()) {
    return;
  }
  auto item = *moved;
  subviews_.erase(moved);
  below = std::find_if(subviews_.begin(), subviews_.end(),
                       [&](const auto& subview) { return subview.get() == &sibling; });
  subviews_.insert(below + 1, item);
}

void UIView::BringSubviewToFront(const UIView& view) {
  RequireMainThread("UIView");
  auto it = std::find_if(subviews_.begin(), subviews_.end(),
                         [&](const auto& subview) { return subview.get() == &view; });
  if (it != subviews_.end()) {
    // The copy keeps the view alive between the erase and the push.
    auto item = *it;
    subviews_.erase(it);
    subviews_.push_back(item);
  }
}

void UIView::RemoveFromSuperview() {
  RequireMainThread("UIView");
  auto parent = Superview();
  if (!parent) {
    return;
  }
  // Keeps this view alive while its superview lets go of it.
  auto self = weak_from_this().lock();
  // Runs while the view is still in the tree, so an override can still see its place there.
  parent->WillRemoveSubview(*this);
  Detach();
  NotifyWindowChanged();
}

// Cuts both links and drops the focus if it lies in this subtree. The focus check still works
// after superview_ is cleared, because the climb from the responder stops at this view.
void UIView::Detach() {
  auto parent = Superview();
  superview_.reset();
  // A view that leaves the tree takes its part of the focus with it.
  auto& firstResponder = State().FirstResponder;
  if (auto responder = firstResponder.lock(); responder && responder->IsDescendantOfView(*this)) {
    firstResponder.reset();
  }
  if (!parent) {
    return;
  }
  auto& siblings = parent->subviews_;
  siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                [this](const auto& view) { return view.get() == this; }),
                 siblings.end());
}

// Tells the view first, then its subviews, after each move in the tree, even between trees without
// a window; an override that needs the window has to ask Window().
void UIView::NotifyWindowChanged() {
  DidMoveToWindow();
  // A copy: a subview may rearrange its superview's list when told.
  const auto subviews = subviews_;
  for (const auto& subview : subviews) {
    subview->NotifyWindowChanged();
  }
}

void UIView::WillRemoveSubview(UIView&) {}

void UIView::DidAddSubview(UIView&) {}

bool UIView::BecomeFirstResponder() {
  RequireMainThread("UIView");
  if (!CanBecomeFirstResponder()) {
    return false;
  }
  // Replaces any former first responder without calling its ResignFirstResponder.
  State().FirstResponder = weak_from_this();
  return true;
}

bool UIView::ResignFirstResponder() {
  RequireMainThread("UIView");
  if (IsFirstResponder()) {
    State().FirstResponder.reset();
  }
  return true;
}

// With no focus, or an expired one, the lock gives null, which never equals this.
bool UIView::IsFirstResponder() const { return State().FirstResponder.lock().get() == this; }

bool UIView::EndEditing(bool /*force*/) {
  RequireMainThread("UIView");
  // Nothing here refuses to give up its status, so forcing changes nothing.
  if (auto responder = State().FirstResponder.lock();
      responder && responder->IsDescendantOfView(*this)) {
    responder->ResignFirstResponder();
  }
  return true;
}

void UIView::AddGestureRecognizer(const std::shared_ptr<UITapGestureRecognizer>& recognizer) {
  RequireMainThread("UIView");
  if (recognizer) {
    recognizers_.push_back(recognizer);
    // The view owns the recogniser, so the link back is weak to avoid a cycle.
    recognizer->view_ = weak_from_this();
  }
}

void UIView::Animate(double duration, double delay, unsigned options,
                     const std::function<void()>& animations,
                     std::function<void(bool finished)> completion) {
  RunAnimation(duration, delay, options, animations, std::move(completion), nullptr);
}

void UIView::Transition(const std::shared_ptr<UIView>& view, double duration, unsigned options,
                        const std::function<void()>& animations,
                        std::function<void(bool finished)> completion) {
  RunAnimation(duration, 0.0, options, view ? animations : std::function<void()>{},
               std::move(completion), view.get());
}

// Runs the block at once, then picks how the animation ends: by removal only when it repeats, on
// the next turn of the main queue when there is nothing to wait for, or after delay plus duration.
// Of the options, only the repeat bit matters here.
void UIView::RunAnimation(double duration, double delay, unsigned options,
                          const std::function<void()>& animations,
                          std::function<void(bool finished)> completion, UIView* transitioned) {
  RequireMainThread("UIView animation");
  auto& openBlocks = State().OpenBlocks;
  auto animation = std::make_shared<ViewAnimation>();
  animation->Id = ++State().LastAnimationId;
  animation->Completion = std::move(completion);
  // Opened before the block runs, so the setters find it; an Animate call inside the block opens
  // its own on top.
  openBlocks.push_back(animation);
  try {
    if (animations) {
      animations();
    }
    if (transitioned != nullptr) {
      // Done while the block is still open, so the layer joins this animation and not an outer
      // one.
      transitioned->NoteAnimatedChange();
    }
  } catch (...) {
    // Without this, later changes outside any block would join the failed animation.
    openBlocks.pop_back();
    throw;
  }
  openBlocks.pop_back();

  const bool changedViews = !animation->Layers.empty();
  // A repeating animation that changed no view has no layer through which it could be removed, so
  // it goes on to the ordinary ending below.
  if (changedViews && (options & UIViewAnimationOptionRepeat) != 0) {
    // Runs until removed. The phone's clock keeps it, so that it ends with the app's process.
    animation->DelayedId = MainQueue::PostAfter(KeepRepeating, [animation] {});
    return;
  }
  // Negative, infinite and NaN times count as zero, each on its own: a duration of -1 with a delay
  // of 0.5 still waits 500000 microseconds.
  const double safeDuration = std::isfinite(duration) ? std::max(duration, 0.0) : 0.0;
  const double safeDelay = std::isfinite(delay) ? std::max(delay, 0.0) : 0.0;
  const auto total = Micros(safeDuration + safeDelay);
  if (!changedViews || total.count() <= 0) {
    // Posted, so the completion never runs inside the Animate call; the capture keeps the
    // animation alive until then.
    MainQueue::Post([animation] { ViewAnimation::End(animation, true); });
    return;
  }
  // The timer holds the animation strongly, which the layers' weak callbacks don't, and End uses
  // the id to cancel it after an early removal.
  animation->DelayedId =
      MainQueue::PostAfter(total, [animation] { ViewAnimation::End(animation, true); });
}

void UIView::Animate(double duration, const std::function<void()>& animations,
                     std::function<void(bool finished)> completion) {
  Animate(duration, 0.0, UIViewAnimationOptionNone, animations, std::move(completion));
}

} // namespace platform
