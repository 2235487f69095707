#pragma once

#include "platform/contacts/ABPerson.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum ABAuthorizationStatus {
  kABAuthorizationStatusNotDetermined = 0,
  kABAuthorizationStatusRestricted = 1,
  kABAuthorizationStatusDenied = 2,
  kABAuthorizationStatusAuthorized = 3,
};

using ABError = std::optional<std::string>;

// The app's handle on the device's address book. Changes are kept here until Save, which
// applies them to the book; without access every read is empty and every change fails.
class ABAddressBook {
public:
  using AccessHandler = std::function<void(bool granted, const ABError& error)>;

  // None, with the error filled, when the book cannot be opened.
  static std::shared_ptr<ABAddressBook> Create(ABError* error);
  static ABAuthorizationStatus GetAuthorizationStatus();

  // Asks the user when the status is not determined, else answers at once; the handler runs
  // on another thread.
  void RequestAccess(AccessHandler handler);

  // Copies of every saved person, in the book's order, then the people added and not saved yet.
  std::vector<std::shared_ptr<ABPerson>> CopyArrayOfAllPeople() const;
  // The person keeps the invalid record id until a save gives it one.
  bool AddRecord(const std::shared_ptr<ABPerson>& person, ABError* error);
  bool RemoveRecord(const std::shared_ptr<ABPerson>& person, ABError* error);
  bool Save(ABError* error);
  // Drops the changes not saved yet.
  void Revert();
  bool HasUnsavedChanges() const { return !added_.empty() || !removed_.empty(); }
  // How many more people a save can still add: the book hands out each record id once, up to
  // the highest, and a save that adds more than that is refused whole. None without access.
  std::size_t RecordsLeft() const;

private:
  std::vector<std::shared_ptr<ABPerson>> added_;
  std::vector<ABRecordID> removed_;
};

} // namespace platform
