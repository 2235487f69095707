#include "callroad/CallRoad.h"

#include "callroad/CallRoadTexts.h"
#include "callroad/ContactHelper.h"
#include "platform/base/Console.h"
#include "platform/base/MainThread.h"

#include <algorithm>
#include <fmt/format.h>

namespace zelvor {

using platform::ABMultiPropertyID;
using platform::ABPropertyID;
using platform::Console;

namespace {

constexpr const char* ThreadCheckName = "the call road";

// The same entry of the book as the copy, perhaps edited by the owner since: a book never hands
// out an id twice, and the name or one of the numbers guards against a book started afresh.
bool StillThere(const platform::ABPerson& person, const platform::ABPerson& copy) {
  if (person.RecordID() != copy.RecordID()) {
    return false;
  }
  if (person.Value(ABPropertyID::FirstName) == copy.Value(ABPropertyID::FirstName) &&
      person.Value(ABPropertyID::LastName) == copy.Value(ABPropertyID::LastName)) {
    return true;
  }
  for (const auto& entry : copy.MultiValueEntries(ABMultiPropertyID::Phone)) {
    const auto keys = ContactHelper::ComparisonKeys(entry.Value);
    if (!keys.empty() && ContactHelper::CarriesNumber(person, {keys.front()})) {
      return true;
    }
  }
  return false;
}

// The person the save left in the book, under the same id and name: the book vouches for its
// ids. Anything less (the person edited, deleted, or a book started afresh) vouches for nothing.
bool Vouches(const std::vector<std::shared_ptr<platform::ABPerson>>& people,
             const ContactSubstitution::Saving::Witness& witness) {
  return std::any_of(people.begin(), people.end(), [&](const auto& person) {
    return person->RecordID() == witness.Id &&
           person->Value(ABPropertyID::FirstName) == witness.FirstName &&
           person->Value(ABPropertyID::LastName) == witness.LastName;
  });
}

} // namespace

CallRoad::CallRoad(std::filesystem::path pendingFile, std::string positionLabel)
    : pending_(std::move(pendingFile)), positionLabel_(std::move(positionLabel)) {}

// The person has exactly what the road gives its own, whatever the position text is.
bool CallRoad::IsPositionContact(const platform::ABPerson& person) const {
  if (person.Value(ABPropertyID::LastName) != positionLabel_) {
    return false;
  }
  const auto phones = person.MultiValue(ABMultiPropertyID::Phone);
  platform::ABPerson shape;
  shape.SetValue(ABPropertyID::FirstName, person.Value(ABPropertyID::FirstName));
  shape.SetValue(ABPropertyID::LastName, positionLabel_);
  shape.SetMultiValue(ABMultiPropertyID::Phone, phones);
  return phones.size() == 1 && person.SameContent(shape);
}

void CallRoad::KeepPending() {
  if (!pending_.Save()) {
    Console::WriteLine(CallRoadTexts::SubstitutionWriteFailedLine);
  }
}

// A damaged record may have been written while a temporary person was in the book: the record
// that replaces it keeps what could be read and says that much, so the next end of a call
// takes that person away and brings back every copy that was read intact.
void CallRoad::Load() {
  platform::RequireMainThread(ThreadCheckName);
  const auto result = pending_.Load();
  if (result != ContactSubstitution::LoadResult::Damaged &&
      result != ContactSubstitution::LoadResult::DamagedInPlace) {
    return;
  }
  if (!pending_.TemporaryNames) {
    pending_.TemporaryNames = Names{std::string(), positionLabel_};
  }
  if (result == ContactSubstitution::LoadResult::DamagedInPlace) {
    Console::WriteLine(CallRoadTexts::PendingDamagedInPlaceLine);
    return;
  }
  Console::WriteLine(CallRoadTexts::PendingDamagedLine);
  KeepPending();
}

void CallRoad::Recover(const std::shared_ptr<platform::ABAddressBook>& book) { EndCall(book); }

CallRoad::BookView CallRoad::View(const People& people) const {
  BookView view;
  for (const auto& person : people) {
    view.Highest = std::max(view.Highest, person->RecordID());
    (IsPositionContact(*person) ? view.Own : view.Others).push_back(person);
  }
  return view;
}

// Whether the save an earlier run began reached the book is read from the book alone, and only
// what the book proves is taken for done: a person brought back twice can be deleted, a person
// lost cannot be brought back. The displacing save takes all of its people out at once, so it
// did not happen when any of them is still in the book under the id the copy keeps; the owner
// may since have edited that person, or deleted the others. An id proves that only in the book
// the save was made on, which its witness vouches for: a book set aside and started afresh
// hands the same ids to new people. Whatever else a copy is, it is owed until its content is in
// the book.
void CallRoad::Settle(const BookView& view) {
  bool changed = pending_.InProgress.has_value();
  if (pending_.InProgress) {
    const auto saving = *pending_.InProgress;
    if (saving.What == ContactSubstitution::Saving::Kind::Displacing) {
      const auto copies = pending_.SavedContacts.begin() + static_cast<std::ptrdiff_t>(saving.From);
      const bool vouched = saving.Stays && Vouches(view.Others, *saving.Stays);
      const bool stayed =
          vouched && std::any_of(copies, pending_.SavedContacts.end(), [&](const auto& copy) {
            return std::any_of(view.Others.begin(), view.Others.end(),
                               [&](const auto& person) { return StillThere(*person, *copy); });
          });
      if (stayed) {
        pending_.SavedContacts.erase(copies, pending_.SavedContacts.end());
      } else if (saving.Temporary) {
        for (const auto& person : view.Own) {
          if (person->RecordID() > saving.Mark) {
            pending_.TemporaryPersonId = person->RecordID();
          }
        }
      }
    }
    pending_.InProgress.reset();
  }
  auto owed = Owed(view);
  if (owed.size() != pending_.SavedContacts.size()) {
    pending_.SavedContacts = std::move(owed);
    changed = true;
  }
  if (changed) {
    KeepPending();
  }
}

// The copies whose content is not in the book, each matched with a person of its own, in their
// order. The road's own temporary people are never owed.
CallRoad::People CallRoad::Owed(const BookView& view) const {
  std::vector<bool> matched(view.Others.size(), false);
  People owed;
  for (const auto& copy : pending_.SavedContacts) {
    if (IsPositionContact(*copy)) {
      continue;
    }
    bool found = false;
    for (std::size_t i = 0; i < view.Others.size() && !found; ++i) {
      if (!matched[i] && view.Others[i]->SameContent(*copy)) {
        matched[i] = true;
        found = true;
      }
    }
    if (!found) {
      owed.push_back(copy);
    }
  }
  return owed;
}

// The record is written before the book is saved; when it cannot be, the book stays as it is
// and the call goes out without the substitution. One save takes the carriers and any earlier
// temporary person out and puts the new one in.
void CallRoad::BeginCall(const std::shared_ptr<platform::ABAddressBook>& book,
                         const std::string& number, const std::optional<Names>& temporary) {
  platform::RequireMainThread(ThreadCheckName);
  if (!book) {
    return;
  }
  const auto view = View(book->CopyArrayOfAllPeople());
  Settle(view);
  const auto keys = ContactHelper::ComparisonKeys(number);
  People carriers;
  std::shared_ptr<platform::ABPerson> witness;
  for (const auto& person : view.Others) {
    if (!keys.empty() && ContactHelper::CarriesNumber(*person, keys)) {
      carriers.push_back(person);
    } else if (!witness || person->RecordID() > witness->RecordID()) {
      witness = person;
    }
  }
  if (carriers.size() > ContactHelper::ContactReplaceLimit) {
    Console::WriteLine(fmt::format(CallRoadTexts::TooManyCarriersFormat, carriers.size()));
    carriers.clear();
  }
  // Every person taken out must find an id when they come back, beside the temporary person and
  // the copies still owed: a book that cannot take them all back keeps its people.
  const std::size_t needed = pending_.SavedContacts.size() + carriers.size() + (temporary ? 1 : 0);
  if (!carriers.empty() && book->RecordsLeft() < needed) {
    Console::WriteLine(CallRoadTexts::BookTooFullLine);
    carriers.clear();
  }
  const ContactSubstitution before = pending_;
  // A person whose removal fails keeps no copy.
  for (const auto& person : carriers) {
    Console::WriteLine(fmt::format(CallRoadTexts::RemovingContactFormat, person->RecordID()));
    platform::ABError error;
    if (book->RemoveRecord(person, &error)) {
      auto copy = ContactHelper::CopyPerson(*person);
      copy->SetRecordID(person->RecordID());
      pending_.SavedContacts.push_back(std::move(copy));
    } else {
      Console::WriteLine(fmt::format(CallRoadTexts::RemoveFailedFormat, person->RecordID()));
    }
  }
  std::shared_ptr<platform::ABPerson> added;
  if (temporary) {
    pending_.TemporaryNames = *temporary;
    bool earlierGone = true;
    for (const auto& person : view.Own) {
      platform::ABError error;
      if (!book->RemoveRecord(person, &error)) {
        Console::WriteLine(fmt::format(CallRoadTexts::RemoveFailedFormat, person->RecordID()));
        earlierGone = false;
      }
    }
    // One temporary person at a time: when an earlier one cannot go, it stays the only one.
    added = platform::ABPerson::Create();
    added->SetValue(ABPropertyID::FirstName, (*temporary)[0]);
    added->SetValue(ABPropertyID::LastName, (*temporary)[1]);
    added->SetMultiValue(ABMultiPropertyID::Phone, {{platform::ABPhoneMainLabel, number}});
    platform::ABError error;
    if (!earlierGone || !book->AddRecord(added, &error)) {
      if (earlierGone) {
        Console::WriteLine(CallRoadTexts::AddFailedLine);
      }
      added.reset();
    }
  }
  if (!book->HasUnsavedChanges()) {
    pending_ = before;
    return;
  }
  std::optional<ContactSubstitution::Saving::Witness> stays;
  if (witness) {
    stays = {witness->RecordID(), witness->Value(ABPropertyID::FirstName),
             witness->Value(ABPropertyID::LastName)};
  }
  pending_.InProgress =
      ContactSubstitution::Saving{ContactSubstitution::Saving::Kind::Displacing, view.Highest,
                                  before.SavedContacts.size(), added != nullptr, stays};
  if (!pending_.Save()) {
    book->Revert();
    pending_ = before;
    Console::WriteLine(CallRoadTexts::SubstitutionSkippedLine);
    return;
  }
  platform::ABError error;
  if (!book->Save(&error)) {
    Console::WriteLine(CallRoadTexts::SaveFailedLine);
    book->Revert();
    pending_ = before;
    KeepPending();
    return;
  }
  if (added) {
    pending_.TemporaryPersonId = added->RecordID();
  }
  pending_.InProgress.reset();
  KeepPending();
}

void CallRoad::EndCall(const std::shared_ptr<platform::ABAddressBook>& book) {
  platform::RequireMainThread(ThreadCheckName);
  if (!IsPending()) {
    return;
  }
  if (!book) {
    Console::WriteLine(CallRoadTexts::CleanupPendingLine);
    return;
  }
  const auto view = View(book->CopyArrayOfAllPeople());
  Settle(view);
  Restore(*book, view, true);
  if (!IsPending()) {
    Console::WriteLine(CallRoadTexts::SubstitutionDoneLine);
  }
}

void CallRoad::RestoreSavedContacts(const std::shared_ptr<platform::ABAddressBook>& book) {
  platform::RequireMainThread(ThreadCheckName);
  if (!book) {
    return;
  }
  const auto view = View(book->CopyArrayOfAllPeople());
  Settle(view);
  Restore(*book, view, false);
}

// Once settled, every copy is owed: none of them is in the book. The road's own temporary
// people are known by what the road gave them, never by a record id alone: an id in the record
// may by now belong to somebody else.
void CallRoad::Restore(platform::ABAddressBook& book, const BookView& view, bool temporaryGoes) {
  bool temporaryLeft = false;
  if (temporaryGoes) {
    for (const auto& person : view.Own) {
      platform::ABError error;
      if (!book.RemoveRecord(person, &error)) {
        Console::WriteLine(fmt::format(CallRoadTexts::RemoveFailedFormat, person->RecordID()));
        temporaryLeft = true;
      }
    }
  }
  People stillPending;
  // A book with fewer ids left than people owed takes back those it can, in one save, and
  // keeps the others owed; refused whole, the save would bring back nobody.
  const std::size_t room = book.RecordsLeft();
  for (std::size_t i = 0; i < pending_.SavedContacts.size(); ++i) {
    const auto& copy = pending_.SavedContacts[i];
    platform::ABError error;
    if (i >= room || !book.AddRecord(ContactHelper::CopyPerson(*copy), &error)) {
      Console::WriteLine(fmt::format(CallRoadTexts::RestoreFailedFormat, i + 1));
      stillPending.push_back(copy);
    }
  }
  const ContactSubstitution before = pending_;
  if (book.HasUnsavedChanges()) {
    pending_.InProgress = ContactSubstitution::Saving{ContactSubstitution::Saving::Kind::Restoring,
                                                      view.Highest, 0, temporaryGoes, std::nullopt};
    // Without the record the people still go back: a later run then knows them by content.
    if (!pending_.Save()) {
      Console::WriteLine(CallRoadTexts::SubstitutionWriteFailedLine);
    }
    platform::ABError error;
    if (!book.Save(&error)) {
      Console::WriteLine(CallRoadTexts::SaveFailedLine);
      book.Revert();
      pending_ = before;
      KeepPending();
      return;
    }
  }
  pending_.SavedContacts = std::move(stillPending);
  pending_.InProgress.reset();
  if (temporaryGoes && !temporaryLeft) {
    pending_.TemporaryNames.reset();
    pending_.TemporaryPersonId.reset();
  }
  KeepPending();
}

} // namespace zelvor
