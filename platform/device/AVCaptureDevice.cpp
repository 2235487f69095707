/*
 * Gives an app access to the simulated phone's rear torch. Camera and torch presence come from the
 * current device's settings, read again at each call, while the lock, on state and level live in
 * the TorchHardware object. A caller locks the configuration, sets the torch and then unlocks.
 */
#include "platform/device/AVCaptureDevice.h"

#include "platform/Device.h"
#include "platform/PhoneSettings.h"
#include "platform/device/TorchHardware.h"

#include <stdexcept>

namespace platform {

AVCaptureDevice::AVCaptureDevice(std::shared_ptr<TorchHardware> torch) : torch_(std::move(torch)) {}

std::shared_ptr<AVCaptureDevice>
AVCaptureDevice::DefaultDeviceWithMediaType(std::string_view mediaType) {
  Device* device = Device::Current();
  if (device == nullptr || mediaType != AVMediaTypeVideo || !device->Settings().HasCamera) {
    return nullptr;
  }
  return std::make_shared<AVCaptureDevice>(device->SharedTorch());
}

bool AVCaptureDevice::HasTorch() const {
  Device* device = Device::Current();
  return device != nullptr && device->Settings().HasTorch;
}

bool AVCaptureDevice::IsTorchModeSupported(AVCaptureTorchMode mode) const {
  return HasTorch() && (mode == AVCaptureTorchMode::Off || mode == AVCaptureTorchMode::On ||
                        mode == AVCaptureTorchMode::Auto);
}

bool AVCaptureDevice::LockForConfiguration(std::string* error) {
  Device* device = Device::Current();
  // Without a current device the lock counts as refused, just as when the settings refuse it.
  const bool refused = device == nullptr || device->Settings().TorchLockRefused;
  if (!torch_->Lock(refused)) {
    if (error != nullptr) {
      *error = "the camera is in use by another application";
    }
    return false;
  }
  return true;
}

void AVCaptureDevice::UnlockForConfiguration() { torch_->Unlock(); }

// Guards both setters. A missing torch is reported before a missing lock, and either one throws,
// unlike a bad level, which only returns false.
void AVCaptureDevice::RequireTorchConfiguration(const char* what) const {
  if (!HasTorch()) {
    throw std::logic_error(std::string(what) + ": the device has no torch");
  }
  if (!torch_->IsLocked()) {
    throw std::logic_error(std::string(what) + ": the configuration is not locked");
  }
}

bool AVCaptureDevice::SetTorchModeOnWithLevel(float level, std::string* error) {
  RequireTorchConfiguration("SetTorchModeOnWithLevel");
  // Written as a negated range so that NaN is refused too. Level 0.0 fails, while 1.0 is accepted.
  if (!(level > 0.0f && level <= AVCaptureMaxAvailableTorchLevel)) {
    if (error != nullptr) {
      *error = "torch level out of range";
    }
    return false;
  }
  torch_->SetOnWithLevel(level);
  return true;
}

void AVCaptureDevice::SetTorchMode(AVCaptureTorchMode mode) {
  RequireTorchConfiguration("SetTorchMode");
  // The hardware knows only on and off, so Auto switches the torch on and TorchMode() then reports
  // On.
  torch_->SetMode(mode != AVCaptureTorchMode::Off);
}

AVCaptureTorchMode AVCaptureDevice::TorchMode() const {
  return torch_->IsOn() ? AVCaptureTorchMode::On : AVCaptureTorchMode::Off;
}

float AVCaptureDevice::TorchLevel() const { return torch_->IsOn() ? torch_->Level() : 0.0f; }

} // namespace platform
