/*
 * Keeps the pending substitution of a call as JSON on disk and reads back as much of it as
 * possible. Save turns the fields into text with ToText and writes it, or deletes the file once
 * nothing is pending; Load reads the file, lets Parse salvage it part by part and takes over the
 * fields. Load comes before the first Save, since only Load notices damage, puts the damaged
 * content aside and, when that fails, sets the seal that makes Save refuse. The saved copies and
 * the save in progress are tied together by From, an index into the copies.
 */
#include "callroad/ContactSubstitution.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/JsonText.h"

#include <nlohmann/json.hpp>
#include <system_error>

namespace zelvor {
namespace {

// These keys and the two kind texts below are the file format: ToText writes them and Parse looks
// them up, so a renamed one makes a record left by an earlier run unreadable in that part.
constexpr const char* TemporaryKey = "temporaryPersonId";
constexpr const char* NamesKey = "temporaryPersonNames";
constexpr const char* SavedKey = "savedContacts";
constexpr const char* SavingKey = "saving";
constexpr const char* WhatKey = "what";
constexpr const char* MarkKey = "mark";
constexpr const char* FromKey = "from";
constexpr const char* TemporaryFlagKey = "temporary";
constexpr const char* WitnessKey = "stays";
constexpr const char* WitnessIdKey = "id";
constexpr const char* FirstNameKey = "first";
constexpr const char* LastNameKey = "last";
constexpr const char* DisplacingText = "displacing";
constexpr const char* RestoringText = "restoring";
// Owner only: the file holds copies of the owner's contacts.
constexpr auto FileMode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// Accepts 0 to kABRecordMaxID. Only JSON exceptions become an empty result; others travel on to
// the catch in Parse.
std::optional<platform::ABRecordID> RecordId(const nlohmann::json& value) {
  try {
    return static_cast<platform::ABRecordID>(
        platform::JsonText::Integer(value, 0, platform::kABRecordMaxID));
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// A missing key and a null both mean no text and leave ok alone. A value of another type clears
// ok, which is never set back to true here, so one flag can gather the outcome of several calls.
std::optional<std::string> OptionalText(const nlohmann::json& json, const char* key, bool& ok) {
  const auto value = json.find(key);
  if (value == json.end() || value->is_null()) {
    return std::nullopt;
  }
  if (!value->is_string()) {
    ok = false;
    return std::nullopt;
  }
  return value->get<std::string>();
}

std::optional<ContactSubstitution::Saving::Witness> ParseWitness(const nlohmann::json& json) {
  if (!json.is_object()) {
    return std::nullopt;
  }
  const auto id = json.find(WitnessIdKey);
  if (id == json.end()) {
    return std::nullopt;
  }
  const auto recordId = RecordId(*id);
  bool ok = recordId.has_value();
  ContactSubstitution::Saving::Witness witness;
  // The 0 is only a filler: without a valid id, ok is already false and the witness is dropped
  // below.
  witness.Id = recordId.value_or(0);
  witness.FirstName = OptionalText(json, FirstNameKey, ok);
  witness.LastName = OptionalText(json, LastNameKey, ok);
  if (!ok) {
    return std::nullopt;
  }
  return witness;
}

std::optional<ContactSubstitution::Saving> ParseSaving(const nlohmann::json& json,
                                                       std::size_t copies) {
  if (!json.is_object()) {
    return std::nullopt;
  }
  const auto what = json.find(WhatKey);
  const auto mark = json.find(MarkKey);
  const auto from = json.find(FromKey);
  const auto temporary = json.find(TemporaryFlagKey);
  // An index has to be a non-negative JSON integer, so -1 and 2.0 are both refused. The mark is
  // only checked for presence here, as RecordId tests its type and range below.
  if (what == json.end() || !what->is_string() || mark == json.end() || from == json.end() ||
      !from->is_number_unsigned() || temporary == json.end() || !temporary->is_boolean()) {
    return std::nullopt;
  }
  ContactSubstitution::Saving saving;
  if (*what == DisplacingText) {
    saving.What = ContactSubstitution::Saving::Kind::Displacing;
  } else if (*what == RestoringText) {
    saving.What = ContactSubstitution::Saving::Kind::Restoring;
  } else {
    return std::nullopt;
  }
  const auto id = RecordId(*mark);
  // From may equal the number of copies, meaning that none of them belongs to this save; anything
  // beyond that points outside the list.
  if (!id || from->get<std::uint64_t>() > copies) {
    return std::nullopt;
  }
  saving.Mark = *id;
  saving.From = static_cast<std::size_t>(from->get<std::uint64_t>());
  saving.Temporary = temporary->get<bool>();
  // A missing or null witness is allowed, but one that cannot be read discards the whole saving.
  // Dropping just the witness would make the saving look as if it had been written without one.
  if (const auto witness = json.find(WitnessKey); witness != json.end() && !witness->is_null()) {
    saving.Stays = ParseWitness(*witness);
    if (!saving.Stays) {
      return std::nullopt;
    }
  }
  return saving;
}

} // namespace

// Each part is read on its own, so that damage to one costs only that one: a copy that cannot
// be read is left out, and the others are still restored.
std::optional<ContactSubstitution> ContactSubstitution::Parse(std::string_view text,
                                                              bool* damaged) noexcept {
  bool lost = false;
  std::optional<ContactSubstitution> result;
  try {
    const auto json = platform::JsonText::Parse(text);
    if (json.is_object()) {
      // The path stays empty because Load takes over the parsed fields one by one and keeps its
      // own file_.
      ContactSubstitution record{std::filesystem::path()};
      if (const auto id = json.find(TemporaryKey); id != json.end() && !id->is_null()) {
        record.TemporaryPersonId = RecordId(*id);
        lost = lost || !record.TemporaryPersonId;
      }
      if (const auto names = json.find(NamesKey); names != json.end() && !names->is_null()) {
        if (names->is_array() && names->size() == 2 && names->at(0).is_string() &&
            names->at(1).is_string()) {
          record.TemporaryNames = {names->at(0).get<std::string>(),
                                   names->at(1).get<std::string>()};
        } else {
          lost = true;
        }
      }
      // The index is needed before the copies are read, to count the unreadable ones in front of
      // it. It is taken unchecked here; ParseSaving compares it with the number of copies
      // afterwards.
      std::size_t from = 0;
      std::size_t lostBeforeFrom = 0;
      const auto saving = json.find(SavingKey);
      if (saving != json.end() && saving->is_object()) {
        if (const auto at = saving->find(FromKey);
            at != saving->end() && at->is_number_unsigned()) {
          from = static_cast<std::size_t>(at->get<std::uint64_t>());
        }
      }
      const auto saved = json.find(SavedKey);
      std::size_t count = 0;
      if (saved != json.end() && saved->is_array()) {
        for (const auto& stored : *saved) {
          if (auto person = platform::ABPerson::FromJson(stored)) {
            record.SavedContacts.push_back(std::move(person));
          } else {
            lost = true;
            // Leaving out a copy shifts the later ones down. With From at 3 and the copy at index
            // 1 unreadable, From has to become 2 to mean the same person; a loss at index 4
            // changes nothing.
            lostBeforeFrom += count < from ? 1 : 0;
          }
          ++count;
        }
      } else {
        // ToText writes this array even when it is empty, so its absence is damage and not a
        // record without copies.
        lost = true;
      }
      if (saving != json.end() && !saving->is_null()) {
        // Checked against the stored entries, unreadable ones included, because From was written
        // for that list. With 5 stored, 1 lost and From at 5, a check against the 4 survivors
        // would wrongly refuse it.
        record.InProgress = ParseSaving(*saving, count);
        if (record.InProgress) {
          // Cannot drop below zero, as at most From entries lie in front of index From.
          record.InProgress->From -= lostBeforeFrom;
        } else {
          lost = true;
        }
      }
      result = std::move(record);
    } else {
      lost = true;
    }
  } catch (...) {
    // Unreadable, too deep, or out of memory on a huge record: damage like any other.
    lost = true;
    result.reset();
  }
  if (damaged != nullptr) {
    *damaged = lost;
  }
  return result;
}

std::string ContactSubstitution::ToText() const {
  // Both keys are written in any case: a null id reads back as none, and Parse reports a missing
  // copies array as damage.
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
  if (InProgress) {
    json[SavingKey] = {
        {WhatKey, InProgress->What == Saving::Kind::Displacing ? DisplacingText : RestoringText},
        {MarkKey, InProgress->Mark},
        {FromKey, InProgress->From},
        {TemporaryFlagKey, InProgress->Temporary}};
    if (const auto& witness = InProgress->Stays) {
      // Null stands for a name the witness does not have, which keeps it apart from an empty name,
      // so a comparison of witnesses after reading still tells the two apart.
      json[SavingKey][WitnessKey] = {
          {WitnessIdKey, witness->Id}, {FirstNameKey, nullptr}, {LastNameKey, nullptr}};
      if (witness->FirstName) {
        json[SavingKey][WitnessKey][FirstNameKey] = *witness->FirstName;
      }
      if (witness->LastName) {
        json[SavingKey][WitnessKey][LastNameKey] = *witness->LastName;
      }
    }
  }
  // A name that is not UTF-8 must not cost the record, and with it the displaced people.
  return platform::JsonText::Dump(json);
}

ContactSubstitution::LoadResult ContactSubstitution::Load() {
  // Everything is reset first, so a missing or unreadable file leaves an empty state and not the
  // remains of an earlier Load.
  sealed_ = false;
  TemporaryNames.reset();
  TemporaryPersonId.reset();
  SavedContacts.clear();
  InProgress.reset();
  const auto content = platform::AtomicFile::Read(file_);
  if (content.Status == platform::AtomicFile::State::Missing) {
    return LoadResult::Nothing;
  }
  // Starts as true so that a file that exists but cannot be read counts as damaged, since Parse
  // does not run for it.
  bool damaged = true;
  if (content.Status == platform::AtomicFile::State::Read) {
    if (auto record = Parse(content.Text, &damaged)) {
      TemporaryNames = std::move(record->TemporaryNames);
      TemporaryPersonId = record->TemporaryPersonId;
      SavedContacts = std::move(record->SavedContacts);
      InProgress = record->InProgress;
    }
  }
  if (!damaged) {
    return LoadResult::Loaded;
  }
  // Kept for the owner: the copies in it may be all that is left of some contacts. A file that
  // could be read stays in place until the caller writes what was read of it over it, so that
  // an app ended before then finds those copies again at the next launch, and finds them kept.
  const bool readable = content.Status == platform::AtomicFile::State::Read;
  const auto aside = platform::AtomicFile::AsideName(
      file_, readable ? std::optional<std::string_view>(content.Text) : std::nullopt);
  std::error_code error;
  // The order matters: a file already under the aside name counts as kept, then a copy is tried,
  // and only then is the file itself moved. An unreadable file can only be moved. After a move,
  // what Parse recovered exists in memory alone until the next Save.
  const bool kept = (readable && std::filesystem::exists(aside, error)) ||
                    (readable && platform::AtomicFile::Write(aside, content.Text, FileMode)) ||
                    platform::AtomicFile::Move(file_, aside);
  sealed_ = !kept;
  return kept ? LoadResult::Damaged : LoadResult::DamagedInPlace;
}

bool ContactSubstitution::Save() const {
  // Stands before the removal as well as the write, so a sealed file is not deleted when nothing
  // is pending either.
  if (sealed_) {
    return false;
  }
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
