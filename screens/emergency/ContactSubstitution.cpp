/*
 * Turns a pending contact substitution into JSON text and back, and keeps it in one file. Load
 * empties the three fields, reads the file and refills them through Parse; Save writes them
 * through ToText, or removes the file once all three are empty. Parsing is all or nothing: a
 * single bad entry rejects the whole record, and Load then renames the file instead of filling
 * part of the fields.
 */
#include "screens/emergency/ContactSubstitution.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/JsonText.h"

#include <nlohmann/json.hpp>
#include <system_error>

namespace zelvor {
namespace {

constexpr const char* TemporaryKey = "temporaryPersonId";
constexpr const char* NamesKey = "temporaryPersonNames";
constexpr const char* SavedKey = "savedContacts";
// Owner only: the file holds copies of the owner's contacts.
constexpr auto FileMode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

} // namespace

std::optional<ContactSubstitution> ContactSubstitution::Parse(std::string_view text) noexcept {
  try {
    const auto json = platform::JsonText::Parse(text);
    if (!json.is_object()) {
      return std::nullopt;
    }
    // The path stays empty because the text holds none; Load takes only the three data fields from
    // this record.
    ContactSubstitution record{std::filesystem::path()};
    if (const auto id = json.find(TemporaryKey); id != json.end() && !id->is_null()) {
      // The unsigned form is compared as well, because a value above the signed 64-bit range wraps
      // when read as signed: 18446744073709551615 reads as -1.
      if (!id->is_number_integer() || id->get<std::int64_t>() < 0 ||
          (id->is_number_unsigned() && id->get<std::uint64_t>() > platform::kABRecordMaxID) ||
          id->get<std::int64_t>() > platform::kABRecordMaxID) {
        return std::nullopt;
      }
      record.TemporaryPersonId = id->get<platform::ABRecordID>();
    }
    if (const auto names = json.find(NamesKey); names != json.end() && !names->is_null()) {
      if (!names->is_array() || names->size() != 2 || !names->at(0).is_string() ||
          !names->at(1).is_string()) {
        return std::nullopt;
      }
      record.TemporaryNames = {names->at(0).get<std::string>(), names->at(1).get<std::string>()};
    }
    const auto saved = json.find(SavedKey);
    // Unlike the id and the names, the list is required, even if empty; ToText therefore writes it
    // in every case.
    if (saved == json.end() || !saved->is_array()) {
      return std::nullopt;
    }
    for (const auto& stored : *saved) {
      auto person = platform::ABPerson::FromJson(stored);
      if (!person) {
        return std::nullopt;
      }
      record.SavedContacts.push_back(std::move(person));
    }
    return record;
  } catch (...) {
    // Unreadable, too deep, or out of memory on a huge record: damage like any other.
    return std::nullopt;
  }
}

std::string ContactSubstitution::ToText() const {
  nlohmann::json json = {{TemporaryKey, nullptr}, {SavedKey, nlohmann::json::array()}};
  if (TemporaryPersonId) {
    json[TemporaryKey] = *TemporaryPersonId;
  }
  if (TemporaryNames) {
    json[NamesKey] = *TemporaryNames;
  }
  for (const auto& person : SavedContacts) {
    json[SavedKey].push_back(person->ToJson());
  }
  // A name that is not UTF-8 must not cost the record, and with it the displaced people.
  return platform::JsonText::Dump(json);
}

ContactSubstitution::LoadResult ContactSubstitution::Load() {
  // Cleared before the read, so that a missing or damaged file leaves nothing pending from before.
  TemporaryNames.reset();
  TemporaryPersonId.reset();
  SavedContacts.clear();
  const auto content = platform::AtomicFile::Read(file_);
  if (content.Status == platform::AtomicFile::State::Missing) {
    return LoadResult::Nothing;
  }
  // A file that exists but could not be read gives an empty optional and so takes the same way as
  // damaged text.
  if (auto record = content.Status == platform::AtomicFile::State::Read
                        ? Parse(content.Text)
                        : std::optional<ContactSubstitution>()) {
    // Moved field by field: assigning the whole record would replace file_ with the empty path
    // from Parse.
    TemporaryNames = std::move(record->TemporaryNames);
    TemporaryPersonId = record->TemporaryPersonId;
    SavedContacts = std::move(record->SavedContacts);
    return LoadResult::Loaded;
  }
  // Kept for the owner: the copies in it may be all that is left of some contacts.
  std::error_code error;
  std::filesystem::rename(file_, DamagedFile(), error);
  return LoadResult::Damaged;
}

bool ContactSubstitution::Save() const {
  if (!IsPending()) {
    std::error_code error;
    // Removing a file that does not exist sets no error, so saving an empty state twice succeeds
    // both times.
    std::filesystem::remove(file_, error);
    return !error;
  }
  return platform::AtomicFile::Write(file_, ToText(), FileMode);
}

} // namespace zelvor
