#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zelvor::db {

// A failure that the database reports, with its result code.
class DbException : public std::runtime_error {
public:
  DbException(std::int32_t result, const std::string& message)
      : std::runtime_error(message), result_(result) {}

  static DbException Create(std::int32_t result, const std::string& message) {
    return DbException(result, message);
  }

  std::int32_t Result() const { return result_; }

private:
  std::int32_t result_;
};

} // namespace zelvor::db
