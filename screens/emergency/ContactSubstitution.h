#pragma once

#include "platform/contacts/ABPerson.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace zelvor {

// The contact substitution of a call that has not ended yet: the temporary position person by
// its record id, and copies of the people it displaced. It is kept in the app's own folder as
// it changes, so that a run that ends during the call can complete it at the next launch.
class ContactSubstitution {
public:
  explicit ContactSubstitution(std::filesystem::path file) : file_(std::move(file)) {}

  // What an earlier run left; a damaged file is reported once and counts as nothing pending.
  void Load();
  // Writes the state, or removes the file when nothing is pending. False when that failed.
  bool Save() const;
  bool IsPending() const { return TemporaryPersonId.has_value() || !SavedContacts.empty(); }
  const std::filesystem::path& File() const { return file_; }

  std::optional<platform::ABRecordID> TemporaryPersonId;
  std::vector<std::shared_ptr<platform::ABPerson>> SavedContacts;

private:
  std::filesystem::path file_;
};

} // namespace zelvor
