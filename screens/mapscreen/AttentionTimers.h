#pragma once

#include <memory>

namespace platform {
class Timer;
class UIButton;
class UIView;
} // namespace platform

namespace zelvor {

class AppDelegate;

// The map screen's two timers that draw the user to what is missing in the extra-service mode:
// the glow of the registration button while the number is not registered, and the flip of the
// settings button while contacts or location are refused. The views are the screen's, held
// weakly: a tick whose view has gone does nothing.
//
// Start and stop may be called from any thread; the timers belong to the main thread.
class AttentionTimers : public std::enable_shared_from_this<AttentionTimers> {
public:
  // Which of the timers run.
  struct Running {
    bool Glow = false;
    bool Flip = false;
  };

  // The hub tells whether the extra-service mode is on.
  explicit AttentionTimers(AppDelegate& hub);
  ~AttentionTimers();

  void SetViews(const std::shared_ptr<platform::UIView>& glowView,
                const std::shared_ptr<platform::UIButton>& flipButton);

  void StartAttentionTimers();
  void StopAttentionTimers();
  Running RunningTimers() const { return {GlowTimer != nullptr, FlipTimer != nullptr}; }

  static void GlowView(const std::shared_ptr<platform::UIView>& view);
  static void FlipImage(const std::shared_ptr<platform::UIButton>& button, bool flag);

private:
  void StartAttentionTimersOnMain();
  void StopAttentionTimersOnMain();
  // Timer thread: hand the tick's work to the main thread.
  void OnGlowTimerElapsed();
  void OnFlipTimerElapsed();

  AppDelegate& hub_;
  std::weak_ptr<platform::UIView> glowView_;
  std::weak_ptr<platform::UIButton> flipButton_;
  std::unique_ptr<platform::Timer> GlowTimer;
  std::unique_ptr<platform::Timer> FlipTimer;
};

} // namespace zelvor
