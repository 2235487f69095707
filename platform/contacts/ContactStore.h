#pragma once

#include "platform/contacts/ABAddressBook.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// The device's address book as the app's books reach it: the owner's answer to the access
// request, the stored people, and the saving of a book's changes.
class ContactStore {
public:
  virtual ABAuthorizationStatus Status() const = 0;
  // The handler runs on a platform thread once the owner answers.
  virtual void Request(ABAddressBook::AccessHandler handler) = 0;
  // Copies of the people, in the book's order.
  virtual std::vector<std::shared_ptr<ABPerson>> People() const = 0;
  virtual bool Contains(ABRecordID id) const = 0;
  // How many more people the store can take: it hands out each record id once, up to the
  // highest.
  virtual std::int64_t RecordsLeft() const = 0;
  // Applies a book's saved changes and gives the added people their record ids. False, with the
  // error, when the store could not be written; nothing changed.
  virtual bool Apply(const std::vector<std::shared_ptr<ABPerson>>& added,
                     const std::vector<ABRecordID>& removed, ABError* error) = 0;
  // Opening a book fails.
  virtual bool CreateFails() const = 0;
  // Removing the person fails.
  virtual bool RemovalFails(ABRecordID id) const = 0;

protected:
  ~ContactStore() = default;
};

} // namespace platform
