/*
 * Loads account names and their secrets from a JSON file into a map once, at construction, then
 * answers reads from that map alone. A change to the map is followed by a rewrite of the whole
 * file while the lock is still held, so files are written in the order of the changes. Content
 * that cannot be used is moved aside and the map starts empty.
 */
#include "platform/base/Keychain.h"

#include "platform/Device.h"
#include "platform/Process.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Journal.h"
#include "platform/base/JsonText.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

constexpr const char* JournalTopic = "keychain";
constexpr const char* FileWhat = "keychain file";
constexpr const char* StartingWith = "an empty keychain";

} // namespace

Keychain::Keychain(std::filesystem::path file) : file_(std::move(file)) {
  const auto content = AtomicFile::Read(file_);
  if (content.Status == AtomicFile::State::Missing) {
    AtomicFile::TellKeptAside(file_, JournalTopic, FileWhat, StartingWith);
    return;
  }
  if (content.Status == AtomicFile::State::Read) {
    try {
      // Parse raises on malformed or too deeply nested text. The catch below swallows that, so bad
      // syntax and a wrong shape both end at SetAside.
      const auto json = JsonText::Parse(content.Text);
      // A secret that is not text is damage, not something to drop: the next change of any
      // item would write the file without it.
      if (json.is_object() && std::all_of(json.begin(), json.end(),
                                          [](const auto& secret) { return secret.is_string(); })) {
        for (const auto& [account, secret] : json.items()) {
          items_.emplace(account, secret.get<std::string>());
        }
        return;
      }
    } catch (const nlohmann::json::exception&) {
    }
  }
  // Reached when the file could not be read, parsed or accepted. If moving it aside fails too,
  // damaged_ makes each later Save return false, while items can still be read and changed in
  // memory.
  damaged_ = !AtomicFile::SetAside(file_, JournalTopic, FileWhat, StartingWith);
}

std::shared_ptr<Keychain> Keychain::Default() {
  return Device::RequireCurrent().Process().Keychain();
}

std::optional<std::string> Keychain::GetItem(std::string_view account) const {
  std::lock_guard lock(mutex_);
  const auto it = items_.find(account);
  if (it == items_.end()) {
    return std::nullopt;
  }
  return it->second;
}

bool Keychain::SetItem(std::string_view account, std::string_view secret) {
  std::lock_guard lock(mutex_);
  items_.insert_or_assign(std::string(account), std::string(secret));
  Journal::Write(JournalTopic, "stored " + std::string(account));
  // A failed save does not undo the change: GetItem returns the new secret until the process ends,
  // though the file lacks it.
  return Save();
}

bool Keychain::DeleteItem(std::string_view account) {
  std::lock_guard lock(mutex_);
  const auto it = items_.find(account);
  if (it == items_.end()) {
    // Nothing changed, so the file is not rewritten; false here means there was no such item.
    return false;
  }
  items_.erase(it);
  Journal::Write(JournalTopic, "deleted " + std::string(account));
  return Save();
}

// Callers must already hold mutex_: this walks items_ without locking, and the mutex is not
// recursive.
bool Keychain::Save() {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [account, secret] : items_) {
    json[account] = secret;
  }
  if (damaged_ || !AtomicFile::Write(file_, JsonText::Dump(json),
                                     std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write)) {
    Journal::Write(JournalTopic, "save failed");
    return false;
  }
  return true;
}

} // namespace platform
