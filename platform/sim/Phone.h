#pragma once

#include "platform/Device.h"
#include "platform/PhoneSettings.h"
#include "platform/Process.h"
#include "platform/base/Clock.h"
#include "platform/base/Journal.h"
#include "platform/base/RunLoop.h"
#include "platform/sim/SimulatedContacts.h"
#include "platform/sim/SimulatedLocation.h"
#include "platform/sim/SimulatedNotifications.h"
#include "platform/sim/SimulatedTelephony.h"
#include "platform/sim/SystemPanel.h"
#include "platform/sim/TorchDevice.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class UIAlertView;
class ProgressHud;

struct PhoneOptions {
  // Empty: a fresh temporary folder, removed with the phone.
  std::filesystem::path DataFolder;
  std::filesystem::path ResourcesFolder;
  bool ManualClock = true;
  // Wall-clock time of the manual clock's start: 2026-03-02 08:00:00 UTC.
  std::int64_t StartUnixMicros = 1'772'438'400'000'000;
};

// The simulated phone: the world outside the app. Tests and the runner talk to it; it starts
// and stops the app, moves time, and records every observable effect in its journal. One phone
// exists at a time, and the thread that creates it is the main thread.
class Phone final : public Device {
public:
  using AppEntry = std::function<int(int argc, char** argv)>;

  explicit Phone(PhoneOptions options = {});
  ~Phone();
  Phone(const Phone&) = delete;
  Phone& operator=(const Phone&) = delete;

  // None when no phone exists.
  static Phone* Current();
  // Throws std::logic_error when no phone exists.
  static Phone& RequireCurrent();

