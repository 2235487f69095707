/*
 * Holds the one current device in an atomic pointer that Attach sets and Detach clears.
 */
#include "platform/Device.h"

#include <atomic>
#include <stdexcept>

namespace platform {
namespace {

std::atomic<Device*> currentDevice{nullptr};

} // namespace

Device* Device::Current() { return currentDevice.load(); }

Device& Device::RequireCurrent() {
  Device* device = currentDevice.load();
  if (device == nullptr) {
    throw std::logic_error("no phone is running");
  }
  return *device;
}

bool Device::Attach() {
  Device* expected = nullptr;
  // Succeeds just when the pointer is null, so a second Attach of the same device is false too.
  return currentDevice.compare_exchange_strong(expected, this);
}

void Device::Detach() {
  Device* self = this;
  // A device that is not the current one changes nothing here.
  currentDevice.compare_exchange_strong(self, nullptr);
}

} // namespace platform
