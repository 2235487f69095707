#pragma once

#include "platform/device/TorchHardware.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The camera torch of the simulated phone: its state and every call the app made on it, in
// order ("lock", "lock refused", "unlock", "level 1", "mode on", "mode off"). Each change of
// light is written to the journal. Survives app restarts, as hardware does.
class TorchDevice final : public TorchHardware {
public:
  std::vector<std::string> Calls() const;
  void ClearCalls();
  bool IsOn() const override;
  float Level() const override;
  bool IsLocked() const override;

  // For the capture device.
  bool Lock(bool refused) override;
  void Unlock() override;
  void SetOnWithLevel(float level) override;
  void SetMode(bool on) override;
  // The app's process ended: the system takes the camera back and puts a lit torch out.
  void ReleaseForEndedApp();

private:
  void Record(std::string call);
  void Switch(bool on, float level);

  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  bool on_ = false;
  float level_ = 0.0f;
  bool locked_ = false;
};

} // namespace platform