  const std::filesystem::path& DataFolder() const override { return dataFolder_; }
  const std::filesystem::path& ResourcesFolder() const { return options_.ResourcesFolder; }
  platform::Journal& Journal() override { return journal_; }
  const std::shared_ptr<Clock>& GetClock() const { return clock_; }
  RunLoop& MainRunLoop() override { return *runLoop_; }
  platform::Process& Process() override { return *process_; }
  // None only while the phone shuts down.
  platform::Process* CurrentProcess() override { return process_.get(); }
  std::shared_ptr<detail::TimerQueue> Timers() override;
  PhoneSettings& Settings() { return settings_; }
  const PhoneSettings& Settings() const override { return settings_; }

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
  // The app's timers that run now (none when the app is not running).
  std::size_t RunningTimers();
  void RunUntilIdle();
  // Waits in real time for work of a real peer (a web reply) that ends in done().
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(20));

  // The world around the app: the address book, location, the call network.
  SimulatedContacts& Contacts() override { return *contacts_; }
  SimulatedLocation& Location() override { return location_; }
  SimulatedTelephony& Telephony() override { return telephony_; }
  void DeliverFix(double latitude, double longitude, double horizontalAccuracy);
  // "dialing", "incoming", "connected" or "disconnected"; delivered on a telephony thread.
  void CallEvent(const std::string& state);
  // The cellular provider (none: a provider without a name) and the radio in use (none: flight
  // mode); the app's network informations hear of it on a telephony thread.
  void SetCarrier(std::optional<std::string> name);
  void SetRadioAccessTechnology(std::optional<std::string> technology);
  // A compass heading in degrees from true north; delivered on the main thread.
  void DeliverHeading(double trueHeading);
  // The app's local notifications that have not fired yet, oldest first.
  SimulatedNotifications& Notifications() override { return notifications_; }
  std::vector<UILocalNotification> ScheduledNotifications() const;
  // Every URL the app opened, oldest first.
  std::vector<std::string> OpenedUrls() const;
  // Names of the app's background tasks that were begun and not ended.
  std::vector<std::string> OpenBackgroundTasks();
  // The system runs out of background time: every open task's expiration handler runs.
  void ExpireBackgroundTasks();

  // The screen.
  std::shared_ptr<class UIWindow> Window();
  // The screen on top: the root screen or the one presented over it.
  std::shared_ptr<class UIViewController> TopViewController();
  // A view on screen by its identifier (the outlet's name), the frontmost when several share
  // it; none when there is no such view or it is hidden.
  std::shared_ptr<class UIView> FindView(const std::string& identifier);
  // A view on screen with the name the owner knows it by: its identifier when no other view on
  // screen has the same, else prefixed with the table row it lies in ("row3.btnButton"), and
  // where that is still shared, followed by its place among those in screen order
  // ("btnButton.2"). Views without an identifier are known by their kind ("label").
  struct NamedView {
    std::string Name;
    // "label", "button", "image", "field", "text", "switch", "segmented", "spinner", "row",
    // "table" or "view".
    std::string Kind;
    std::shared_ptr<class UIView> View;
  };
  // Every view that can be seen, in screen order (back to front); views without an identifier
  // only when they show something. A presented screen hides the screens below it.
  std::vector<NamedView> NamedViews();
  // The view of the name; none when nothing on screen has it. Throws std::invalid_argument,
  // listing the names to use, for a name that several views share.
  std::shared_ptr<class UIView> ViewNamed(const std::string& name);
  // Why a finger cannot reach the view (it lies off the screen, or outside a scroll view's
  // part that shows, with the scroll that brings it in); empty when it can.
  std::string OutOfReach(const class UIView& view);
  // Throws std::invalid_argument, naming the view and why, when a finger cannot reach it.
  void RequireReach(const class UIView& view, const std::string& name);
  // The error for a name that no view of the kind on screen has, with the nearest name one has.
  std::invalid_argument NoView(const std::string& kind, const std::string& name);
  // Touches the view of the name where a finger would: at the middle of the part of it that
  // can be touched, so the frontmost view there that takes touches gets it. A control gets
  // touch down, then touch up inside (a text field also becomes the first responder); any other
  // view passes the tap to the nearest view, itself or above, with tap recognisers, or selects
  // the table row it lies in. Throws std::invalid_argument when the view is not on screen or
  // out of reach, the name is shared, nothing there takes touches, or an alert, a progress
  // overlay or a view that takes no touches covers it.
  void Tap(const std::string& name);
  // Touches the point of the screen (in points from the top left corner). Throws as Tap does.
  void TapAt(double x, double y);
  // Touches a segment of a segmented control. Throws as Tap does, and std::out_of_range for a
  // segment it does not have.
  void TapSegment(const std::string& name, int segment);
  // Drags a table or other scroll view by the points given (positive brings what lies below
  // into view), no further than its content's ends. Throws as Tap does, and
  // std::invalid_argument for a view that does not scroll.
  void Scroll(const std::string& name, double points);
  // Types into a text field: it becomes the first responder and its text is replaced. Throws
  // as Tap does.
  void Type(const std::string& name, const std::string& text);
  // The user closes the screen presented on top (a swipe down). Throws std::invalid_argument
  // when no screen is presented or something covers the screen.
  void DismissPresentedScreen();
  // The back button of the navigation bar: the screen on top of a navigation stack goes. Throws
  // std::invalid_argument when there is none to go back from, or something covers the screen.
  void TapBackButton();
  std::vector<std::shared_ptr<UIAlertView>> VisibleAlerts();
  // What the system lays over the app, bottom first: the app's alerts, then the permission
  // prompts the owner has not answered, each with its place on the screen.
  std::vector<SystemPanel> Panels();
  // Taps a button of the topmost alert. Throws std::out_of_range when there is none, and
  // std::invalid_argument while a permission prompt of the system lies over it.
  void TapAlertButton(int buttonIndex);
  // Progress overlays on screen, oldest first.
  std::vector<std::shared_ptr<ProgressHud>> VisibleOverlays();

  // The torch hardware: its state and the calls the app made on it.
  TorchDevice& Torch() { return *torch_; }
  std::shared_ptr<TorchHardware> SharedTorch() override { return torch_; }
  // Changes what reachability reports for a target and tells the objects that watch it.
  void SetReachabilityFlags(const std::string& target, std::uint32_t flags);

  // Throws std::invalid_argument when something lies over the target (none: over the whole
  // screen) and takes its touches: a permission prompt of the system, an alert of the app, or a
  // progress overlay over the target.
  void RequireTouchable(const class UIView* target);

private:
  void RequireLaunched(const char* step) const;
  // Throws std::invalid_argument while a permission prompt of the system is on screen.
  void RequireNoSystemPrompt();
  // The view whose subtree can be seen and touched: the presented screen's, or the window.
  std::shared_ptr<class UIView> ScreenRoot();
  // The view a finger on the named view touches; throws, saying why, when no finger reaches it.
  std::shared_ptr<class UIView> HitFor(class UIView& view, const std::string& name);
  // Gives the touch to the view that a hit test found; what names it in the journal.
  void Deliver(const std::shared_ptr<class UIView>& view, const std::string& what);
  void LifeCycle(const char* step, const std::function<void()>& call);
  void EndProcess(bool startFresh);
  void Start();
  // Undoes what Start did: the process, the console and clock hooks, the owned folder.
  void Release();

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
  SimulatedNotifications notifications_;
  std::shared_ptr<TorchDevice> torch_ = std::make_shared<TorchDevice>();
};

} // namespace platform
