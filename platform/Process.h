#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

namespace platform {

class Keychain;
class NSBundle;
class NSNotificationCenter;
class NSUserDefaults;
class RunLoop;
class UIAlertView;
class UIApplication;
class UIViewController;
namespace detail {
class TimerQueue;
}

// The state of one run of the app: what a real process would hold and lose when it ends.
class Process {
public:
  Process(const std::filesystem::path& dataFolder, const std::filesystem::path& resourcesFolder,
          std::shared_ptr<class Clock> clock, RunLoop& runLoop);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // The running phone's process; none when no phone runs.
  static Process* Current();

  // What a real process would keep in statics, one T per process: made on first use, dropped
  // when the process stops, so that a restarted app starts clean. Safe from any thread; the T
  // guards itself where more than one thread uses it.
  template <class T> T& Local() {
    std::lock_guard lock(localsMutex_);
    std::shared_ptr<void>& slot = locals_[std::type_index(typeid(T))];
    if (!slot) {
      slot = std::make_shared<T>();
    }
    return *static_cast<T*>(slot.get());
  }

  const std::shared_ptr<NSUserDefaults>& Defaults() const { return defaults_; }
  const std::shared_ptr<NSNotificationCenter>& NotificationCenter() const { return center_; }
  const std::shared_ptr<class Keychain>& Keychain() const { return keychain_; }
  const std::shared_ptr<NSBundle>& MainBundle() const { return bundle_; }
  const std::shared_ptr<detail::TimerQueue>& Timers() const { return timers_; }

  std::shared_ptr<UIApplication> Application() const;
  void SetApplication(std::shared_ptr<UIApplication> application);

  // The first screen, which the interface description names.
  std::shared_ptr<UIViewController> RootViewController() const;
  void SetRootViewController(std::shared_ptr<UIViewController> controller);

  // Alerts on screen, oldest first.
  std::vector<std::shared_ptr<UIAlertView>> Alerts() const;
  void AddAlert(std::shared_ptr<UIAlertView> alert);
  void RemoveAlert(const UIAlertView* alert);

  // Background tasks: begun with a name and an expiration handler, ended by id.
  std::uint64_t BeginBackgroundTask(std::string name, std::function<void()> expiration);
  bool EndBackgroundTask(std::uint64_t id);
  std::vector<std::string> OpenBackgroundTasks() const;
  void ExpireBackgroundTasks();

  // A platform thread that the run loop counts as work in flight until it ends.
  void StartThread(std::function<void()> work);
  // Stops the timers and waits for every platform thread; the run loop keeps serving the main
  // thread meanwhile. Nothing of the app runs afterwards.
  void Stop();

private:
  RunLoop& runLoop_;
  std::shared_ptr<NSUserDefaults> defaults_;
  std::shared_ptr<NSNotificationCenter> center_;
  std::shared_ptr<class Keychain> keychain_;
  std::shared_ptr<NSBundle> bundle_;
  std::shared_ptr<detail::TimerQueue> timers_;
  mutable std::mutex mutex_;
  std::shared_ptr<UIApplication> application_;
  std::shared_ptr<UIViewController> rootViewController_;
  std::vector<std::shared_ptr<UIAlertView>> alerts_;
  std::vector<std::thread> threads_;
  struct BackgroundTask {
    std::uint64_t Id;
    std::string Name;
    std::function<void()> Expiration;
  };
  std::vector<BackgroundTask> backgroundTasks_;
  std::uint64_t nextTaskId_ = 1;
  bool stopped_ = false;
  // Last, so that the locals go first and may still reach the process's other parts.
  std::mutex localsMutex_;
  std::map<std::type_index, std::shared_ptr<void>> locals_;
};

// The current process's T (see Process::Local). Outside any phone, one T for that case alone.
template <class T> T& ProcessLocal() {
  if (Process* process = Process::Current()) {
    return process->Local<T>();
  }
  static T outsideAnyProcess;
  return outsideAnyProcess;
}

} // namespace platform
