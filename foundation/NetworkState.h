#pragma once

namespace zelvor {

// How the device reaches the internet, as the reachability probes answer it.
struct NetworkState {
  static constexpr int Offline = 0;
  static constexpr int Cellular = 1;
  static constexpr int WiFi = 2;
};

} // namespace zelvor
