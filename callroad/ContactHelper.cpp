/*
 * Finds the people of an address book who carry a phone number, and copies their records. A search
 * turns the number into comparison keys once, then walks the people and tests their phone entries
 * against those keys without building a cleaned text per entry. CleanNumber and SameNumber apply
 * the same rule for digits and '+' in two ways, so a change to one has to be made in the other.
 * Nothing here changes the book or keeps state between calls.
 */
#include "callroad/ContactHelper.h"

#include "core/StringHelper.h"
#include "foundation/ScreenConstants.h"

#include <algorithm>

namespace zelvor {
namespace {

using platform::ABMultiPropertyID;
using platform::ABPropertyID;

// A property missing from this list is silently absent from the record CopyPerson returns.
constexpr ABPropertyID SingleProperties[] = {ABPropertyID::FirstName,
                                             ABPropertyID::LastName,
                                             ABPropertyID::MiddleName,
                                             ABPropertyID::Prefix,
                                             ABPropertyID::Suffix,
                                             ABPropertyID::Nickname,
                                             ABPropertyID::FirstNamePhonetic,
                                             ABPropertyID::LastNamePhonetic,
                                             ABPropertyID::MiddleNamePhonetic,
                                             ABPropertyID::Organization,
                                             ABPropertyID::Department,
                                             ABPropertyID::JobTitle,
                                             ABPropertyID::Note,
                                             ABPropertyID::Birthday};

// Phone has to stay in this list, or a copy would no longer carry the number its person was found
// by.
constexpr ABMultiPropertyID MultiProperties[] = {
    ABMultiPropertyID::Phone, ABMultiPropertyID::Email,          ABMultiPropertyID::Address,
    ABMultiPropertyID::Date,  ABMultiPropertyID::InstantMessage, ABMultiPropertyID::SocialProfile,
    ABMultiPropertyID::URL,   ABMultiPropertyID::RelatedNames};

} // namespace

// The position tested is the one in the filtered text, so a bracket in front does not cost the
// '+': "(+1) 2+3" is filtered to "+12+3" and becomes "+123".
std::string ContactHelper::CleanNumber(std::string_view number) {
  const std::string chars = core::StringHelper::PhoneChars(number);
  std::string cleaned;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] != '+' || i == 0) {
      cleaned += chars[i];
    }
  }
  // A lone '+' is no number.
  return cleaned == "+" ? std::string() : cleaned;
}

std::vector<std::string> ContactHelper::ComparisonKeys(std::string_view number) {
  const std::string cleaned = CleanNumber(number);
  if (cleaned.empty()) {
    return {};
  }
  // The joined text is cleaned again because the number may start with its own '+', which is
  // dropped once the prefix stands before it.
  return {cleaned, CleanNumber(std::string(ScreenConstants::CountryPrefix) + cleaned)};
}

// The entry's dialled form equals the key, compared character by character as the form is
// made (digits, and a '+' only as the first of them), so that a pass over a large book makes no
// text. The key is a dialled form that is not empty.
bool ContactHelper::SameNumber(std::string_view entry, std::string_view key) {
  // kept counts the digits and '+' signs met so far, matched the key characters used up. They part
  // at a later '+': for entry "1+2" and key "12", the '+' raises kept only, and the 2 is still
  // compared with key[1].
  std::size_t kept = 0;
  std::size_t matched = 0;
  for (const char c : entry) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit && c != '+') {
      continue;
    }
    if (digit || kept == 0) {
      // The length test comes first: an entry longer than the key ends here instead of reading
      // past the key's end.
      if (matched == key.size() || key[matched] != c) {
        return false;
      }
      ++matched;
    }
    ++kept;
  }
  // Turns down an entry that is only the start of the key: "12" against "123" stops with matched
  // at 2. An empty key would match an entry without digits, hence the precondition.
  return matched == key.size();
}

bool ContactHelper::CarriesNumber(const platform::ABPerson& person,
                                  const std::vector<std::string>& keys) {
  for (const auto& entry : person.MultiValueEntries(ABMultiPropertyID::Phone)) {
    for (const auto& key : keys) {
      if (SameNumber(entry.Value, key)) {
        return true;
      }
    }
  }
  return false;
}

std::vector<std::shared_ptr<platform::ABPerson>>
ContactHelper::FindPeopleWithNumber(const platform::ABAddressBook& book, std::string_view number,
                                    const std::set<platform::ABRecordID>& excluded) {
  // Keys are made once for the whole pass, and a number without digits returns before the people
  // are fetched. ContactReplaceLimit is not applied here; the result can be longer.
  const auto keys = ComparisonKeys(number);
  std::vector<std::shared_ptr<platform::ABPerson>> found;
  if (keys.empty()) {
    return found;
  }
  for (const auto& person : book.CopyArrayOfAllPeople()) {
    // The id test comes first, so an excluded person's phone entries are not read. One push per
    // person keeps somebody with two matching entries from appearing twice.
    if (excluded.count(person->RecordID()) == 0 && CarriesNumber(*person, keys)) {
      found.push_back(person);
    }
  }
  return found;
}

std::vector<std::shared_ptr<platform::ABPerson>>
ContactHelper::FindContactsWithNumber(const std::shared_ptr<platform::ABAddressBook>& book,
                                      std::string_view number, bool enabled) {
  std::vector<std::shared_ptr<platform::ABPerson>> copies;
  if (!enabled || !book) {
    return copies;
  }
  // No ids are excluded, so each carrier in the book is copied.
  for (const auto& person : FindPeopleWithNumber(*book, number)) {
    copies.push_back(CopyPerson(*person));
  }
  return copies;
}

std::shared_ptr<platform::ABPerson> ContactHelper::CopyPerson(const platform::ABPerson& person) {
  auto copy = platform::ABPerson::Create();
  for (const auto property : SingleProperties) {
    copy->SetValue(property, person.Value(property));
  }
  for (const auto property : MultiProperties) {
    copy->SetMultiValue(property, person.MultiValue(property));
  }
  copy->SetImageData(person.ImageData());
  return copy;
}

} // namespace zelvor
