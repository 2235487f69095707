#pragma once

#include "callroad/ContactSubstitution.h"
#include "platform/contacts/ABAddressBook.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvor {

// The address-book half of the emergency call road: before the dial, the people who carry the
// dialled number make way for a temporary person named with the caller's position; when the
// call ends, that person goes and the people come back. The road never costs the owner a
// contact: the pending record is on disk before the book changes, every step can be completed
// by a later end of a call or by the next launch, and a record or book that cannot be written
// leaves the book as it is. The call itself never waits for any of this.
//
// A null book means the road may not use the address book. Main thread only.
class CallRoad {
public:
  // The temporary person's first and last name.
  using Names = std::array<std::string, 2>;

  // positionLabel: the temporary person's last name, by which the road knows its own people.
  CallRoad(std::filesystem::path pendingFile, std::string positionLabel);

  // Reads what an earlier run left; a damaged record is moved aside and reported once.
  void Load();
  // At launch, once the book may be used: completes what an earlier run left.
  void Recover(const std::shared_ptr<platform::ABAddressBook>& book);

  // Before the dial: displaces the carriers of the (cleaned) number and, with names, puts the
  // temporary person in.
  void BeginCall(const std::shared_ptr<platform::ABAddressBook>& book, const std::string& number,
                 const std::optional<Names>& temporary);
  // At the end of a call: removes the temporary person and restores the displaced people;
  // what cannot be done now stays pending for the next end of a call.
  void EndCall(const std::shared_ptr<platform::ABAddressBook>& book);
  // Adds back the copies not yet in the book, in one save.
  void RestoreSavedContacts(const std::shared_ptr<platform::ABAddressBook>& book);

  bool IsPending() const { return pending_.IsPending(); }
  // What the road has left to complete, as its record holds it.
  const ContactSubstitution& Pending() const { return pending_; }
  // One of the road's own temporary people: the position label as its last name, one phone
  // entry, and nothing else.
  bool IsPositionContact(const platform::ABPerson& person) const;

private:
  using People = std::vector<std::shared_ptr<platform::ABPerson>>;

  // The book in one pass: the road's own temporary people, everyone else, and the highest id.
  struct BookView {
    People Own;
    People Others;
    platform::ABRecordID Highest = 0;
  };
  BookView View(const People& people) const;

  void KeepPending();
  // Brings the record up to date with the book: completes the record of a save that an earlier
  // run began, reading from the book itself whether it got there, and keeps only the copies
  // whose content the book does not hold.
  void Settle(const BookView& view);
  People Owed(const BookView& view) const;
  // One save that adds back the owed copies and, with temporaryGoes, takes the road's temporary
  // people out.
  void Restore(platform::ABAddressBook& book, const BookView& view, bool temporaryGoes);

  ContactSubstitution pending_;
  std::string positionLabel_;
};

} // namespace zelvor
