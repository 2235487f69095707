#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

namespace platform {
class Timer;
}

namespace zelvor {

// The light signal of the call-area screen's torch button: a double flash and a long pause,
// TorchCycles times. Each step runs on its timer's thread and switches the torch there; a stop
// from another thread is serialised with a running step, so that no step runs after it.
class TorchSignal : public std::enable_shared_from_this<TorchSignal> {
public:
  // What the owner hears; on the main thread, and nothing once it has gone.
  class Listener {
  public:
    virtual ~Listener() = default;
    // The signal began (on) or ended.
    virtual void OnSignalChanged(bool on) = 0;
  };

  explicit TorchSignal(std::weak_ptr<Listener> listener);
  ~TorchSignal();
  TorchSignal(const TorchSignal&) = delete;
  TorchSignal& operator=(const TorchSignal&) = delete;

  // Starts the signal, or stops it when it runs; the torch goes dark first either way.
  void ToggleFlash();
  bool IsFlashing() const;
  int TorchStep() const;
  int TorchCycle() const;

  static constexpr int DefaultCycles = 20;
  // Milliseconds from each step to the next.
  static constexpr double StepDelays[4] = {50.0, 100.0, 50.0, 2000.0};

private:
  // Each under the lock; they hand back the timer they replace, to be stopped after it.
  std::unique_ptr<platform::Timer> ToggleLocked(bool& on);
  std::unique_ptr<platform::Timer> FlashStepLocked(bool& ended);
  void OnFlashTimerElapsed(std::uint64_t generation);
  void TellListener(bool on);

  // Set once, read on any thread.
  const std::weak_ptr<Listener> listener_;
  mutable std::mutex mutex_;
  bool isFlashing_ = false;
  int torchStep_ = 0;
  int torchCycles_ = DefaultCycles;
  int torchCycle_ = 1;
  // A step whose timer was armed in an earlier generation does nothing.
  std::uint64_t generation_ = 0;
  std::unique_ptr<platform::Timer> torchTimer_;
};

} // namespace zelvor
