// The next launch after a call that did not end: the call road's pending record and the address
// book, both as an earlier run (or anyone with access to the data folder) left them, read
// afresh, and the call completed over them. The input is the record, a line "--- book ---", and
// the book.
#include "platform/Phone.h"
#include "platform/contacts/ABAddressBook.h"
#include "platform/contacts/SimulatedContacts.h"
#include "screens/callroad/CallRoad.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/targets/Loaders.h"

#include <algorithm>

namespace {

constexpr std::string_view Separator = "\n--- book ---\n";
constexpr const char* RecordName = "call-contacts.json";
constexpr const char* Label = "My position";

} // namespace

ZELVOR_FUZZ_TARGET(CallRecovery) {
  const auto split = input.find(Separator);
  const std::string_view record = input.substr(0, split);
  const std::string_view book =
      split == std::string_view::npos ? std::string_view() : input.substr(split + Separator.size());
  const auto recordFile = zelvor::test::FileWith(record, RecordName);
  const auto folder = recordFile.parent_path();
  zelvor::test::FileWith(book, platform::SimulatedContacts::FileName);

  platform::PhoneOptions options;
  options.dataFolder = folder;
  platform::Phone phone(options);
  phone.Contacts().SetStatus(platform::kABAuthorizationStatusAuthorized);
  zelvor::CallRoad road(recordFile, Label);
  road.Load();
  road.Recover(platform::ABAddressBook::Create(nullptr));

  // Once nothing is pending, none of the road's own people is left in the book.
  if (!road.IsPending()) {
    const auto people = phone.Contacts().People();
    if (std::any_of(people.begin(), people.end(),
                    [&](const auto& person) { return road.IsPositionContact(*person); })) {
      __builtin_trap();
    }
  }
}
