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
// displaced, each with the record id it had in the book. It is kept in the app's own folder
// before the book changes, so that a run that ends during the call can complete it at the next
// launch; and it says which save of the book was under way, so that the next launch can tell
// whether that save reached the book and never undoes what the owner did since.
class ContactSubstitution {
public:
  // Damaged: the file is kept aside (or was before). DamagedInPlace: it could be neither
  // copied nor moved aside, and is never written over in this run.
  enum class LoadResult { Nothing, Loaded, Damaged, DamagedInPlace };

  // A save of the book written down before it starts and cleared once it is done.
  struct Saving {
    enum class Kind { Displacing, Restoring };
    Kind What = Kind::Displacing;
    // The highest record id in the book before the save: whoever the save adds gets a higher one.
    platform::ABRecordID Mark = 0;
    // Displacing: the copies from this one on are of the people the save removes.
    std::size_t From = 0;
    // Displacing: the save puts a temporary person in. Restoring: it takes the temporary people
    // out.
    bool Temporary = false;
    // Displacing: someone the save leaves in the book, as the save began. While that person is
    // still there under the same id and name, the book is the one the save was made on and its
    // ids can be trusted; a book started afresh hands the same ids to other people.
    struct Witness {
      platform::ABRecordID Id = 0;
      std::optional<std::string> FirstName;
      std::optional<std::string> LastName;
      friend bool operator==(const Witness&, const Witness&) = default;
    };
    std::optional<Witness> Stays;
    friend bool operator==(const Saving&, const Saving&) = default;
  };

  explicit ContactSubstitution(std::filesystem::path file) : file_(std::move(file)) {}

  // The record in a text, with every part that can be read intact; none when nothing can.
  // damaged, when given, says whether anything was left out. Never throws.
  static std::optional<ContactSubstitution> Parse(std::string_view text,
                                                  bool* damaged = nullptr) noexcept;
  std::string ToText() const;

  // What an earlier run left. A file damaged in any way is kept aside (a ".damaged" suffix,
  // numbered beside one kept before, same folder); what of it could be read is loaded all the
  // same, and the caller writes it over the damaged file.
  LoadResult Load();
  // Writes the state, or removes the file when nothing is pending. False when that failed, or
  // when the file is damaged and was not kept aside.
  bool Save() const;
  bool IsPending() const {
    return TemporaryNames.has_value() || TemporaryPersonId.has_value() || !SavedContacts.empty() ||
           InProgress.has_value();
  }
  const std::filesystem::path& File() const { return file_; }

  // First and last name of the temporary person.
  std::optional<std::array<std::string, 2>> TemporaryNames;
  std::optional<platform::ABRecordID> TemporaryPersonId;
  std::vector<std::shared_ptr<platform::ABPerson>> SavedContacts;
  std::optional<Saving> InProgress;

private:
  std::filesystem::path file_;
  bool sealed_ = false;
};

} // namespace zelvor
