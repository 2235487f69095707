#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvor {

// Typed values by key on the standard user defaults; every write is synchronised at once.
// A missing key reads as none, 0, 0.0 or false.
class UserDefaultsStore {
public:
  static void SetString(const std::optional<std::string>& value, std::string_view key);
  static std::optional<std::string> GetString(std::string_view key);
  static void SetInt(int value, std::string_view key);
  // A stored number outside the 32-bit range reads as 0, like any value that is not an int.
  static int GetInt(std::string_view key);
  static void SetDouble(double value, std::string_view key);
  static double GetDouble(std::string_view key);
  static void SetBool(bool value, std::string_view key);
  static bool GetBool(std::string_view key);
};

} // namespace zelvor
