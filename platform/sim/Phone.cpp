/*
 * Runs the simulated phone's life: construction claims the single device slot, prepares the data
 * folder, clock, console sink and run loop, and builds a process that stands ready before any app
 * is launched. Launch calls the app's entry point, and the later life-cycle steps go through
 * LifeCycle, which needs a launched app. Ending the app swaps in a fresh process, while the
 * folder, clock, run loop and journal carry over. Events from the outside world mostly drain the
 * run loop before they return.
 */
#include "platform/sim/Phone.h"

#include "platform/base/Console.h"
#include "platform/base/NSDate.h"
#include "platform/base/TimerQueue.h"
#include "platform/device/SCNetworkReachability.h"
#include "platform/sim/TorchDevice.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace platform {
namespace {

std::filesystem::path MakeTemporaryFolder() {
  // mkdtemp replaces the X's in this buffer, so it has to be a writable string, and it then holds
  // the path that is returned.
  std::string pattern = (std::filesystem::temp_directory_path() / "zelvor-phone-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a data folder in " +
                             std::filesystem::temp_directory_path().string() + ": " +
                             std::strerror(errno));
  }
  return pattern;
}

// The data folder, made owner-only when missing: only the folder itself, in a folder that is
// there, so that a mistyped path does not become a chain of new folders.
void MakeDataFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) {
    return;
  }
  const std::string name = "the data folder " + folder.string();
  // symlink_status does not follow links, so a dangling link is reported here. mkdir would answer
  // EEXIST for it, which is let through below.
  if (std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
    throw std::runtime_error(name + " is not a folder");
  }
  if (const auto parent = folder.parent_path();
      !parent.empty() && !std::filesystem::is_directory(parent, error)) {
    throw std::runtime_error(
        "cannot create " + name + ": the folder it would be in, " + parent.string() +
        (std::filesystem::exists(parent, error) ? ", is not a folder" : ", does not exist"));
  }
  // EEXIST is accepted because something else may create the folder between the check above and
  // this call.
  if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
    throw std::runtime_error("cannot create " + name + ": " + std::strerror(errno));
  }
}

} // namespace

Phone::Phone(PhoneOptions options) : options_(std::move(options)) {
  // This throws outside the try block, so a second phone does not run Release and detach the first
  // one.
  if (!Attach()) {
    throw std::logic_error("a phone is already running");
  }
  try {
    Start();
  } catch (...) {
    // A phone that failed to start leaves nothing behind that points to it.
    Release();
    // The destructor does not run for an object whose constructor throws, which is why the catch
    // block cleans up itself.
    throw;
  }
}

void Phone::Start() {
  if (options_.DataFolder.empty()) {
    dataFolder_ = MakeTemporaryFolder();
    ownsDataFolder_ = true;
  } else {
    dataFolder_ = options_.DataFolder;
    MakeDataFolder(dataFolder_);
  }
  if (options_.ManualClock) {
    clock_ = std::make_shared<ManualClock>(options_.StartUnixMicros);
  } else {
    clock_ = std::make_shared<SystemClock>();
  }
  Clock::Install(clock_);
  contacts_ = std::make_unique<SimulatedContacts>(dataFolder_ / SimulatedContacts::FileName);
  // The sink captures this phone, so Release has to clear it before the journal goes away.
  Console::SetSink([this](std::string_view line) { journal_.Add("console", std::string(line)); });
  runLoop_ = std::make_unique<RunLoop>();
  process_ =
      std::make_unique<platform::Process>(dataFolder_, options_.ResourcesFolder, clock_, *runLoop_);
}

Phone::~Phone() { Release(); }

void Phone::Release() {
  // The process ends first, while the clock and the device are still installed. EndProcess does
  // nothing without a process, so this also works after a Start that failed halfway.
  EndProcess(false);
  Console::SetSink({});
  Clock::Install(nullptr);
  Detach();
  if (ownsDataFolder_) {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which matters because the
    // destructor comes through here.
    std::filesystem::remove_all(dataFolder_, ec);
  }
}

