#pragma once

#include "platform/contacts/ABAddressBook.h"
#include "platform/contacts/ABPerson.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zelvor {

// Address-book operations of the call road. A phone number is compared in its dialled form:
// its digits with at most one leading '+'.
class ContactHelper {
public:
  // The most people the road replaces for one number; with more, nobody is touched.
  static constexpr std::size_t ContactReplaceLimit = 10;

  // Digits, and a '+' only in front; every other character is dropped.
  static std::string CleanNumber(std::string_view number);
  // The forms a phone entry is compared with: the number and the number after the country
  // prefix. Empty when the number has no digits, so that it matches nobody.
  static std::vector<std::string> ComparisonKeys(std::string_view number);
  // The entry's dialled form equals the key (a dialled form, not empty).
  static bool SameNumber(std::string_view entry, std::string_view key);
  // One of the person's phone entries equals one of the keys.
  static bool CarriesNumber(const platform::ABPerson& person, const std::vector<std::string>& keys);

  // The people of the book who carry the number, in the book's order, each once, leaving out
  // the records whose ids are given (the road's own temporary people).
  static std::vector<std::shared_ptr<platform::ABPerson>>
  FindPeopleWithNumber(const platform::ABAddressBook& book, std::string_view number,
                       const std::set<platform::ABRecordID>& excluded = {});
  // Copies of those people; empty without the enabled flag.
  static std::vector<std::shared_ptr<platform::ABPerson>>
  FindContactsWithNumber(const std::shared_ptr<platform::ABAddressBook>& book,
                         std::string_view number, bool enabled);
  // A new record, in no book, with everything of the person that an app may write.
  static std::shared_ptr<platform::ABPerson> CopyPerson(const platform::ABPerson& person);
};

} // namespace zelvor
