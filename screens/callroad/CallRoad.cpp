#include "screens/callroad/CallRoad.h"

#include "platform/base/Console.h"
#include "screens/callroad/ContactHelper.h"
#include "screens/mapscreen/MapScreenTexts.h"

#include <algorithm>
#include <fmt/format.h>

namespace zelvor {

using platform::ABMultiPropertyID;
using platform::ABPropertyID;
using platform::Console;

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
    Console::WriteLine(MapScreenTexts::SubstitutionWriteFailedLine);
  }
}

// A damaged record may have been written while a temporary person was in the book: the record
// that replaces it keeps what could be read and says that much, so the next end of a call
// takes that person away and brings back every copy that was read intact.
void CallRoad::Load() {
  if (pending_.Load() == ContactSubstitution::LoadResult::Damaged) {
    Console::WriteLine(MapScreenTexts::PendingDamagedLine);
    if (!pending_.TemporaryNames) {
      pending_.TemporaryNames = Names{std::string(), positionLabel_};
    }
    KeepPending();
  }
}

void CallRoad::Recover(const std::shared_ptr<platform::ABAddressBook>& book) { EndCall(book); }

namespace {

platform::ABRecordID HighestId(const std::vector<std::shared_ptr<platform::ABPerson>>& people) {
  platform::ABRecordID highest = 0;
  for (const auto& person : people) {
    highest = std::max(highest, person->RecordID());
  }
  return highest;
}

bool HasId(const std::vector<std::shared_ptr<platform::ABPerson>>& people,
           platform::ABRecordID id) {
  return std::any_of(people.begin(), people.end(),
                     [id](const auto& person) { return person->RecordID() == id; });
}

} // namespace

// A save is whole or not at all, so one sign in the book tells whether it happened: the
// temporary person it added (ids only grow, so it is the road's own person above the mark), or
// a restored copy or the temporary person's absence after a restore. Without a temporary person
// a displacing save is known by the displaced people's ids being gone.
void CallRoad::Settle(const People& people) {
  if (!pending_.InProgress) {
    return;
  }
  const auto saving = *pending_.InProgress;
  const auto above = [&](const auto& person) { return person->RecordID() > saving.Mark; };
  if (saving.What == ContactSubstitution::Saving::Kind::Displacing) {
    std::optional<platform::ABRecordID> added;
    for (const auto& person : people) {
      if (above(person) && IsPositionContact(*person)) {
        added = person->RecordID();
      }
    }
    const auto copies = pending_.SavedContacts.begin() + static_cast<std::ptrdiff_t>(saving.From);
    const bool reached =
        saving.Temporary
            ? added.has_value()
            : copies != pending_.SavedContacts.end() &&
                  std::none_of(copies, pending_.SavedContacts.end(),
                               [&](const auto& copy) { return HasId(people, copy->RecordID()); });
    if (reached) {
      if (added) {
        pending_.TemporaryPersonId = added;
      }
    } else {
      // The people are still in the book, as the owner may since have changed them.
      pending_.SavedContacts.erase(copies, pending_.SavedContacts.end());
    }
  } else {
    const bool restoredOne = std::any_of(people.begin(), people.end(), [&](const auto& person) {
      return above(person) &&
             std::any_of(pending_.SavedContacts.begin(), pending_.SavedContacts.end(),
                         [&](const auto& copy) { return person->SameContent(*copy); });
    });
    const bool temporaryGone =
        saving.Temporary &&
        std::none_of(people.begin(), people.end(),
                     [&](const auto& person) { return IsPositionContact(*person); }) &&
        std::any_of(people.begin(), people.end(), above);
    if (restoredOne || temporaryGone) {
      pending_.SavedContacts.clear();
      if (saving.Temporary) {
        pending_.TemporaryNames.reset();
        pending_.TemporaryPersonId.reset();
      }
    }
  }
  pending_.InProgress.reset();
  KeepPending();
}