// The cast gives null both when no device is attached and when the attached device is not a Phone.
Phone* Phone::Current() { return dynamic_cast<Phone*>(Device::Current()); }

Phone& Phone::RequireCurrent() {
  Phone* phone = Current();
  if (phone == nullptr) {
    throw std::logic_error("no phone is running");
  }
  return *phone;
}

std::shared_ptr<detail::TimerQueue> Phone::Timers() {
  return process_ ? process_->Timers() : nullptr;
}

void Phone::RequireLaunched(const char* step) const {
  if (!launched_) {
    throw std::logic_error(std::string("the app is not running: cannot ") + step);
  }
}

// Checks that the app runs, journals the step, makes the call and then drains the run loop, so
// work that the step posted is done when it returns.
void Phone::LifeCycle(const char* step, const std::function<void()>& call) {
  RequireLaunched(step);
  journal_.Add("lifecycle", step);
  call();
  RunUntilIdle();
}

void Phone::Launch() {
  if (launched_) {
    throw std::logic_error("the app is already running");
  }
  if (!entry_) {
    throw std::logic_error("the phone has no app to launch");
  }
  journal_.Add("lifecycle", "launch");
  std::string name = "zelvor";
  char* argv[] = {name.data(), nullptr};
  entry_(1, argv);
  // Set only once the entry point has returned, so an entry that throws leaves the app not
  // running. It must precede BecomeActive, whose LifeCycle check would otherwise throw.
  launched_ = true;
  RunUntilIdle();
  BecomeActive();
}

void Phone::BecomeActive() {
  LifeCycle("become active", [this] {
    auto app = process_->Application();
    app->SetApplicationState(UIApplicationState::Active);
    app->Delegate()->ApplicationDidBecomeActive(*app);
  });
}

void Phone::ResignActive() {
  LifeCycle("resign active", [this] {
    auto app = process_->Application();
    // The delegate is told before the state changes, so it still sees Active here. The other
    // state-changing steps set the state first.
    app->Delegate()->ApplicationWillResignActive(*app);
    app->SetApplicationState(UIApplicationState::Inactive);
  });
}

void Phone::EnterBackground() {
  LifeCycle("enter background", [this] {
    auto app = process_->Application();
    app->SetApplicationState(UIApplicationState::Background);
    app->Delegate()->ApplicationDidEnterBackground(*app);
  });
}

void Phone::EnterForeground() {
  LifeCycle("enter foreground", [this] {
    auto app = process_->Application();
    // Coming back passes through Inactive; the app is Active only after BecomeActive.
    app->SetApplicationState(UIApplicationState::Inactive);
    app->Delegate()->ApplicationWillEnterForeground(*app);
  });
}

void Phone::GoToBackground() {
  ResignActive();
  EnterBackground();
}

void Phone::ReturnToForeground() {
  EnterForeground();
  BecomeActive();
}

void Phone::Terminate() {
  LifeCycle("terminate", [this] {
    auto app = process_->Application();
    app->Delegate()->ApplicationWillTerminate(*app);
  });
  // Leaves a fresh process behind, so Launch can be called again.
  EndProcess(true);
}

void Phone::Restart() {
  journal_.Add("lifecycle", "restart");
  // The delegate gets no ApplicationWillTerminate, unlike in Terminate. There is no launched check
  // either, so Restart also starts an app that is not running.
  EndProcess(true);
  Launch();
}

void Phone::EndProcess(bool startFresh) {
  if (!process_) {
    return;
  }
  process_->Stop();
  // Whether it was terminated or dropped, an ended app leaves no torch burning.
  torch_->ReleaseForEndedApp();
  launched_ = false;
  telephony_.Reset();
  location_.Reset();
  // The new process is constructed before the assignment destroys the old one, so both exist for a
  // moment.
  if (startFresh) {
    // A fresh process over the same data folder; the old one's objects go with it.
    process_ = std::make_unique<platform::Process>(dataFolder_, options_.ResourcesFolder, clock_,
                                                   *runLoop_);
  } else {
    process_.reset();
  }
}

