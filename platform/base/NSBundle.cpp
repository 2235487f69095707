/*
 * Reads the bundle's two JSON tables into maps when an NSBundle is made; lookups then use those
 * maps and never touch the disk. ReadTable reads the file each time but takes the parsed table
 * from a cache shared by the whole process when the text is unchanged. A missing or damaged file
 * does not stop the app: damage is named on the console and lookups find no entry.
 */
#include "platform/base/NSBundle.h"

#include "platform/Device.h"
#include "platform/Process.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Console.h"
#include "platform/base/JsonText.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace platform {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// Every phone of a process reads the same bundle: a table is parsed once per content.
std::optional<Table> CachedTable(const std::filesystem::path& path, const std::string& content,
                                 const Table* parsed = nullptr) {
  // One function both stores and looks up, so that the one mutex covers every use of the cache.
  // With parsed given it stores and returns none; without it, it returns a copy of the table.
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::pair<std::string, Table>> cache;
  std::lock_guard lock(mutex);
  if (parsed != nullptr) {
    cache.insert_or_assign(path, std::make_pair(content, *parsed));
    return std::nullopt;
  }
  const auto found = cache.find(path);
  // The full text is compared, not a file time, so a file changed at the same path is parsed again
  // and its entry replaced.
  if (found == cache.end() || found->second.first != content) {
    return std::nullopt;
  }
  return found->second.second;
}

Table ReadTable(const std::filesystem::path& path) {
  Table table;
  const auto content = AtomicFile::Read(path);
  if (content.Status == AtomicFile::State::Missing) {
    return table;
  }
  try {
    if (content.Status == AtomicFile::State::Damaged) {
      // Thrown only to reach the catch below, so that an unreadable file is reported like a
      // malformed one.
      throw std::runtime_error(content.Reason);
    }
    if (auto cached = CachedTable(path, content.Text)) {
      return std::move(*cached);
    }
    const auto json = JsonText::Parse(content.Text);
    for (const auto& [key, value] : json.items()) {
      // Values that are not text are kept as their JSON text: true becomes "true" and 3 becomes
      // "3".
      table.emplace(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    CachedTable(path, content.Text, &table);
  } catch (...) {
    Console::WriteLine("bundle file is damaged: " + path.filename().string());
  }
  return table;
}

} // namespace

// folder_ must stay declared before the two tables, since members are initialised in declaration
// order and both tables read from it.
NSBundle::NSBundle(std::filesystem::path resourcesFolder)
    : folder_(std::move(resourcesFolder)), strings_(ReadTable(folder_ / StringTableFile)),
      info_(ReadTable(folder_ / InfoListFile)) {}

std::shared_ptr<NSBundle> NSBundle::MainBundle() {
  return Device::RequireCurrent().Process().MainBundle();
}

std::string NSBundle::LocalizedString(std::string_view key) const {
  const auto it = strings_.find(key);
  return it != strings_.end() ? it->second : std::string(key);
}

std::optional<std::string> NSBundle::InfoValue(std::string_view key) const {
  const auto it = info_.find(key);
  if (it == info_.end()) {
    return std::nullopt;
  }
  return it->second;
}

std::string LocalizedString(std::string_view key) {
  return NSBundle::MainBundle()->LocalizedString(key);
}

} // namespace platform
