#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The app bundle: the string table and the information list from the resources folder.
class NSBundle {
public:
  static constexpr const char* StringTableFile = "strings.json";
  static constexpr const char* InfoListFile = "Info.json";

  explicit NSBundle(std::filesystem::path resourcesFolder);

  static std::shared_ptr<NSBundle> MainBundle();

  // The text under the key; a key the table lacks reads as the key itself.
  std::string LocalizedString(std::string_view key) const;
  // A value of the information list, as text; none when the list lacks it.
  std::optional<std::string> InfoValue(std::string_view key) const;
  const std::filesystem::path& ResourcePath() const { return folder_; }

private:
  std::filesystem::path folder_;
  std::map<std::string, std::string, std::less<>> strings_;
  std::map<std::string, std::string, std::less<>> info_;
};

// A localised text of the main bundle, looked up now.
std::string LocalizedString(std::string_view key);

} // namespace platform
