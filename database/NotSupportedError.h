#pragma once

#include <stdexcept>
#include <string>

namespace zelvor::db {

// A type, value or expression that the layer cannot map, bind or translate.
class NotSupportedError : public std::runtime_error {
public:
  explicit NotSupportedError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace zelvor::db
