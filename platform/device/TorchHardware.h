#pragma once

namespace platform {

// The rear camera's torch as a capture device drives it.
class TorchHardware {
public:
  // Takes the configuration lock; false when it is refused.
  virtual bool Lock(bool refused) = 0;
  virtual void Unlock() = 0;
  virtual bool IsLocked() const = 0;
  virtual void SetOnWithLevel(float level) = 0;
  virtual void SetMode(bool on) = 0;
  virtual bool IsOn() const = 0;
  virtual float Level() const = 0;

protected:
  ~TorchHardware() = default;
};

} // namespace platform
