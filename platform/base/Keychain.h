#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Protected storage for secrets: its own file, readable by the owner only.
class Keychain {
public:
  static constexpr const char* FileName = "keychain.json";

  explicit Keychain(std::filesystem::path file);

  static std::shared_ptr<Keychain> Default();

  std::optional<std::string> GetItem(std::string_view account) const;
  // Updates the item when it exists, else adds it. False when it could not be stored.
  bool SetItem(std::string_view account, std::string_view secret);
  bool DeleteItem(std::string_view account);

private:
  bool Save();

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> items_;
  // A damaged file that could not be moved aside is never written over.
  bool damaged_ = false;
};

} // namespace platform
