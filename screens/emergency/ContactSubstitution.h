#pragma once

#include "platform/contacts/ABPerson.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvor {

// The contact substitution of a call that has not ended yet: the names the temporary position
// person was given and, once the book has saved it, its record id; and copies of the people it
// displaced. It is kept in the app's own folder before the book changes, so that a run that
// ends during the call can complete it at the next launch.
class ContactSubstitution {
public:
  enum class LoadResult { Nothing, Loaded, Damaged };

  explicit ContactSubstitution(std::filesystem::path file) : file_(std::move(file)) {}

  // The record in a text; none when the text is damaged in any way. Never throws.
  static std::optional<ContactSubstitution> Parse(std::string_view text) noexcept;
  std::string ToText() const;

  // What an earlier run left. A damaged file is moved aside (a ".damaged" suffix, same folder)
  // and counts as nothing pending.
  LoadResult Load();
  // Writes the state, or removes the file when nothing is pending. False when that failed.
  bool Save() const;
  bool IsPending() const {
    return TemporaryNames.has_value() || TemporaryPersonId.has_value() || !SavedContacts.empty();
  }
  const std::filesystem::path& File() const { return file_; }
  std::filesystem::path DamagedFile() const { return file_.string() + ".damaged"; }

  // First and last name of the temporary person.
  std::optional<std::array<std::string, 2>> TemporaryNames;
  std::optional<platform::ABRecordID> TemporaryPersonId;
  std::vector<std::shared_ptr<platform::ABPerson>> SavedContacts;

private:
  std::filesystem::path file_;
};

} // namespace zelvor
