#pragma once

#include <stdexcept>
#include <string>

namespace zelvor::db {

// An operation that the object's present state does not allow.
class InvalidOperationError : public std::logic_error {
public:
  explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

} // namespace zelvor::db
