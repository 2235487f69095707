// The next launch after a call that did not end: the call road's pending record and the address
// book, both as an earlier run, the owner's edits since (or anyone with access to the data
// folder) left them, read afresh, and the call completed over them. The input is the record, a
// line "--- book ---", and the book.
#include "callroad/CallRoad.h"
#include "files/StoredFile.h"
#include "platform/contacts/ABAddressBook.h"
#include "platform/sim/Phone.h"
#include "platform/sim/SimulatedContacts.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/targets/Loaders.h"

#include <algorithm>

namespace {

constexpr std::string_view Separator = "\n--- book ---\n";
constexpr const char* RecordName = "call-contacts.json";
constexpr const char* Label = "My position";

using People = std::vector<std::shared_ptr<platform::ABPerson>>;

bool Holds(const People& people, platform::ABRecordID id) {
  return std::any_of(people.begin(), people.end(),
                     [id](const auto& person) { return person->RecordID() == id; });
}

// Takes one person of that content out of the list: each person accounts for one copy.
bool Take(People& people, const platform::ABPerson& copy) {
  const auto same = std::find_if(people.begin(), people.end(),
                                 [&](const auto& person) { return person->SameContent(copy); });
  if (same == people.end()) {
    return false;
  }
  people.erase(same);
  return true;
}

} // namespace

ZELVOR_FUZZ_TARGET(CallRecovery) {
  const auto split = input.find(Separator);
  const std::string_view record = input.substr(0, split);
  const std::string_view book =
      split == std::string_view::npos ? std::string_view() : input.substr(split + Separator.size());
  const auto recordFile = zelvor::test::FileWith(record, RecordName);
  const auto folder = recordFile.parent_path();
  const auto bookFile = zelvor::test::FileWith(book, platform::SimulatedContacts::FileName);

  platform::PhoneOptions options;
  options.DataFolder = folder;
  platform::Phone phone(options);
  phone.Contacts().SetStatus(platform::kABAuthorizationStatusAuthorized);
  zelvor::CallRoad road(recordFile, Label);
  road.Load();
  const People copies = road.Pending().SavedContacts;
  const auto saving = road.Pending().InProgress;
  const bool leftSomething = road.IsPending();
  const People before = phone.Contacts().People();
  road.Recover(platform::ABAddressBook::Create(nullptr));

  // What the next launch finds.
  People after = platform::SimulatedContacts(bookFile).People();
  People pending;
  if (const auto text = zelvor::files::StoredFile::Read(recordFile);
      text.Status == zelvor::files::StoredFile::State::Read) {
    if (const auto left = zelvor::ContactSubstitution::Parse(text.Text)) {
      pending = left->SavedContacts;
    }
  }
  // Every person the record holds to bring back is in the book or still pending. Only the
  // people of a displacing save that never happened may be left out, as the book shows: the save
  // takes all of them out at once, so none of them ever left it when one is still there under
  // its id, in the book the save was made on. A book set aside and started afresh, or any book
  // whose witness is gone, vouches for no id.
  const auto from = saving && saving->What == zelvor::ContactSubstitution::Saving::Kind::Displacing
                        ? std::optional<std::size_t>(saving->From)
                        : std::nullopt;
  const bool vouched =
      saving && saving->Stays && std::any_of(before.begin(), before.end(), [&](const auto& person) {
        return person->RecordID() == saving->Stays->Id &&
               person->Value(platform::ABPropertyID::FirstName) == saving->Stays->FirstName &&
               person->Value(platform::ABPropertyID::LastName) == saving->Stays->LastName;
      });
  const bool neverLeft =
      from && vouched &&
      std::any_of(copies.begin() + static_cast<std::ptrdiff_t>(*from), copies.end(),
                  [&](const auto& copy) { return Holds(before, copy->RecordID()); });
  for (std::size_t i = 0; i < copies.size(); ++i) {
    if (road.IsPositionContact(*copies[i]) || (neverLeft && i >= *from)) {
      continue;
    }
    if (!Take(after, *copies[i]) && !Take(pending, *copies[i])) {
      __builtin_trap();
    }
  }
  // Once what an earlier run left is done, none of the road's own people is left in the book.
  if (leftSomething && !road.IsPending()) {
    const auto people = phone.Contacts().People();
    if (std::any_of(people.begin(), people.end(),
                    [&](const auto& person) { return road.IsPositionContact(*person); })) {
      __builtin_trap();
    }
  }
}
