/*
 * Keeps a simulated phone's address book in one JSON file, together with the owner's answer to the
 * access request. The file is read once at construction; after that the copy in memory is what
 * callers see, and changes to the status or the people rewrite the whole file through Write().
 * Public methods take mutex_ before touching this state. Access requests either get their answer
 * at once or wait in pending_ until Answer() settles them, and handlers are run through a
 * background dispatch.
 */
#include "platform/contacts/SimulatedContacts.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Console.h"
#include "platform/base/Journal.h"
#include "platform/base/JsonText.h"
#include "platform/base/MainQueue.h"

#include <algorithm>

namespace platform {

// A file that cannot be read leaves the members at their defaults, which gives an empty book. A
// missing "status" or "nextId" keeps its default too, whereas a missing "people" throws and ends
// in the catch below.
SimulatedContacts::SimulatedContacts(std::filesystem::path file) : file_(std::move(file)) {
  const auto content = AtomicFile::Read(file_);
  if (!content) {
    return;
  }
  try {
    const auto json = JsonText::Parse(*content);
    if (json.contains("status")) {
      // The clamp keeps the cast inside the range from 0 to kABAuthorizationStatusAuthorized; a
      // stored -5, for example, becomes 0.
      status_ = static_cast<ABAuthorizationStatus>(
          std::clamp<std::int64_t>(JsonText::Integer(json.at("status"), INT32_MIN, INT32_MAX), 0,
                                   static_cast<int>(kABAuthorizationStatusAuthorized)));
    }
    if (json.contains("nextId")) {
      nextId_ = static_cast<ABRecordID>(JsonText::Integer(json.at("nextId"), 1, MaxRecordId));
    }
    for (const auto& person : json.at("people")) {
      people_.push_back(ABPerson::FromJson(person));
      // Keeps the counter above the ids already in use: with a stored nextId of 5 and a person
      // numbered 9, it ends at 10.
      nextId_ = std::max(nextId_, people_.back()->RecordID() + 1);
    }
  } catch (...) {
    // The throw may come after some people were added, so the partial list is dropped.
    people_.clear();
    Console::WriteLine("contacts file is damaged; starting with an empty address book");
  }
}

ABAuthorizationStatus SimulatedContacts::Status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

void SimulatedContacts::SetStatus(ABAuthorizationStatus status) {
  std::lock_guard lock(mutex_);
  status_ = status;
  Write();
}

void SimulatedContacts::Answer(bool grant) {
  std::vector<ABAddressBook::AccessHandler> waiting;
  {
    std::lock_guard lock(mutex_);
    // Nobody has asked yet, so the answer is only kept for the first Request(). Until then
    // Status() still reports not determined, and nothing is written.
    if (status_ == kABAuthorizationStatusNotDetermined && pending_.empty()) {
      preparedAnswer_ = grant;
      return;
    }
    status_ = grant ? kABAuthorizationStatusAuthorized : kABAuthorizationStatusDenied;
    // Emptying pending_ under the lock means each waiting handler is delivered once, and the
    // deliveries can happen after the lock is released.
    waiting.swap(pending_);
    Write();
  }
  Journal::Write("contacts", grant ? "access granted" : "access denied");
  for (auto& handler : waiting) {
    Deliver(std::move(handler), grant);
  }
}

void SimulatedContacts::Request(ABAddressBook::AccessHandler handler) {
  bool granted;
  {
    std::lock_guard lock(mutex_);
    if (status_ == kABAuthorizationStatusNotDetermined) {
      if (!preparedAnswer_) {
        Journal::Write("contacts", "access asked");
        // No answer is known yet; the handler stays here until Answer() picks it up.
        pending_.push_back(std::move(handler));
        return;
      }
      status_ = *preparedAnswer_ ? kABAuthorizationStatusAuthorized : kABAuthorizationStatusDenied;
      // A prepared answer serves one request. If SetStatus() later returns the status to not
      // determined, the next request waits for a new answer.
      preparedAnswer_.reset();
      Journal::Write("contacts", "access asked");
      Journal::Write("contacts", status_ == kABAuthorizationStatusAuthorized ? "access granted"
                                                                             : "access denied");
      Write();
    }
    granted = status_ == kABAuthorizationStatusAuthorized;
  }
  Deliver(std::move(handler), granted);
}

// The error argument is empty for a refusal as well; handlers learn the outcome from granted
// alone.
void SimulatedContacts::Deliver(ABAddressBook::AccessHandler handler, bool granted) {
  Dispatch::Background([handler = std::move(handler), granted] { handler(granted, std::nullopt); });
}

std::vector<std::shared_ptr<ABPerson>> SimulatedContacts::People() const {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<ABPerson>> copies;
  for (const auto& person : people_) {
    // Callers get clones, so changing a returned person does not alter the stored one.
    copies.push_back(person->Clone());
  }
  return copies;
}

// Draws an id without storing a person. The advanced counter reaches the file with the next
// Write().
ABRecordID SimulatedContacts::NextRecordID() {
  std::lock_guard lock(mutex_);
  return nextId_++;
}

ABRecordID SimulatedContacts::AddPerson(const ABPerson& person) {
  std::lock_guard lock(mutex_);
  // The id is set on a clone, which leaves the caller's person as it was.
  auto added = person.Clone();
  added->SetRecordID(nextId_++);
  people_.push_back(added);
  Write();
  Journal::Write("contacts", "owner added #" + std::to_string(added->RecordID()) + " " +
                                 added->CompositeName());
  return added->RecordID();
}

bool SimulatedContacts::Apply(const std::vector<std::shared_ptr<ABPerson>>& added,
                              const std::vector<ABRecordID>& removed, ABError* error) {
  std::lock_guard lock(mutex_);
  // A simulated failure returns before people_ is touched, so a failed save leaves the book
  // unchanged.
  if (failingSaves_ > 0) {
    --failingSaves_;
    if (error != nullptr) {
      *error = "the address book could not be saved";
    }
    Journal::Write("contacts", "save failed");
    return false;
  }
  for (ABRecordID id : removed) {
    const auto it = std::find_if(people_.begin(), people_.end(),
                                 [id](const auto& person) { return person->RecordID() == id; });
    if (it != people_.end()) {
      // The name must be read before the erase, which invalidates the iterator. An id that is not
      // in the book is skipped.
      Journal::Write("contacts", "removed #" + std::to_string(id) + " " + (*it)->CompositeName());
      people_.erase(it);
    }
  }
  for (const auto& person : added) {
    // Added people are stored with the record id they already carry; unlike AddPerson(), no id is
    // drawn here.
    people_.push_back(person->Clone());
    Journal::Write("contacts",
                   "added #" + std::to_string(person->RecordID()) + " " + person->CompositeName());
  }
  Write();
  Journal::Write("contacts", "saved");
  return true;
}

void SimulatedContacts::SetCreateFails(bool fails) {
  std::lock_guard lock(mutex_);
  createFails_ = fails;
}

bool SimulatedContacts::CreateFails() const {
  std::lock_guard lock(mutex_);
  return createFails_;
}

void SimulatedContacts::FailRemovalOf(ABRecordID id) {
  std::lock_guard lock(mutex_);
  failingRemovals_.insert(id);
}

bool SimulatedContacts::RemovalFails(ABRecordID id) const {
  std::lock_guard lock(mutex_);
  return failingRemovals_.count(id) != 0;
}

// Replaces any count still left. After FailNextSaves(2) the next two Apply() calls fail and the
// third goes through.
void SimulatedContacts::FailNextSaves(int count) {
  std::lock_guard lock(mutex_);
  failingSaves_ = count;
}

// Takes no lock itself, so callers must already hold mutex_. A failed write is reported on the
// console only, and the state in memory stays as it is.
void SimulatedContacts::Write() {
  nlohmann::json json = {{"status", static_cast<int>(status_)}, {"nextId", nextId_}};
  json["people"] = nlohmann::json::array();
  for (const auto& person : people_) {
    json["people"].push_back(person->ToJson());
  }
  if (!AtomicFile::Write(file_, JsonText::Dump(json))) {
    Console::WriteLine("contacts file could not be written");
  }
}

} // namespace platform