// The record is written before the book is saved; when it cannot be, the book stays as it is
// and the call goes out without the substitution. One save takes the carriers and any earlier
// temporary person out and puts the new one in.
void CallRoad::BeginCall(const std::shared_ptr<platform::ABAddressBook>& book,
                         const std::string& number, const std::optional<Names>& temporary) {
  if (!book) {
    return;
  }
  const auto people = book->CopyArrayOfAllPeople();
  Settle(people);
  const auto keys = ContactHelper::ComparisonKeys(number);
  People carriers;
  People own;
  for (const auto& person : people) {
    if (IsPositionContact(*person)) {
      own.push_back(person);
    } else if (!keys.empty() && ContactHelper::CarriesNumber(*person, keys)) {
      carriers.push_back(person);
    }
  }
  if (carriers.size() > ContactHelper::ContactReplaceLimit) {
    Console::WriteLine(fmt::format(MapScreenTexts::TooManyCarriersFormat, carriers.size()));
    carriers.clear();
  }
  const ContactSubstitution before = pending_;
  // A person whose removal fails keeps no copy.
  for (const auto& person : carriers) {
    Console::WriteLine(fmt::format(MapScreenTexts::RemovingContactFormat, person->RecordID()));
    platform::ABError error;
    if (book->RemoveRecord(person, &error)) {
      auto copy = ContactHelper::CopyPerson(*person);
      copy->SetRecordID(person->RecordID());
      pending_.SavedContacts.push_back(std::move(copy));
    } else {
      Console::WriteLine(fmt::format(MapScreenTexts::RemoveFailedFormat, person->RecordID()));
    }
  }
  std::shared_ptr<platform::ABPerson> added;
  if (temporary) {
    pending_.TemporaryNames = *temporary;
    bool earlierGone = true;
    for (const auto& person : own) {
      platform::ABError error;
      if (!book->RemoveRecord(person, &error)) {
        Console::WriteLine(fmt::format(MapScreenTexts::RemoveFailedFormat, person->RecordID()));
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
        Console::WriteLine(MapScreenTexts::AddFailedLine);
      }
      added.reset();
    }
  }
  if (!book->HasUnsavedChanges()) {
    pending_ = before;
    return;
  }
  pending_.InProgress =
      ContactSubstitution::Saving{ContactSubstitution::Saving::Kind::Displacing, HighestId(people),
                                  before.SavedContacts.size(), added != nullptr};
  if (!pending_.Save()) {
    book->Revert();
    pending_ = before;
    Console::WriteLine(MapScreenTexts::SubstitutionSkippedLine);
    return;
  }
  platform::ABError error;
  if (!book->Save(&error)) {
    Console::WriteLine(MapScreenTexts::SaveFailedLine);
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
  if (!IsPending()) {
    return;
  }
  if (!book) {
    Console::WriteLine(MapScreenTexts::CleanupPendingLine);
    return;
  }
  const auto people = book->CopyArrayOfAllPeople();
  Settle(people);
  Restore(*book, people, true);
  if (!IsPending()) {
    Console::WriteLine(MapScreenTexts::SubstitutionDoneLine);
  }
}

void CallRoad::RestoreSavedContacts(const std::shared_ptr<platform::ABAddressBook>& book) {
  if (!book) {
    return;
  }
  const auto people = book->CopyArrayOfAllPeople();
  Settle(people);
  Restore(*book, people, false);
}

// Copies already in the book (an earlier run ended between saving one and writing the record)
// are not added a second time, and the road's own temporary people are never brought back.
// Known by what the road gave them, never by a record id alone: an id in the record may by now
// belong to somebody else.
void CallRoad::Restore(platform::ABAddressBook& book, const People& people, bool temporaryGoes) {
  bool temporaryLeft = false;
  if (temporaryGoes) {
    for (const auto& person : people) {
      platform::ABError error;
      if (IsPositionContact(*person) && !book.RemoveRecord(person, &error)) {
        Console::WriteLine(fmt::format(MapScreenTexts::RemoveFailedFormat, person->RecordID()));
        temporaryLeft = true;
      }
    }
  }
  People present;
  for (const auto& person : people) {
    if (!IsPositionContact(*person)) {
      present.push_back(person);
    }
  }
  People stillPending;
  for (std::size_t i = 0; i < pending_.SavedContacts.size(); ++i) {
    const auto& copy = pending_.SavedContacts[i];
    if (IsPositionContact(*copy)) {
      continue;
    }
    const auto same = std::find_if(present.begin(), present.end(),
                                   [&](const auto& person) { return person->SameContent(*copy); });
    if (same != present.end()) {
      present.erase(same);
      continue;
    }
    platform::ABError error;
    if (!book.AddRecord(ContactHelper::CopyPerson(*copy), &error)) {
      Console::WriteLine(fmt::format(MapScreenTexts::RestoreFailedFormat, i + 1));
      stillPending.push_back(copy);
    }
  }
  const ContactSubstitution before = pending_;
  if (book.HasUnsavedChanges()) {
    pending_.InProgress = ContactSubstitution::Saving{ContactSubstitution::Saving::Kind::Restoring,
                                                      HighestId(people), 0, temporaryGoes};
    // Without the record the people still go back: a later run then knows them by content.
    if (!pending_.Save()) {
      Console::WriteLine(MapScreenTexts::SubstitutionWriteFailedLine);
    }
    platform::ABError error;
    if (!book.Save(&error)) {
      Console::WriteLine(MapScreenTexts::SaveFailedLine);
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
