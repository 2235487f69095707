#include "bench/screens/BookComparison.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace zelvor::test {
namespace {

using platform::ABMultiPropertyID;
using platform::ABPropertyID;

bench::People Book() {
  bench::People people;
  for (int i = 1; i <= 6; ++i) {
    auto person = platform::ABPerson::Create();
    person->SetRecordID(i);
    person->SetValue(ABPropertyID::FirstName, "Person" + std::to_string(i));
    person->SetValue(ABPropertyID::LastName, "Family");
    person->SetValue(ABPropertyID::Organization, "Company");
    person->SetMultiValue(ABMultiPropertyID::Phone, {{"mobile", "113"}, {"main", "22 00000"}});
    person->SetMultiValue(ABMultiPropertyID::Email, {{"work", "person@example.org"}});
    people.push_back(std::move(person));
  }
  return people;
}

// The book as the road leaves it after a call: the carriers (ids 2 and 5) back at the end under
// new ids, everyone else where they were.
bench::People AfterTheCall() {
  bench::People people;
  bench::People back;
  for (const auto& person : Book()) {
    if (person->RecordID() == 2 || person->RecordID() == 5) {
      auto copy = person->Clone();
      copy->SetRecordID(person->RecordID() + 100);
      back.push_back(std::move(copy));
    } else {
      people.push_back(person);
    }
  }
  people.insert(people.end(), back.begin(), back.end());
  return people;
}

// A book brought back whole, with the carriers under new ids at the end, is the same book;
// every field a restore can lose or change, a person lost and a person left over, are told.
TEST(BookComparisonTest, EveryFieldOfEveryPersonIsComparedWithTheBookBeforeTheCall) {
  EXPECT_EQ(bench::BookDifference(Book(), AfterTheCall()), std::nullopt);
  const struct {
    const char* what;
    std::function<void(bench::People&)> garble;
    const char* told;
  } cases[] = {
      {"a carrier back without e-mail addresses",
       [](bench::People& p) { p[4]->SetMultiValue(ABMultiPropertyID::Email, {}); },
       "e-mails: [work: person@example.org] before, [] after"},
      {"a carrier back with one phone entry",
       [](bench::People& p) {
         p[5]->SetMultiValue(ABMultiPropertyID::Phone, {{"mobile", "113"}});
       },
       "phones:"},
      {"a carrier back without its company",
       [](bench::People& p) { p[4]->SetValue(ABPropertyID::Organization, std::nullopt); },
       "organization: \"Company\" before, none after"},
      {"a carrier back with a picture",
       [](bench::People& p) {
         p[5]->SetImageData(std::vector<std::uint8_t>{1, 2});
       },
       "image"},
      {"a person untouched by the call changed",
       [](bench::People& p) { p[0]->SetValue(ABPropertyID::Note, "note"); }, "person #1"},
      {"a carrier missing", [](bench::People& p) { p.pop_back(); }, "missing"},
      {"the temporary person left",
       [](bench::People& p) {
         auto temporary = platform::ABPerson::Create();
         temporary->SetRecordID(200);
         temporary->SetValue(ABPropertyID::LastName, "position");
         p.push_back(std::move(temporary));
       },
       "#200 (position) not there before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto after = AfterTheCall();
    for (auto& person : after) {
      person = person->Clone();
    }
    c.garble(after);
    const auto difference = bench::BookDifference(Book(), after);
    ASSERT_TRUE(difference.has_value());
    EXPECT_NE(difference->find(c.told), std::string::npos) << *difference;
  }
}

} // namespace
} // namespace zelvor::test
