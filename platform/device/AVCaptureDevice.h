#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class TorchHardware;

enum class AVCaptureTorchMode { Off = 0, On = 1, Auto = 2 };

inline constexpr std::string_view AVMediaTypeVideo = "vide";
inline constexpr float AVCaptureMaxAvailableTorchLevel = 1.0f;

// A capture device of the simulated phone; only the rear camera's torch is simulated. Changing
// the torch needs the configuration lock, as on the phone: without it, or on a device without
// a torch, the setters throw std::logic_error.
class AVCaptureDevice {
public:
  explicit AVCaptureDevice(std::shared_ptr<TorchHardware> torch);

  // None when the phone has no camera for the media type (only video has one).
  static std::shared_ptr<AVCaptureDevice> DefaultDeviceWithMediaType(std::string_view mediaType);

  bool HasTorch() const;
  bool IsTorchModeSupported(AVCaptureTorchMode mode) const;

  // False, with the reason in error, when the device refuses the lock.
  bool LockForConfiguration(std::string* error = nullptr);
  void UnlockForConfiguration();
  // Turns the torch on at a level above 0.0 up to 1.0; another level gives false and error.
  bool SetTorchModeOnWithLevel(float level, std::string* error = nullptr);
  void SetTorchMode(AVCaptureTorchMode mode);
  AVCaptureTorchMode TorchMode() const;
  float TorchLevel() const;

private:
  void RequireTorchConfiguration(const char* what) const;

  std::shared_ptr<TorchHardware> torch_;
};

} // namespace platform