std::size_t Phone::RunningTimers() {
  return process_ ? process_->Timers()->RunningTimerCount() : 0;
}

void Phone::Advance(std::chrono::microseconds delta) {
  // Reminders fire at their own times, in order among the app's timers.
  const std::int64_t end = clock_->UnixMicros() + std::max<std::int64_t>(delta.count(), 0);
  while (const auto next = notifications_.NextFireDate()) {
    // Rounded up, so the clock is not short of the fire date: 10.0000005 s becomes 10,000,001 µs.
    const auto due = static_cast<std::int64_t>(std::ceil(*next * 1e6));
    if (due > end) {
      break;
    }
    process_->Timers()->AdvanceBy(std::chrono::microseconds(due - clock_->UnixMicros()));
    notifications_.FireDue(*next);
  }
  process_->Timers()->AdvanceBy(std::chrono::microseconds(end - clock_->UnixMicros()));
}

void Phone::RunUntilIdle() { runLoop_->RunUntilIdle(); }

bool Phone::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return runLoop_->RunUntil(done, limit);
}

void Phone::DeliverFix(double latitude, double longitude, double horizontalAccuracy) {
  location_.DeliverFix(latitude, longitude, horizontalAccuracy);
  RunUntilIdle();
}

void Phone::CallEvent(const std::string& state) {
  telephony_.CallEvent(state);
  RunUntilIdle();
}

void Phone::DeliverHeading(double trueHeading) {
  location_.DeliverHeading(trueHeading);
  RunUntilIdle();
}

std::vector<UILocalNotification> Phone::ScheduledNotifications() const {
  return notifications_.Pending(NSDate::Now());
}

void Phone::SetCarrier(std::optional<std::string> name) {
  telephony_.SetCarrier(std::move(name));
  RunUntilIdle();
}

void Phone::SetRadioAccessTechnology(std::optional<std::string> technology) {
  telephony_.SetRadioAccessTechnology(std::move(technology));
  RunUntilIdle();
}

std::vector<std::string> Phone::OpenedUrls() const {
  std::vector<std::string> urls;
  for (const auto& entry : journal_.Entries()) {
    // The list is derived from the journal, in its order. The prefix "opened " is 7 characters
    // long, so "opened tel:1" yields "tel:1".
    if (entry.Category == "url" && entry.Text.starts_with("opened ")) {
      urls.push_back(entry.Text.substr(7));
    }
  }
  return urls;
}

std::vector<std::string> Phone::OpenBackgroundTasks() { return process_->OpenBackgroundTasks(); }

void Phone::ExpireBackgroundTasks() {
  process_->ExpireBackgroundTasks();
  RunUntilIdle();
}

std::vector<std::shared_ptr<UIAlertView>> Phone::VisibleAlerts() { return process_->Alerts(); }

void Phone::TapAlertButton(int buttonIndex) {
  RequireNoSystemPrompt();
  // This copy of the list keeps the alert alive while it is dismissed; the last entry is the
  // topmost alert.
  const auto alerts = process_->Alerts();
  if (alerts.empty()) {
    throw std::out_of_range("no alert is shown");
  }
  alerts.back()->DismissWithClickedButtonIndex(buttonIndex);
  RunUntilIdle();
}

std::vector<std::shared_ptr<ProgressHud>> Phone::VisibleOverlays() {
  return ProgressHud::Visible();
}

void Phone::SetReachabilityFlags(const std::string& target, std::uint32_t flags) {
  // Stored before the watchers are told, so one that reads the flags in response gets the new
  // value. Unlike DeliverFix or SetCarrier, this does not drain the run loop, so a caller that
  // waits for posted work has to do that.
  settings_.ReachabilityFlags[target] = flags;
  journal_.Add("reachability", target + " " + std::to_string(flags));
  SCNetworkReachability::TargetChanged(target);
}

} // namespace platform
