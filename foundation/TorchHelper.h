#pragma once

namespace zelvor {

// The camera torch, switched from the light signal's timer thread.
class TorchHelper {
public:
  // On at the full level, or off. Returns normally in every case: without a camera, without a
  // torch or when the device refuses the configuration lock it does nothing, and it unlocks
  // only a lock it got.
  static void SetTorch(bool on);
};

} // namespace zelvor
