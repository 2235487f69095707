#pragma once

#include <atomic>
#include <csignal>
#include <filesystem>
#include <thread>

namespace zelvor {

// The runner's --fresh data folder: a new, empty, owner-only folder that goes when the runner
// ends, also when it is interrupted (Ctrl-C), hung up on or told to terminate. Those signals are
// blocked in every thread and taken by a thread of its own, which may remove files as no signal
// handler could; then it ends the process by the signal it got. Made before any other thread
// starts, so that every thread inherits the blocked signals.
class FreshDataFolder {
public:
  FreshDataFolder();
  // Removes the folder and puts the signals back as they were.
  ~FreshDataFolder();
  FreshDataFolder(const FreshDataFolder&) = delete;
  FreshDataFolder& operator=(const FreshDataFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

private:
  void Watch();
  void Remove() const;

  std::filesystem::path path_;
  // All three are blocked, so that the destructor's signal always reaches the watcher; those the
  // runner was not started to ignore end it.
  sigset_t blocked_{};
  sigset_t ending_{};
  sigset_t previousMask_{};
  std::atomic<bool> stopping_{false};
  std::thread watcher_;
};

} // namespace zelvor
