#pragma once

#include <stdexcept>

namespace zelvor::core {

// A request that failed: no connection, a time-out, a URL that cannot be used, or a status that
// is not a success. Its message names the cause, never the URL.
class WebError : public std::runtime_error {
public:
  explicit WebError(const std::string& message, long status = 0)
      : std::runtime_error(message), status_(status) {}
  // The HTTP status when the server answered, 0 when it did not.
  long Status() const { return status_; }

private:
  long status_;
};

} // namespace zelvor::core
