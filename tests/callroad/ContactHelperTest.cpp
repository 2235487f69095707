/*
 * Checks the helpers for numbers and people on their own, with no phone and no book. A dialled
 * number is cleaned and turned into comparison keys, and a person carries the number when the
 * cleaned form of a phone entry equals one of them. The copy test covers what a displaced person
 * must keep to be restored.
 */
#include "callroad/ContactHelper.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zelvor::test {
namespace {

using platform::ABMultiPropertyID;
using platform::ABPropertyID;

TEST(ContactHelperTest, TheDialledFormKeepsDigitsAndOneLeadingPlus) {
  const std::pair<const char*, const char*> cases[] = {
      {"113", "113"},        {" +47 22 33 44 ", "+47223344"},
      {"(0)22-33", "02233"}, {"++47", "+47"},
      {"22+33", "2233"},     {"+", ""},
      {"abc", ""},           {"", ""},
      {"1#2*3", "123"},
  };
  for (const auto& [number, cleaned] : cases) {
    EXPECT_EQ(ContactHelper::CleanNumber(number), cleaned) << number;
  }
  // The second key adds the country prefix, so a contact stored as +47113 is found when 113 is
  // dialled.
  EXPECT_EQ(ContactHelper::ComparisonKeys("113"), (std::vector<std::string>{"113", "+47113"}));
  // Without digits there are no keys, so such a number matches nobody.
  EXPECT_TRUE(ContactHelper::ComparisonKeys(" - ").empty());
}

// A copy restores the person with everything an app may write, in no book.
TEST(ContactHelperTest, ACopyCarriesEveryWritableProperty) {
  platform::ABPerson person;
  person.SetRecordID(42);
  for (const auto property :
       {ABPropertyID::FirstName, ABPropertyID::LastName, ABPropertyID::MiddleName,
        ABPropertyID::Prefix, ABPropertyID::Suffix, ABPropertyID::Nickname,
        ABPropertyID::FirstNamePhonetic, ABPropertyID::LastNamePhonetic,
        ABPropertyID::MiddleNamePhonetic, ABPropertyID::Organization, ABPropertyID::Department,
        ABPropertyID::JobTitle, ABPropertyID::Note, ABPropertyID::Birthday}) {
    // The text contains the property's own number, so a property that is dropped or swapped with
    // another makes the comparison fail.
    person.SetValue(property, "value " + std::to_string(static_cast<int>(property)));
  }
  for (const auto property : {ABMultiPropertyID::Phone, ABMultiPropertyID::Email,
                              ABMultiPropertyID::Address, ABMultiPropertyID::Date,
                              ABMultiPropertyID::InstantMessage, ABMultiPropertyID::SocialProfile,
                              ABMultiPropertyID::URL, ABMultiPropertyID::RelatedNames}) {
    person.SetMultiValue(property,
                         {{"label", "entry " + std::to_string(static_cast<int>(property))}});
  }
  person.SetImageData(std::vector<std::uint8_t>{9, 8, 7});
  const auto copy = ContactHelper::CopyPerson(person);
  EXPECT_TRUE(copy->SameContent(person));
  // The original had id 42. The copy has none, as it belongs to no book until it is added to one.
  EXPECT_EQ(copy->RecordID(), platform::kABRecordInvalidID);
}

// An entry is compared where it stands, without being cleaned into a new text first: the same
// answer as comparing its dialled form, for every kind of entry.
TEST(ContactHelperTest, AnEntryMatchesAKeyExactlyWhenItsDialledFormEqualsIt) {
  // Includes near misses: "4+7113" cleans to 47113 and does not match, while "+4+7113" and "+47 11
  // 3 ext" both clean to +47113 and do. "1130" and "11" show that part of a number is not enough.
  const char* entries[] = {"113",   "+47113", " +47 113", "++47113", "4+7113",      "(+47) 113",
                           "1 1 3", "1130",   "11",       "+113",    "+",           "",
                           "abc",   "113+",   "+4+7113",  "0113",    "+47 11 3 ext"};
  const auto keys = ContactHelper::ComparisonKeys("113");
  for (const char* entry : entries) {
    platform::ABPerson person;
    person.SetMultiValue(ABMultiPropertyID::Phone, {{"home", entry}});
    const std::string form = ContactHelper::CleanNumber(entry);
    // The expected answer is worked out with CleanNumber, so a change to the cleaning that the
    // direct comparison does not follow shows up here.
    const bool expected = std::find(keys.begin(), keys.end(), form) != keys.end();
    EXPECT_EQ(ContactHelper::CarriesNumber(person, keys), expected) << entry;
  }
}

TEST(ContactHelperTest, AnEntryWithoutDigitsMatchesNothing) {
  platform::ABPerson person;
  // The entry without digits comes first, so the search has to go on past it to find +47113.
  person.SetMultiValue(ABMultiPropertyID::Phone, {{"home", "call me"}, {"work", "+47 113"}});
  EXPECT_TRUE(ContactHelper::CarriesNumber(person, ContactHelper::ComparisonKeys("113")));
  EXPECT_FALSE(ContactHelper::CarriesNumber(person, ContactHelper::ComparisonKeys("112")));
  // If an empty number gave an empty key, "call me" would match it, since its cleaned form is
  // empty too.
  EXPECT_FALSE(ContactHelper::CarriesNumber(person, ContactHelper::ComparisonKeys("")));
}

} // namespace
} // namespace zelvor::test
