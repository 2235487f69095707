/*
 * Keeps a layer's geometry, its place in the layer tree and its running animations. A parent owns
 * its sublayers, while a child points back weakly and does not keep its parent alive. AddAnimation
 * stores an entry by key and, for a finite animation, posts a delayed task that erases it;
 * removing the entry early cancels that task too. View animations are held only as cancel
 * callbacks, which RemoveAllAnimations calls.
 */
#include "platform/ui/CALayer.h"

#include "platform/base/BindWeak.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

double CABasicAnimation::TotalDuration() const {
  // Returned early because infinity times a zero Duration would be NaN. In the finite case 0.25 s,
  // 3 passes and autoreverse give 0.25 * 3 * 2 = 1.5 s.
  if (std::isinf(RepeatCount)) {
    return RepeatCount;
  }
  const double passes = RepeatCount > 0.0 ? RepeatCount : 1.0;
  return Duration * passes * (Autoreverses ? 2.0 : 1.0);
}

CALayer::~CALayer() {
  for (auto& [key, running] : animations_) {
    MainQueue::CancelDelayed(running.DelayedId);
  }
}

CGPoint CALayer::Position() const {
  return {frame_.Origin.X + frame_.Size.Width / 2.0, frame_.Origin.Y + frame_.Size.Height / 2.0};
}

void CALayer::SetPosition(CGPoint position) {
  // The size stays: a 100 by 40 frame centred on (60, 50) gets its origin at (10, 30).
  frame_.Origin = {position.X - frame_.Size.Width / 2.0, position.Y - frame_.Size.Height / 2.0};
}

void CALayer::AddSublayer(const std::shared_ptr<CALayer>& layer) {
  RequireMainThread("CALayer");
  if (!layer || layer.get() == this) {
    return;
  }
  // Leaving the old parent first keeps a layer under one parent; adding it again to the same
  // parent moves it to the end.
  layer->RemoveFromSuperlayer();
  layer->superlayer_ = weak_from_this();
  sublayers_.push_back(layer);
}

void CALayer::RemoveFromSuperlayer() {
  RequireMainThread("CALayer");
  auto parent = superlayer_.lock();
  superlayer_.reset();
  if (!parent) {
    return;
  }
  auto& siblings = parent->sublayers_;
  siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                [this](const auto& layer) { return layer.get() == this; }),
                 siblings.end());
}

void CALayer::AddAnimation(const CABasicAnimation& animation, const std::string& key) {
  RequireMainThread("CALayer");
  // Also cancels the old removal task, which would otherwise erase the new animation stored under
  // the same key.
  RemoveAnimation(key);
  Running running{animation, 0};
  const double total = animation.TotalDuration();
  if (std::isfinite(total)) {
    const auto delay = std::chrono::microseconds(std::llround(std::max(total, 0.0) * 1e6));
    running.DelayedId = MainQueue::PostAfter(delay, BindWeak(this, [key](CALayer& self) {
                                               auto it = self.animations_.find(key);
                                               if (it != self.animations_.end()) {
                                                 self.animations_.erase(it);
                                               }
                                             }));
  }
  animations_[key] = running;
}

void CALayer::Drop(std::map<std::string, Running>::iterator it) {
  MainQueue::CancelDelayed(it->second.DelayedId);
  animations_.erase(it);
}

void CALayer::RemoveAnimation(const std::string& key) {
  RequireMainThread("CALayer");
  auto it = animations_.find(key);
  if (it != animations_.end()) {
    Drop(it);
  }
}

void CALayer::RemoveAllAnimations() {
  RequireMainThread("CALayer");
  while (!animations_.empty()) {
    Drop(animations_.begin());
  }
  // Moved out first, because a cancel may call RemoveViewAnimation, which would otherwise erase
  // from the map being iterated.
  auto cancels = std::move(viewAnimations_);
  viewAnimations_.clear();
  for (auto& [id, cancel] : cancels) {
    cancel();
  }
}

std::optional<CABasicAnimation> CALayer::AnimationForKey(const std::string& key) const {
  auto it = animations_.find(key);
  if (it == animations_.end()) {
    return std::nullopt;
  }
  return it->second.Animation;
}

std::vector<std::string> CALayer::AnimationKeys() const {
  // Keys come in the map's sorted order, not in the order of adding.
  std::vector<std::string> keys;
  for (const auto& [key, running] : animations_) {
    keys.push_back(key);
  }
  return keys;
}

void CALayer::AddViewAnimation(std::uint64_t id, std::function<void()> cancel) {
  viewAnimations_[id] = std::move(cancel);
}

void CALayer::RemoveViewAnimation(std::uint64_t id) { viewAnimations_.erase(id); }

} // namespace platform
