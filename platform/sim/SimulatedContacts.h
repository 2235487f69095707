#pragma once

#include "platform/contacts/ABAddressBook.h"
#include "platform/contacts/ContactStore.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace platform {

// The device's address book and its owner: the people in the data folder's contacts file, the
// owner's answer to the app's access request, and failures the tests inject.
class SimulatedContacts final : public ContactStore {
public:
  static constexpr const char* FileName = "contacts.json";

  explicit SimulatedContacts(std::filesystem::path file);

  ABAuthorizationStatus Status() const override;
  // The owner's answer: given at once to a pending request, else when the app next asks (or,
  // once asked before, as a change in the system settings).
  void Answer(bool grant);
  // The app asked and the owner has not answered yet.
  bool PromptShown() const;
  void SetStatus(ABAuthorizationStatus status);
  // Called by the book when the app asks; the handler runs on a platform thread.
  void Request(ABAddressBook::AccessHandler handler) override;

  // Copies of the people, in the book's order.
  std::vector<std::shared_ptr<ABPerson>> People() const override;
  // The owner adds a person in the contacts app; returns its record id.
  ABRecordID AddPerson(const ABPerson& person);
  // The owner edits a person in the contacts app (same id, new content) or deletes one; false
  // when there is no such person.
  bool UpdatePerson(const ABPerson& person);
  bool RemovePerson(ABRecordID id);
  bool Contains(ABRecordID id) const override;
  std::int64_t RecordsLeft() const override;
  // Applies an app's saved changes and gives the added people their record ids. False, with
  // the error, when the book could not be written (or a failure was injected); nothing changed.
  bool Apply(const std::vector<std::shared_ptr<ABPerson>>& added,
             const std::vector<ABRecordID>& removed, ABError* error) override;

  // Injected failures.
  void SetCreateFails(bool fails);
  bool CreateFails() const override;
  void FailRemovalOf(ABRecordID id);
  bool RemovalFails(ABRecordID id) const override;
  void FailNextSaves(int count);

private:
  bool Write(const std::vector<std::shared_ptr<ABPerson>>& people, ABRecordID nextId) const;
  void Deliver(ABAddressBook::AccessHandler handler, bool granted);

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<ABPerson>> people_;
  ABRecordID nextId_ = 1;
  ABAuthorizationStatus status_ = kABAuthorizationStatusNotDetermined;
  std::optional<bool> preparedAnswer_;
  std::vector<ABAddressBook::AccessHandler> pending_;
  bool createFails_ = false;
  std::set<ABRecordID> failingRemovals_;
  int failingSaves_ = 0;
  // Each stored person's text in the file, by record id.
  mutable std::unordered_map<ABRecordID, std::string> texts_;
  // A damaged file that could not be moved aside is never written over.
  bool damaged_ = false;
};

} // namespace platform
