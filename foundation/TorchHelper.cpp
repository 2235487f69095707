/*
 * Switches the torch of the default video device: check what it supports, lock it, set level and
 * mode, unlock. A std::exception from either setter is written to the console and goes no further,
 * so the unlock after the try block still runs.
 */
#include "foundation/TorchHelper.h"

#include "platform/base/Console.h"
#include "platform/device/AVCaptureDevice.h"

#include <exception>
#include <string>

namespace zelvor {

void TorchHelper::SetTorch(bool on) {
  using platform::AVCaptureDevice;
  using platform::AVCaptureTorchMode;
  auto device = AVCaptureDevice::DefaultDeviceWithMediaType(platform::AVMediaTypeVideo);
  // Both modes must be supported, even though a call ends in just one of them.
  if (!device || !device->HasTorch() || !device->IsTorchModeSupported(AVCaptureTorchMode::On) ||
      !device->IsTorchModeSupported(AVCaptureTorchMode::Off)) {
    return;
  }
  if (!device->LockForConfiguration()) {
    return;
  }
  try {
    // Off too passes through full level: the mode set next decides what stays.
    device->SetTorchModeOnWithLevel(platform::AVCaptureMaxAvailableTorchLevel);
    device->SetTorchMode(on ? AVCaptureTorchMode::On : AVCaptureTorchMode::Off);
  } catch (const std::exception& error) {
    platform::Console::WriteLine(std::string("torch switch failed: ") + error.what());
  }
  device->UnlockForConfiguration();
}

} // namespace zelvor
