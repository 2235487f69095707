/*
 * Collects additions and removals in two pending lists and hands both to the device's contact
 * store in one Apply when saved. Reading the people overlays the pending lists on the store's
 * people, so the app sees its own changes before Save. Reads and changes of people first check
 * access, which is asked of the store each time and not remembered.
 */
#include "platform/contacts/ABAddressBook.h"

#include "platform/Device.h"
#include "platform/contacts/ContactStore.h"

#include <algorithm>

namespace platform {
namespace {

constexpr const char* NoAccessError = "the app has no access to the address book";
constexpr const char* OpenError = "the address book could not be opened";
constexpr const char* RemoveError = "the person could not be removed";
constexpr const char* NotInBookError = "the person is not in the address book";

ContactStore& World() { return Device::RequireCurrent().Contacts(); }

// Returns false so that a caller can report and leave in one statement; a null error is allowed.
bool Fail(ABError* error, const char* message) {
  if (error != nullptr) {
    *error = message;
  }
  return false;
}

bool HasAccess() { return World().Status() == kABAuthorizationStatusAuthorized; }

} // namespace

std::shared_ptr<ABAddressBook> ABAddressBook::Create(ABError* error) {
  if (World().CreateFails()) {
    Fail(error, OpenError);
    return nullptr;
  }
  return std::make_shared<ABAddressBook>();
}

ABAuthorizationStatus ABAddressBook::GetAuthorizationStatus() { return World().Status(); }

void ABAddressBook::RequestAccess(AccessHandler handler) { World().Request(std::move(handler)); }

std::vector<std::shared_ptr<ABPerson>> ABAddressBook::CopyArrayOfAllPeople() const {
  if (!HasAccess()) {
    return {};
  }
  auto people = World().People();
  std::erase_if(people, [this](const auto& person) {
    return std::find(removed_.begin(), removed_.end(), person->RecordID()) != removed_.end();
  });
  // These are the very objects passed to AddRecord, so later edits to them show here and go into
  // the save.
  people.insert(people.end(), added_.begin(), added_.end());
  return people;
}

bool ABAddressBook::AddRecord(const std::shared_ptr<ABPerson>& person, ABError* error) {
  if (!HasAccess()) {
    return Fail(error, NoAccessError);
  }
  // Compared by pointer: adding the same object twice keeps one, while two objects with equal
  // content are both added.
  if (std::find(added_.begin(), added_.end(), person) == added_.end()) {
    added_.push_back(person);
  }
  return true;
}

bool ABAddressBook::RemoveRecord(const std::shared_ptr<ABPerson>& person, ABError* error) {
  if (!HasAccess()) {
    return Fail(error, NoAccessError);
  }
  // Taking back an unsaved addition leaves nothing for the store to do. It comes before the id
  // checks because such a person has no valid record id yet.
  if (const auto added = std::find(added_.begin(), added_.end(), person); added != added_.end()) {
    added_.erase(added);
    return true;
  }
  const ABRecordID id = person->RecordID();
  if (World().RemovalFails(id)) {
    return Fail(error, RemoveError);
  }
  // A person whose removal is already pending counts as gone, so an id enters the list once.
  if (!World().Contains(id) || std::find(removed_.begin(), removed_.end(), id) != removed_.end()) {
    return Fail(error, NotInBookError);
  }
  removed_.push_back(id);
  return true;
}

bool ABAddressBook::Save(ABError* error) {
  if (!HasAccess()) {
    return Fail(error, NoAccessError);
  }
  // On failure both lists stay as they were, so the caller can save again or Revert.
  if (!World().Apply(added_, removed_, error)) {
    return false;
  }
  added_.clear();
  removed_.clear();
  return true;
}

std::size_t ABAddressBook::RecordsLeft() const {
  if (!HasAccess()) {
    return 0;
  }
  // Signed, because more people may be pending than ids are left: 3 left with 5 pending gives -2,
  // reported as 0, where unsigned arithmetic would wrap to a huge number.
  const std::int64_t left = World().RecordsLeft() - static_cast<std::int64_t>(added_.size());
  return left > 0 ? static_cast<std::size_t>(left) : 0;
}

void ABAddressBook::Revert() {
  added_.clear();
  removed_.clear();
}

} // namespace platform
