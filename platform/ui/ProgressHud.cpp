/*
 * Fades overlays in and out and keeps a per-process list of those being shown. Showing adds an
 * overlay to the list and hiding takes it out at once, so one that is still fading out is no
 * longer counted as visible. Both ways of hiding lead to Finish, which detaches the view if that
 * was asked for. A delayed hide is a post on the main queue, whose id is kept so that the next
 * hide can cancel it.
 */
#include "platform/ui/ProgressHud.h"

#include "platform/Process.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Journal.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {
namespace {

// Shown overlays of one process, oldest first. Main thread only.
struct ShownHuds {
  // Weak, so that the list keeps no overlay alive; entries of destroyed overlays stay until the
  // next hide sweeps them out.
  std::vector<std::weak_ptr<ProgressHud>> Huds;
};

std::vector<std::weak_ptr<ProgressHud>>& Shown() { return ProcessLocal<ShownHuds>().Huds; }

const char* ModeName(ProgressHudMode mode) {
  return mode == ProgressHudMode::Text ? "text" : "indeterminate";
}

} // namespace

ProgressHud::ProgressHud(const UIView& host) : UIView(host.Bounds()) {}

void ProgressHud::Show(bool animated) {
  RequireMainThread("ProgressHud");
  if (shown_) {
    return;
  }
  shown_ = true;
  // The overlay must already be owned by a shared_ptr here.
  Shown().push_back(std::static_pointer_cast<ProgressHud>(shared_from_this()));
  Journal::Write("overlay", std::string("show ") + ModeName(mode_) + " | " + labelText_);
  if (animated) {
    SetAlpha(0.0);
    Animate(FadeSeconds, [this] { SetAlpha(1.0); });
  } else {
    SetAlpha(1.0);
  }
}

void ProgressHud::Hide(bool animated) {
  RequireMainThread("ProgressHud");
  // Cancelled before the shown test, so that hiding a hidden overlay still withdraws its pending
  // hide.
  MainQueue::CancelDelayed(delayedHide_);
  delayedHide_ = 0;
  if (!shown_) {
    return;
  }
  shown_ = false;
  auto& shownHuds = Shown();
  shownHuds.erase(std::remove_if(shownHuds.begin(), shownHuds.end(),
                                 [this](const auto& weak) {
                                   auto hud = weak.lock();
                                   return !hud || hud.get() == this;
                                 }),
                  shownHuds.end());
  Journal::Write("overlay", "hide | " + labelText_);
  if (!animated) {
    SetAlpha(0.0);
    Finish();
    return;
  }
  Animate(
      FadeSeconds, [this] { SetAlpha(0.0); }, BindWeak(this, &ProgressHud::Finish));
}

void ProgressHud::Hide(bool animated, double delaySeconds) {
  RequireMainThread("ProgressHud");
  MainQueue::CancelDelayed(delayedHide_);
  // NaN, infinite and negative delays all become 0, which keeps llround within its range; 1.5
  // seconds becomes 1500000 microseconds.
  const double seconds = std::isfinite(delaySeconds) ? std::max(delaySeconds, 0.0) : 0.0;
  delayedHide_ = MainQueue::PostAfter(std::chrono::microseconds(std::llround(seconds * 1e6)),
                                      BindWeak(this, [animated](ProgressHud& self) {
                                        // Cleared first, so that Hide does not try to cancel the
                                        // post that is running it.
                                        self.delayedHide_ = 0;
                                        self.Hide(animated);
                                      }));
}

void ProgressHud::Finish() {
  // Shown again while it faded out: it stays.
  if (!shown_ && removeOnHide_) {
    RemoveFromSuperview();
  }
}

std::vector<std::shared_ptr<ProgressHud>> ProgressHud::Visible() {
  std::vector<std::shared_ptr<ProgressHud>> visible;
  for (const auto& weak : Shown()) {
    if (auto hud = weak.lock()) {
      visible.push_back(hud);
    }
  }
  return visible;
}

} // namespace platform
