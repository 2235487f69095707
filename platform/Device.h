#pragma once

#include <filesystem>
#include <memory>

namespace platform {

class CallNetwork;
class ContactStore;
class Journal;
class LocalNotificationStore;
class LocationSource;
class Process;
class RunLoop;
class TorchHardware;
struct PhoneSettings;
namespace detail {
class TimerQueue;
}

// What the framework objects need of the device the app runs on: its journal, main run loop
// and timers, the app's process, the data folder, the owner's settings, and the services and
// hardware around the app. They find it here, never through what provides it. One device runs
// at a time.
class Device {
public:
  // None when no device runs.
  static Device* Current();
  // Throws std::logic_error when no device runs.
  static Device& RequireCurrent();

  virtual const std::filesystem::path& DataFolder() const = 0;
  virtual platform::Journal& Journal() = 0;
  virtual RunLoop& MainRunLoop() = 0;
  // None while the device shuts down.
  virtual std::shared_ptr<detail::TimerQueue> Timers() = 0;
  virtual platform::Process& Process() = 0;
  // None while the device shuts down.
  virtual platform::Process* CurrentProcess() = 0;
  virtual const PhoneSettings& Settings() const = 0;

  virtual ContactStore& Contacts() = 0;
  virtual LocationSource& Location() = 0;
  virtual CallNetwork& Telephony() = 0;
  virtual LocalNotificationStore& Notifications() = 0;
  virtual std::shared_ptr<TorchHardware> SharedTorch() = 0;

protected:
  Device() = default;
  ~Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // Makes this the current device; false while another one runs.
  bool Attach();
  void Detach();
};

} // namespace platform
