#include "app/FreshDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <pthread.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace zelvor {
namespace {

// The signals that end the runner from outside: Ctrl-C, a closed terminal, kill.
constexpr int EndingSignals[] = {SIGINT, SIGHUP, SIGTERM};
// A folder being written to while it goes may need more than one pass.
constexpr int RemovalPasses = 16;

} // namespace

FreshDataFolder::FreshDataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelvor-fresh-XXXXXX").string();
  sigemptyset(&ending_);
  sigemptyset(&blocked_);
  for (const int signal : EndingSignals) {
    sigaddset(&blocked_, signal);
    struct sigaction current {};
    // A signal the runner was started to ignore (a job in the background, nohup) stays ignored.
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
      sigaddset(&ending_, signal);
    }
  }
  if (const int error = pthread_sigmask(SIG_BLOCK, &blocked_, &previousMask_); error != 0) {
    throw std::system_error(error, std::generic_category(), "cannot block the ending signals");
  }
  if (::mkdtemp(pattern.data()) == nullptr) {
    const int error = errno;
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    throw std::system_error(error, std::generic_category(), "cannot make a fresh data folder");
  }
  path_ = pattern;
  watcher_ = std::thread([this] { Watch(); });
}

FreshDataFolder::~FreshDataFolder() {
  Remove();
  // An ending signal with nothing to remove any more tells the watcher to stop.
  stopping_ = true;
  pthread_kill(watcher_.native_handle(), SIGTERM);
  watcher_.join();
  // A signal that came meanwhile is delivered now, as it would have been without the folder.
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void FreshDataFolder::Remove() const {
  for (int pass = 0; pass < RemovalPasses; ++pass) {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, error))) {
      return;
    }
  }
}

void FreshDataFolder::Watch() {
  int signal = 0;
  for (;;) {
    if (sigwait(&blocked_, &signal) != 0) {
      continue;
    }
    if (stopping_) {
      return;
    }
    if (sigismember(&ending_, signal) == 1) {
      break;
    }
  }
  Remove();
  // Ends the process by the same signal, so that whoever started it sees why it ended.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);
}

} // namespace zelvor
