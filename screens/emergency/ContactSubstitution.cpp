#include "screens/emergency/ContactSubstitution.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Console.h"

#include <nlohmann/json.hpp>
#include <system_error>

namespace zelvor {
namespace {
constexpr const char* TemporaryKey = "temporaryPersonId";
constexpr const char* SavedKey = "savedContacts";
constexpr const char* DamagedLine = "Call road: the pending substitution file is damaged";
// Owner only: the file holds copies of the owner's contacts.
constexpr auto FileMode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
} // namespace

void ContactSubstitution::Load() {
  TemporaryPersonId.reset();
  SavedContacts.clear();
  const auto content = platform::AtomicFile::Read(file_);
  if (!content) {
    return;
  }
  try {
    const auto json = nlohmann::json::parse(*content);
    if (json.contains(TemporaryKey) && !json.at(TemporaryKey).is_null()) {
      TemporaryPersonId = json.at(TemporaryKey).get<platform::ABRecordID>();
    }
    for (const auto& person : json.at(SavedKey)) {
      SavedContacts.push_back(platform::ABPerson::FromJson(person));
    }
  } catch (const nlohmann::json::exception&) {
    TemporaryPersonId.reset();
    SavedContacts.clear();
    platform::Console::WriteLine(DamagedLine);
  }
}

bool ContactSubstitution::Save() const {
  if (!IsPending()) {
    std::error_code error;
    std::filesystem::remove(file_, error);
    return !error;
  }
  nlohmann::json json = {{TemporaryKey, nullptr}, {SavedKey, nlohmann::json::array()}};
  if (TemporaryPersonId) {
    json[TemporaryKey] = *TemporaryPersonId;
  }
  for (const auto& person : SavedContacts) {
    json[SavedKey].push_back(person->ToJson());
  }
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  return platform::AtomicFile::Write(file_, json.dump(), FileMode);
}

} // namespace zelvor
