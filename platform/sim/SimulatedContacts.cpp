/*
 * Keeps the phone's address book in memory and in one JSON file, together with the app's
 * permission to use it. A save builds the new list of people, writes the whole file and only then
 * takes the list over; changes by the owner and by the app share the same Write, which keeps each
 * person's JSON text for reuse. Requests for access wait until the owner answers, or use an answer
 * prepared earlier. One mutex guards this state, and Write expects its caller to hold it, while
 * access handlers are handed on after it is released.
 */
#include "platform/sim/SimulatedContacts.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Console.h"
#include "platform/base/Journal.h"
#include "platform/base/JsonText.h"
#include "platform/base/MainQueue.h"

#include <algorithm>
#include <unordered_set>

namespace platform {

namespace {

constexpr const char* Topic = "contacts";
constexpr const char* What = "contacts file";
constexpr const char* StartingWith = "an empty address book";

// The book in the file, or none when it is damaged.
struct StoredBook {
  ABAuthorizationStatus Status = kABAuthorizationStatusNotDetermined;
  ABRecordID NextId = 1;
  std::vector<std::shared_ptr<ABPerson>> People;
};

// Takes the whole book or nothing: one bad entry rejects the file, so the constructor sets it
// aside instead of saving a partial book over it. A missing "status" or "nextId" falls back to the
// default, but "people" must be there.
std::optional<StoredBook> ParseBook(const std::string& content) {
  nlohmann::json json;
  try {
    json = JsonText::Parse(content);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  if (!json.is_object()) {
    return std::nullopt;
  }
  StoredBook book;
  const auto status = json.find("status");
  if (status != json.end()) {
    // Checked as a 64-bit number before the cast, so a large value cannot be cut down into a valid
    // status.
    if (!status->is_number_integer() || status->get<std::int64_t>() < 0 ||
        status->get<std::int64_t>() > kABAuthorizationStatusAuthorized) {
      return std::nullopt;
    }
    book.Status = static_cast<ABAuthorizationStatus>(status->get<int>());
  }
  const auto nextId = json.find("nextId");
  if (nextId != json.end()) {
    // The counter stays one above the last id handed out, so a full book writes the highest
    // id plus one.
    try {
      book.NextId =
          static_cast<ABRecordID>(JsonText::Integer(*nextId, 1, std::int64_t(kABRecordMaxID) + 1));
    } catch (const nlohmann::json::exception&) {
      return std::nullopt;
    }
  }
  const auto people = json.find("people");
  if (people == json.end() || !people->is_array()) {
    return std::nullopt;
  }
  std::unordered_set<ABRecordID> ids;
  for (const auto& stored : *people) {
    auto person = ABPerson::FromJson(stored);
    // Two people under one id cannot both be kept: each save writes a person by its id.
    if (!person || person->RecordID() < 0 || !ids.insert(person->RecordID()).second) {
      return std::nullopt;
    }
    // Corrects a counter that lags behind the people: "nextId" 3 with a person 7 gives 8, so no id
    // in use is handed out again.
    book.NextId = std::max(book.NextId, person->RecordID() + 1);
    book.People.push_back(std::move(person));
  }
  return book;
}

// Compact: the whole book is written at every save, and indenting it would cost two thirds more
// bytes. Files written indented by earlier versions read all the same.
std::string PersonText(const ABPerson& person) { return JsonText::DumpCompact(person.ToJson()); }

} // namespace

SimulatedContacts::SimulatedContacts(std::filesystem::path file) : file_(std::move(file)) {
  const auto content = AtomicFile::Read(file_);
  if (content.Status == AtomicFile::State::Missing) {
    // No file means an empty book with the default status, which is no damage.
    AtomicFile::TellKeptAside(file_, Topic, What, StartingWith);
    return;
  }
  if (content.Status == AtomicFile::State::Read) {
    if (auto book = ParseBook(content.Text)) {
      status_ = book->Status;
      nextId_ = book->NextId;
      people_ = std::move(book->People);
      // Made now rather than by the first save, which would otherwise make them all during
      // the first call after a launch.
      for (const auto& person : people_) {
        texts_.emplace(person->RecordID(), PersonText(*person));
      }
      return;
    }
  }
  // Kept for the owner before anything is written over it.
  damaged_ = !AtomicFile::SetAside(file_, Topic, What, StartingWith);
}

bool SimulatedContacts::Contains(ABRecordID id) const {
  std::lock_guard lock(mutex_);
  return std::any_of(people_.begin(), people_.end(),
                     [id](const auto& person) { return person->RecordID() == id; });
}

std::int64_t SimulatedContacts::RecordsLeft() const {
  std::lock_guard lock(mutex_);
  // The next id itself is still free, hence the plus one: a counter at the highest id leaves 1
  // record, and one past it leaves 0.
  return std::max<std::int64_t>(0, std::int64_t(kABRecordMaxID) - nextId_ + 1);
}

ABAuthorizationStatus SimulatedContacts::Status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

void SimulatedContacts::SetStatus(ABAuthorizationStatus status) {
  std::lock_guard lock(mutex_);
  // Set before Write, which takes the status from the member and not from an argument.
  status_ = status;
  Write(people_, nextId_);
}

// With no request waiting and nothing decided yet, the answer is kept for the next Request and no
// status is written. Otherwise it becomes the status at once and goes to all the handlers that
// wait.
void SimulatedContacts::Answer(bool grant) {
  std::vector<ABAddressBook::AccessHandler> waiting;
  {
    std::lock_guard lock(mutex_);
    if (status_ == kABAuthorizationStatusNotDetermined && pending_.empty()) {
      preparedAnswer_ = grant;
      return;
    }
    status_ = grant ? kABAuthorizationStatusAuthorized : kABAuthorizationStatusDenied;
    // Taken out under the lock and called after it, so each waiting handler is answered once and
    // PromptShown turns false together with the new status.
    waiting.swap(pending_);
    Write(people_, nextId_);
  }
  Journal::Write("contacts", grant ? "access granted" : "access denied");
  for (auto& handler : waiting) {
    Deliver(std::move(handler), grant);
  }
}

bool SimulatedContacts::PromptShown() const {
  std::lock_guard lock(mutex_);
  return !pending_.empty();
}

// Three ways through: a decided status is passed on without a prompt, a prepared answer decides
// now and is used up, and otherwise the handler is parked in pending_, which is what makes the
// prompt show.
void SimulatedContacts::Request(ABAddressBook::AccessHandler handler) {
  bool granted;
  {
    std::lock_guard lock(mutex_);
    if (status_ == kABAuthorizationStatusNotDetermined) {
      if (!preparedAnswer_) {
        Journal::Write("contacts", "access asked");
        pending_.push_back(std::move(handler));
        return;
      }
      status_ = *preparedAnswer_ ? kABAuthorizationStatusAuthorized : kABAuthorizationStatusDenied;
      preparedAnswer_.reset();
      Journal::Write("contacts", "access asked");
      Journal::Write("contacts", status_ == kABAuthorizationStatusAuthorized ? "access granted"
                                                                             : "access denied");
      Write(people_, nextId_);
    }
    // Read under the lock, so the handler gets the status this request saw, even if it changes
    // before the handler runs.
    granted = status_ == kABAuthorizationStatusAuthorized;
  }
  Deliver(std::move(handler), granted);
}

void SimulatedContacts::Deliver(ABAddressBook::AccessHandler handler, bool granted) {
  // The handler is handed to the background instead of being called here, so Request returns
  // without running it, even when the answer is already known.
  Dispatch::Background([handler = std::move(handler), granted] { handler(granted, std::nullopt); });
}

// Copies, so a caller that edits a person cannot change the stored one behind the text kept for
// it.
std::vector<std::shared_ptr<ABPerson>> SimulatedContacts::People() const {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<ABPerson>> copies;
  for (const auto& person : people_) {
    copies.push_back(person->Clone());
  }
  return copies;
}

ABRecordID SimulatedContacts::AddPerson(const ABPerson& person) {
  std::lock_guard lock(mutex_);
  // A full book takes nobody: a person without an id could not be read back.
  if (nextId_ > kABRecordMaxID) {
    return kABRecordInvalidID;
  }
  auto added = person.Clone();
  // The id goes to the stored copy only; the caller learns it from the return value. Apply
  // differs, and sets ids on the caller's own people.
  added->SetRecordID(nextId_++);
  people_.push_back(added);
  Write(people_, nextId_);
  Journal::Write("contacts", "owner added #" + std::to_string(added->RecordID()) + " " +
                                 added->CompositeName());
  return added->RecordID();
}

bool SimulatedContacts::UpdatePerson(const ABPerson& person) {
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(people_.begin(), people_.end(), [&](const auto& stored) {
    return stored->RecordID() == person.RecordID();
  });
  if (it == people_.end()) {
    return false;
  }
  const auto previous = *it;
  *it = person.Clone();
  // Without this Write would find the old text under the same id and store the person unchanged.
  // After a failed write the text is simply made again from the previous person at the next save.
  texts_.erase(person.RecordID());
  if (!Write(people_, nextId_)) {
    *it = previous;
    return false;
  }
  Journal::Write("contacts", "owner changed #" + std::to_string(person.RecordID()));
  return true;
}

bool SimulatedContacts::RemovePerson(ABRecordID id) {
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(people_.begin(), people_.end(),
                               [id](const auto& stored) { return stored->RecordID() == id; });
  if (it == people_.end()) {
    return false;
  }
  // Removed from a copy of the list first, so a failed write leaves both the book and its texts as
  // they were.
  auto people = people_;
  people.erase(people.begin() + (it - people_.begin()));
  if (!Write(people, nextId_)) {
    return false;
  }
  people_ = std::move(people);
  texts_.erase(id);
  Journal::Write("contacts", "owner removed #" + std::to_string(id));
  return true;
}

// Additions and removals go to disk in one write, so they succeed or fail together. Ids in the
// removed list that match nobody are ignored.
bool SimulatedContacts::Apply(const std::vector<std::shared_ptr<ABPerson>>& added,
                              const std::vector<ABRecordID>& removed, ABError* error) {
  std::lock_guard lock(mutex_);
  const auto fail = [error](const char* message) {
    if (error != nullptr) {
      *error = message;
    }
    Journal::Write("contacts", "save failed");
    return false;
  };
  // A failure asked for through FailNextSaves is used up before anything else is looked at, even
  // by a save that would have failed anyway.
  if (failingSaves_ > 0) {
    --failingSaves_;
    return fail("the address book could not be saved");
  }
  // With the counter at the highest id one person still fits; past it only a save without
  // additions goes through.
  if (added.size() > static_cast<std::size_t>(kABRecordMaxID - nextId_ + 1)) {
    return fail("the address book is full");
  }
  // Written first and taken over only when on disk, so a failed save changes nothing.
  std::vector<std::shared_ptr<ABPerson>> people;
  people.reserve(people_.size() + added.size());
  std::vector<std::shared_ptr<ABPerson>> gone;
  for (const auto& person : people_) {
    if (std::find(removed.begin(), removed.end(), person->RecordID()) != removed.end()) {
      gone.push_back(person);
    } else {
      people.push_back(person);
    }
  }
  // Ids are counted on a local copy and reach nextId_ only after the write, so a failed save uses
  // up none.
  ABRecordID nextId = nextId_;
  std::vector<ABRecordID> ids;
  for (const auto& person : added) {
    // The book keeps its own clone, so later edits to the caller's person do not reach it until
    // they are saved.
    auto stored = person->Clone();
    ids.push_back(nextId);
    stored->SetRecordID(nextId++);
    people.push_back(std::move(stored));
  }
  if (!Write(people, nextId)) {
    return fail("the address book could not be written");
  }
  people_ = std::move(people);
  nextId_ = nextId;
  for (const auto& person : gone) {
    texts_.erase(person->RecordID());
  }
  for (const auto& person : gone) {
    Journal::Write("contacts", "removed #" + std::to_string(person->RecordID()) + " " +
                                   person->CompositeName());
  }
  for (std::size_t i = 0; i < added.size(); ++i) {
    // The caller's people get their ids only now. After a failed save they are unchanged and can
    // be saved again.
    added[i]->SetRecordID(ids[i]);
    Journal::Write("contacts",
                   "added #" + std::to_string(ids[i]) + " " + added[i]->CompositeName());
  }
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
  // Only noted here: RemovalFails reports it, and neither Apply nor RemovePerson consults the set.
  failingRemovals_.insert(id);
}

bool SimulatedContacts::RemovalFails(ABRecordID id) const {
  std::lock_guard lock(mutex_);
  return failingRemovals_.count(id) != 0;
}

void SimulatedContacts::FailNextSaves(int count) {
  std::lock_guard lock(mutex_);
  // Counted down by Apply alone; the owner's own changes do not look at it. A new call replaces
  // the count still left.
  failingSaves_ = count;
}

// One pass over the people: the book may be large and is written whole at every save. A
// stored person never changes, so its text is made once; the texts made here are kept only
// once the file holds them, since the ids of a failed save are handed out again.
bool SimulatedContacts::Write(const std::vector<std::shared_ptr<ABPerson>>& people,
                              ABRecordID nextId) const {
  if (damaged_) {
    return false;
  }
  // An estimate that saves regrowing the string: 64 bytes for the frame, the known length plus a
  // comma for a kept text, and a guess of 256 for one still to be made. A wrong guess costs time,
  // not correctness.
  std::size_t size = 64;
  for (const auto& person : people) {
    const auto text = texts_.find(person->RecordID());
    size += text != texts_.end() ? text->second.size() + 1 : 256;
  }
  std::string content;
  content.reserve(size);
  content += "{\"status\":" + std::to_string(static_cast<int>(status_)) +
             ",\"nextId\":" + std::to_string(nextId) + ",\"people\":[";
  std::vector<std::pair<ABRecordID, std::string>> made;
  for (std::size_t i = 0; i < people.size(); ++i) {
    if (i != 0) {
      content += ',';
    }
    const auto text = texts_.find(people[i]->RecordID());
    if (text != texts_.end()) {
      content += text->second;
    } else {
      // New texts wait in this list and join texts_ after the write. Kept earlier, the text of a
      // failed addition would be found under its id when the next person receives that id, and the
      // wrong person would be written.
      made.emplace_back(people[i]->RecordID(), PersonText(*people[i]));
      content += made.back().second;
    }
  }
  content += "]}";
  if (!AtomicFile::Write(file_, content)) {
    Console::WriteLine("contacts file could not be written");
    return false;
  }
  for (auto& [id, text] : made) {
    texts_.insert_or_assign(id, std::move(text));
  }
  return true;
}

} // namespace platform
