#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The app's user defaults: typed values by key, kept in memory and written to the data folder's
// defaults file when synchronised. Safe to use from several threads.
class NSUserDefaults {
public:
  explicit NSUserDefaults(std::filesystem::path file);

  static std::shared_ptr<NSUserDefaults> StandardUserDefaults();

  // None when the key is missing or holds no text or number.
  std::optional<std::string> StringForKey(std::string_view key) const;
  // 0, 0.0 or false when the key is missing or holds something else.
  std::int64_t IntegerForKey(std::string_view key) const;
  double DoubleForKey(std::string_view key) const;
  bool BoolForKey(std::string_view key) const;
  bool HasKey(std::string_view key) const;

  void SetString(std::string_view value, std::string_view key);
  void SetInteger(std::int64_t value, std::string_view key);
  void SetDouble(double value, std::string_view key);
  void SetBool(bool value, std::string_view key);
  void RemoveObjectForKey(std::string_view key);

  // Writes the values to storage now; false when the write failed.
  bool Synchronize();
  // Every value, as the defaults file holds it.
  nlohmann::json Snapshot() const;

private:
  void Set(std::string_view key, nlohmann::json value);

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  // Serialises writes so that the file always ends with the newest values.
  std::mutex writeMutex_;
  nlohmann::json values_ = nlohmann::json::object();
  // A damaged file that could not be moved aside is never written over.
  bool damaged_ = false;
};

} // namespace platform
