#include "screens/emergency/CallRoad.h"

#include "platform/base/Console.h"
#include "screens/emergency/ContactHelper.h"
#include "screens/emergency/MapScreenTexts.h"

#include <algorithm>
#include <fmt/format.h>

namespace zelvor {

using platform::ABMultiPropertyID;
using platform::ABPropertyID;
using platform::Console;

CallRoad::CallRoad(std::filesystem::path pendingFile, std::string positionLabel)
    : Pending(std::move(pendingFile)), positionLabel_(std::move(positionLabel)) {}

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
  if (!Pending.Save()) {
    Console::WriteLine(MapScreenTexts::SubstitutionWriteFailedLine);
  }
}

// A damaged record may have been written while a temporary person was in the book: the record
// that replaces it says so, and nothing more, so the next end of a call takes that person away.
void CallRoad::Load() {
  if (Pending.Load() == ContactSubstitution::LoadResult::Damaged) {
    Console::WriteLine(MapScreenTexts::PendingDamagedLine);
    Pending.TemporaryNames = Names{std::string(), positionLabel_};
    KeepPending();
  }
}

void CallRoad::Recover(const std::shared_ptr<platform::ABAddressBook>& book) { EndCall(book); }

// The record is written before the book is touched; when it cannot be, the book stays as it
// is and the call goes out without the substitution.
void CallRoad::BeginCall(const std::shared_ptr<platform::ABAddressBook>& book,
                         const std::string& number, const std::optional<Names>& temporary) {
  if (!book) {
    return;
  }
  // One pass over the book finds the carriers and the road's own earlier temporary people.
  const auto people = book->CopyArrayOfAllPeople();
  const auto keys = ContactHelper::ComparisonKeys(number);
  std::vector<std::shared_ptr<platform::ABPerson>> carriers;
  std::vector<std::shared_ptr<platform::ABPerson>> own;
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
  if (carriers.empty() && !temporary) {
    return;
  }
  const ContactSubstitution before = Pending;
  for (const auto& person : carriers) {
    Pending.SavedContacts.push_back(ContactHelper::CopyPerson(*person));
  }
  if (temporary) {
    Pending.TemporaryNames = *temporary;
  }
  if (!Pending.Save()) {
    Pending = before;
    Console::WriteLine(MapScreenTexts::SubstitutionSkippedLine);
    return;
  }
  if (!carriers.empty()) {
    Pending.SavedContacts.resize(before.SavedContacts.size());
    RemoveContactsWithNumber(*book, carriers);
  }
  if (temporary) {
    AddPositionContact(*book, number, *temporary, own);
  }
}

// Copies of the people join those of earlier taps that are still pending; a person whose
// removal fails keeps no copy.
bool CallRoad::RemoveContactsWithNumber(
    platform::ABAddressBook& book, const std::vector<std::shared_ptr<platform::ABPerson>>& people) {
  const std::size_t pendingBefore = Pending.SavedContacts.size();
  for (const auto& person : people) {
    Console::WriteLine(fmt::format(MapScreenTexts::RemovingContactFormat, person->RecordID()));
    platform::ABError error;
    if (book.RemoveRecord(person, &error)) {
      Pending.SavedContacts.push_back(ContactHelper::CopyPerson(*person));
    } else {
      Console::WriteLine(fmt::format(MapScreenTexts::RemoveFailedFormat, person->RecordID()));
    }
  }
  platform::ABError error;
  if (!book.Save(&error)) {
    Console::WriteLine(MapScreenTexts::SaveFailedLine);
    book.Revert();
    Pending.SavedContacts.resize(pendingBefore);
    KeepPending();
    return false;
  }
  if (Pending.SavedContacts.size() != pendingBefore + people.size()) {
    KeepPending();
  }
  return true;
}

// One temporary person at a time: a later tap replaces the earlier one. Its id goes into the
// record only once the book has saved it; until then the record knows it by its names.
void CallRoad::AddPositionContact(platform::ABAddressBook& book, const std::string& number,
                                  const Names& names,
                                  const std::vector<std::shared_ptr<platform::ABPerson>>& earlier) {
  if (!RemovePositionContacts(book, earlier)) {
    return;
  }
  Pending.TemporaryPersonId.reset();
  auto person = platform::ABPerson::Create();
  person->SetValue(ABPropertyID::FirstName, names[0]);
  person->SetValue(ABPropertyID::LastName, names[1]);
  person->SetMultiValue(ABMultiPropertyID::Phone, {{platform::ABPhoneMainLabel, number}});
  platform::ABError error;
  if (!book.AddRecord(person, &error)) {
    Console::WriteLine(MapScreenTexts::AddFailedLine);
    return;
  }
  if (!book.Save(&error)) {
    Console::WriteLine(MapScreenTexts::SaveFailedLine);
    book.Revert();
    return;
  }
  Pending.TemporaryPersonId = person->RecordID();
  KeepPending();
}

// Known by what the road gave them, never by a record id alone: an id in the record may by
// now belong to somebody else.
bool CallRoad::RemovePositionContacts(
    platform::ABAddressBook& book, const std::vector<std::shared_ptr<platform::ABPerson>>& people) {
  std::vector<std::shared_ptr<platform::ABPerson>> own;
  for (const auto& person : people) {
    if (IsPositionContact(*person)) {
      own.push_back(person);
    }
  }
  if (own.empty()) {
    return true;
  }
  for (const auto& person : own) {
    platform::ABError error;
    if (!book.RemoveRecord(person, &error)) {
      Console::WriteLine(fmt::format(MapScreenTexts::RemoveFailedFormat, person->RecordID()));
      book.Revert();
      return false;
    }
  }
  platform::ABError error;
  if (!book.Save(&error)) {
    Console::WriteLine(MapScreenTexts::SaveFailedLine);
    book.Revert();
    return false;
  }
  return true;
}

void CallRoad::EndCall(const std::shared_ptr<platform::ABAddressBook>& book) {
  if (!IsPending()) {
    return;
  }
  if (!book) {
    Console::WriteLine(MapScreenTexts::CleanupPendingLine);
    return;
  }
  if (RemovePositionContacts(*book, book->CopyArrayOfAllPeople())) {
    Pending.TemporaryNames.reset();
    Pending.TemporaryPersonId.reset();
  }
  RestoreSavedContacts(book);
  if (!IsPending()) {
    Console::WriteLine(MapScreenTexts::SubstitutionDoneLine);
  }
}

// Copies already in the book (an earlier run ended between saving one and writing the record)
// are not added a second time, and the road's own temporary people are never brought back.
void CallRoad::RestoreSavedContacts(const std::shared_ptr<platform::ABAddressBook>& book) {
  if (!book) {
    return;
  }
  auto present = book->CopyArrayOfAllPeople();
  std::vector<std::shared_ptr<platform::ABPerson>> stillPending;
  for (std::size_t i = 0; i < Pending.SavedContacts.size(); ++i) {
    const auto& copy = Pending.SavedContacts[i];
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
    if (!book->AddRecord(ContactHelper::CopyPerson(*copy), &error) || !book->Save(&error)) {
      Console::WriteLine(fmt::format(MapScreenTexts::RestoreFailedFormat, i + 1));
      book->Revert();
      stillPending.push_back(copy);
    }
  }
  Pending.SavedContacts = std::move(stillPending);
  KeepPending();
}

} // namespace zelvor
