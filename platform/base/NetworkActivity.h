#pragma once

#include <string_view>

namespace platform {

// What the system learns of the app's own network traffic. The app's HTTP client reports each
// exchange it ends here, with the address already stripped of its query.
class NetworkActivity {
public:
  // Status 0: no reply came. Safe from any thread.
  static void ExchangeEnded(std::string_view method, std::string_view address, long status);
};

} // namespace platform
