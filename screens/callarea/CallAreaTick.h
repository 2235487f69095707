#pragma once

#include <memory>

namespace platform {
class Timer;
}

namespace zelvor {

class AppDelegate;
class ReceptionWatch;

// The call-area screen's tick: every TickMilliseconds it checks reception again and posts the
// time tick that the age lines follow. A restart also retires a fix that has grown too old.
//
// Restarted on the main thread; the tick runs on the timer thread.
class CallAreaTick : public std::enable_shared_from_this<CallAreaTick> {
public:
  static constexpr double TickMilliseconds = 3000.0;
  static constexpr double MaxFixAgeSeconds = 300.0;

  // The hub holds the current position and its accuracy class; the tick has reception checked.
  // The tick is posted as sent by `sender` (the screen), or by the tick itself without one.
  CallAreaTick(AppDelegate& hub, std::shared_ptr<ReceptionWatch> reception,
               const void* sender = nullptr);
  ~CallAreaTick();
  CallAreaTick(const CallAreaTick&) = delete;
  CallAreaTick& operator=(const CallAreaTick&) = delete;

  // Checks the fix's age, then starts the tick anew.
  void Restart();

private:
  void CheckPositionAge();
  void OnTickTimerElapsed();

  AppDelegate& hub_;
  std::shared_ptr<ReceptionWatch> reception_;
  const void* const sender_;
  std::unique_ptr<platform::Timer> timer_;
};

} // namespace zelvor
