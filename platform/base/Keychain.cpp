#include "platform/base/Keychain.h"

#include "platform/Phone.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Console.h"
#include "platform/base/Journal.h"
#include "platform/base/JsonText.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace platform {

Keychain::Keychain(std::filesystem::path file) : file_(std::move(file)) {
  const auto content = AtomicFile::Read(file_);
  if (!content) {
    return;
  }
  try {
    const auto json = JsonText::Parse(*content);
    if (!json.is_object()) {
      throw std::runtime_error("not an object");
    }
    for (const auto& [account, secret] : json.items()) {
      if (secret.is_string()) {
        items_.emplace(account, secret.get<std::string>());
      }
    }
  } catch (...) {
    Console::WriteLine("keychain file is damaged; starting empty");
  }
}

std::shared_ptr<Keychain> Keychain::Default() {
  return Phone::RequireCurrent().Process().Keychain();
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
  Journal::Write("keychain", "stored " + std::string(account));
  return Save();
}

bool Keychain::DeleteItem(std::string_view account) {
  std::lock_guard lock(mutex_);
  const auto it = items_.find(account);
  if (it == items_.end()) {
    return false;
  }
  items_.erase(it);
  Journal::Write("keychain", "deleted " + std::string(account));
  return Save();
}

bool Keychain::Save() {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [account, secret] : items_) {
    json[account] = secret;
  }
  return AtomicFile::Write(file_, JsonText::Dump(json),
                           std::filesystem::perms::owner_read |
                               std::filesystem::perms::owner_write);
}

} // namespace platform
