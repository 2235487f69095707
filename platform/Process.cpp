/*
 * Owns the state of one run of the app and takes it down in a fixed order. Application, root
 * screen, alerts, threads and background tasks share mutex_, which is not recursive, so nothing
 * run under it may call back into the methods that take it. Stop, which the destructor also runs,
 * halts the timers, drains the run loop, joins the threads and then releases the app's objects,
 * the locals last.
 */
#include "platform/Process.h"

#include "platform/Device.h"
#include "platform/base/Console.h"
#include "platform/base/Journal.h"
#include "platform/base/Keychain.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/base/RunLoop.h"
#include "platform/base/TimerQueue.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIViewController.h"

#include <algorithm>
#include <exception>
#include <string>

namespace platform {

// The run loop is held by reference and used again during destruction, so it must outlive the
// process.
Process::Process(const std::filesystem::path& dataFolder,
                 const std::filesystem::path& resourcesFolder, std::shared_ptr<Clock> clock,
                 RunLoop& runLoop)
    : runLoop_(runLoop), defaults_(std::make_shared<NSUserDefaults>(dataFolder / "defaults.json")),
      center_(std::make_shared<NSNotificationCenter>()),
      keychain_(std::make_shared<class Keychain>(dataFolder / Keychain::FileName)),
      bundle_(std::make_shared<NSBundle>(resourcesFolder)),
      timers_(std::make_shared<detail::TimerQueue>(std::move(clock), runLoop)) {}

Process::~Process() { Stop(); }

Process* Process::Current() {
  Device* device = Device::Current();
  return device != nullptr ? device->CurrentProcess() : nullptr;
}

std::shared_ptr<UIApplication> Process::Application() const {
  std::lock_guard lock(mutex_);
  return application_;
}

void Process::SetApplication(std::shared_ptr<UIApplication> application) {
  std::lock_guard lock(mutex_);
  application_ = std::move(application);
}

std::shared_ptr<UIViewController> Process::RootViewController() const {
  std::lock_guard lock(mutex_);
  return rootViewController_;
}

void Process::SetRootViewController(std::shared_ptr<UIViewController> controller) {
  std::lock_guard lock(mutex_);
  rootViewController_ = std::move(controller);
}

// A copy, so callers can walk it while alerts come and go.
std::vector<std::shared_ptr<UIAlertView>> Process::Alerts() const {
  std::lock_guard lock(mutex_);
  return alerts_;
}

void Process::AddAlert(std::shared_ptr<UIAlertView> alert) {
  std::lock_guard lock(mutex_);
  alerts_.push_back(std::move(alert));
}

void Process::RemoveAlert(const UIAlertView* alert) {
  std::lock_guard lock(mutex_);
  alerts_.erase(std::remove_if(alerts_.begin(), alerts_.end(),
                               [&](const auto& shown) { return shown.get() == alert; }),
                alerts_.end());
}

std::uint64_t Process::BeginBackgroundTask(std::string name, std::function<void()> expiration) {
  std::lock_guard lock(mutex_);
  // Ids count up from 1 and are not reused when a task ends: after 1 and 2, ending 1 still makes
  // the next one 3. The journal line is written under the same lock, which keeps it in id order.
  const std::uint64_t id = nextTaskId_++;
  Journal::Write("background-task", "begin " + std::to_string(id) + " " + name);
  backgroundTasks_.push_back({id, std::move(name), std::move(expiration)});
  return id;
}

bool Process::EndBackgroundTask(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(backgroundTasks_.begin(), backgroundTasks_.end(),
                               [id](const auto& task) { return task.Id == id; });
  // Ending a task twice lands here the second time, as the first call erased it.
  if (it == backgroundTasks_.end()) {
    Journal::Write("background-task", "end of unknown task " + std::to_string(id));
    return false;
  }
  Journal::Write("background-task", "end " + std::to_string(id));
  backgroundTasks_.erase(it);
  return true;
}

std::vector<std::string> Process::OpenBackgroundTasks() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const auto& task : backgroundTasks_) {
    names.push_back(task.Name);
  }
  return names;
}

// Copies the handlers under the lock and posts them after it. Tasks stay open until
// EndBackgroundTask, so a second call posts their handlers again.
void Process::ExpireBackgroundTasks() {
  std::vector<std::function<void()>> handlers;
  {
    std::lock_guard lock(mutex_);
    for (const auto& task : backgroundTasks_) {
      if (task.Expiration) {
        handlers.push_back(task.Expiration);
      }
    }
  }
  for (const auto& handler : handlers) {
    runLoop_.Post(handler);
  }
}

void Process::StartThread(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  // Checked under the lock that guards threads_, so no thread can slip in once Stop has set the
  // flag; later work is dropped without running.
  if (stopped_) {
    return;
  }
  // Counted before the thread exists, so the loop cannot look idle between this call and the
  // thread's first step.
  runLoop_.BeginWork();
  threads_.emplace_back([this, work = std::move(work)]() mutable {
    // An exception leaving a thread's function would terminate the program; caught here, it costs
    // one console line and EndWork still runs.
    try {
      work();
    } catch (const std::exception& error) {
      Console::WriteLine(std::string("background work failed: ") + error.what());
    } catch (...) {
      Console::WriteLine("background work failed");
    }
    // What the work holds goes before the work counts as done, so "idle" means released too.
    work = nullptr;
    runLoop_.EndWork();
  });
}

void Process::Stop() {
  timers_->Shutdown();
  {
    std::lock_guard lock(mutex_);
    // Set before the loop is drained, so that work served there cannot start threads the join
    // below would miss.
    stopped_ = true;
  }
  // Threads may still hand work to the main thread; serve it until they have all ended.
  runLoop_.RunUntilIdle();
  // Joined without mutex_, since a thread that is still finishing may need it; holding it here
  // would deadlock.
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    threads.swap(threads_);
  }
  for (auto& thread : threads) {
    if (thread.joinable()) {
      thread.join();
    }
  }
  // The app's objects go while this process is still the phone's, so their destructors may
  // still reach the platform.
  std::shared_ptr<UIApplication> application;
  std::shared_ptr<UIViewController> root;
  std::vector<std::shared_ptr<UIAlertView>> alerts;
  {
    // Only swapped out under the lock: a destructor that calls Application or RemoveAlert takes
    // mutex_ itself, and finds the members already empty.
    std::lock_guard lock(mutex_);
    application.swap(application_);
    root.swap(rootViewController_);
    alerts.swap(alerts_);
  }
  // Released by hand rather than at the end of the scope, so that destructors run here still find
  // the process's locals.
  alerts.clear();
  root.reset();
  application.reset();
  // Destroyed outside the lock: a local's destructor may ask for another local.
  std::map<std::type_index, std::shared_ptr<void>> locals;
  {
    std::lock_guard lock(localsMutex_);
    locals.swap(locals_);
  }
  locals.clear();
  // Last, because the destructors above may still have posted work.
  runLoop_.Clear();
}

} // namespace platform
