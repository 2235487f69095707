#pragma once

#include "platform/Process.h"
#include "platform/base/Clock.h"
#include "platform/base/Journal.h"
#include "platform/base/RunLoop.h"
#include "platform/contacts/SimulatedContacts.h"
#include "platform/location/SimulatedLocation.h"
#include "platform/telephony/SimulatedTelephony.h"
#include "platform/ui/UIDevice.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class UIAlertView;

// What the phone's owner and the device set; survives app restarts.
struct PhoneSettings {
  std::string decimalSeparator = ".";
  std::int64_t utcOffsetSeconds = 0;
  // When set, the zone's offset at a given instant (seconds since 1970), for zones with changes.
  std::function<std::int64_t(std::int64_t unixSeconds)> zoneOffset;
  // The notification types the user allows when the app asks.
  unsigned notificationTypesGranted = 7;
  UIUserInterfaceIdiom idiom = UIUserInterfaceIdiom::Phone;
  std::string systemVersion = "8.1";
  // Opening a URL: refused (a false answer) or failing with this error.
  bool openUrlRefused = false;
  std::string openUrlError;
};

struct PhoneOptions {
  // Empty: a fresh temporary folder, removed with the phone.
  std::filesystem::path dataFolder;
  std::filesystem::path resourcesFolder;
  bool manualClock = true;
  // Wall-clock time of the manual clock's start: 2026-03-02 08:00:00 UTC.
  std::int64_t startUnixMicros = 1'772'438'400'000'000;
};

// The simulated phone: the world outside the app. Tests and the runner talk to it; it starts
// and stops the app, moves time, and records every observable effect in its journal. One phone
// exists at a time, and the thread that creates it is the main thread.
class Phone {
public:
  using AppEntry = std::function<int(int argc, char** argv)>;

  explicit Phone(PhoneOptions options = {});
  ~Phone();
  Phone(const Phone&) = delete;
  Phone& operator=(const Phone&) = delete;

  static Phone* Current();
  // Throws std::logic_error when no phone exists.
  static Phone& RequireCurrent();

  const std::filesystem::path& DataFolder() const { return dataFolder_; }
  const std::filesystem::path& ResourcesFolder() const { return options_.resourcesFolder; }
  platform::Journal& Journal() { return journal_; }
  const std::shared_ptr<Clock>& GetClock() const { return clock_; }
  RunLoop& MainRunLoop() { return *runLoop_; }
  platform::Process& Process() { return *process_; }
  std::shared_ptr<detail::TimerQueue> Timers();
  PhoneSettings& Settings() { return settings_; }

  // The app: its entry point, and the life-cycle steps the user causes.
  void SetAppEntry(AppEntry entry) { entry_ = std::move(entry); }
  bool IsAppRunning() const { return launched_; }
  // Starts the app and makes it active.
  void Launch();
  void BecomeActive();
  void ResignActive();
  void EnterBackground();
  void EnterForeground();
  // The home button: resign, then background. Back to the app: foreground, then active.
  void GoToBackground();
  void ReturnToForeground();
  void Terminate();
  // Drops the app as if it was killed and launches it again over the same data folder.
  void Restart();

  // Time: fires every due timer in order, waiting for each handler.
  void Advance(std::chrono::microseconds delta);
  void RunUntilIdle();
  // Waits in real time for work of a real peer (a web reply) that ends in done().
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(20));

  // The world around the app: the address book, location, the call network.
  SimulatedContacts& Contacts() { return *contacts_; }
  SimulatedLocation& Location() { return location_; }
  SimulatedTelephony& Telephony() { return telephony_; }
  void DeliverFix(double latitude, double longitude, double horizontalAccuracy);
  // "dialing", "incoming", "connected" or "disconnected"; delivered on a telephony thread.
  void CallEvent(const std::string& state);
  // Every URL the app opened, oldest first.
  std::vector<std::string> OpenedUrls() const;
  // Names of the app's background tasks that were begun and not ended.
  std::vector<std::string> OpenBackgroundTasks();
  // The system runs out of background time: every open task's expiration handler runs.
  void ExpireBackgroundTasks();

  // The screen.
  std::vector<std::shared_ptr<UIAlertView>> VisibleAlerts();
  // Taps a button of the topmost alert. Throws std::out_of_range when there is none.
  void TapAlertButton(int buttonIndex);

private:
  void RequireLaunched(const char* step) const;
  void LifeCycle(const char* step, const std::function<void()>& call);
  void EndProcess(bool startFresh);

  PhoneOptions options_;
  std::filesystem::path dataFolder_;
  bool ownsDataFolder_ = false;
  PhoneSettings settings_;
  platform::Journal journal_;
  std::shared_ptr<Clock> clock_;
  std::unique_ptr<RunLoop> runLoop_;
  std::unique_ptr<platform::Process> process_;
  AppEntry entry_;
  bool launched_ = false;
  std::unique_ptr<SimulatedContacts> contacts_;
  SimulatedLocation location_;
  SimulatedTelephony telephony_;
};

} // namespace platform
