#include "platform/contacts/ABAddressBook.h"
#include "platform/contacts/ABPerson.h"
#include "platform/sim/SimulatedContacts.h"
#include "tests/support/PhoneFixture.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace zelvor::test {
namespace {

using namespace platform;

// Copies of a person share its content until one of them changes; these tests hold that no
// change, on either side and on any thread, ever shows through to the other.
class PersonCopyTest : public PhoneFixture {
protected:
  static ABPerson Kari() {
    ABPerson person;
    person.SetRecordID(7);
    person.SetValue(ABPropertyID::FirstName, "Kari");
    person.SetValue(ABPropertyID::LastName, "Nordmann");
    person.SetValue(ABPropertyID::Note, std::string(100, 'n'));
    person.SetMultiValue(ABMultiPropertyID::Phone,
                         {{ABPhoneMobileLabel, "113"}, {ABPhoneMainLabel, "+47 22 33 44 55"}});
    person.SetMultiValue(ABMultiPropertyID::Email, {{"work", "kari.nordmann@example.org"}});
    person.SetImageData(std::vector<std::uint8_t>{1, 2, 3});
    return person;
  }

  struct Change {
    const char* name;
    std::function<void(ABPerson&)> apply;
  };
  static std::vector<Change> Changes() {
    return {
        {"a value set", [](ABPerson& p) { p.SetValue(ABPropertyID::FirstName, "Karin"); }},
        {"a value added", [](ABPerson& p) { p.SetValue(ABPropertyID::JobTitle, "Nurse"); }},
        {"a value removed", [](ABPerson& p) { p.SetValue(ABPropertyID::LastName, std::nullopt); }},
        {"entries replaced",
         [](ABPerson& p) {
           p.SetMultiValue(ABMultiPropertyID::Phone, {{ABPhoneMainLabel, "1"}});
         }},
        {"entries removed", [](ABPerson& p) { p.SetMultiValue(ABMultiPropertyID::Email, {}); }},
        {"image replaced", [](ABPerson& p) { p.SetImageData(std::vector<std::uint8_t>{9}); }},
        {"image removed", [](ABPerson& p) { p.SetImageData(std::nullopt); }},
        {"record id", [](ABPerson& p) { p.SetRecordID(8); }},
        {"assigned another person", [](ABPerson& p) { p = ABPerson(); }},
    };
  }
};

TEST_F(PersonCopyTest, CopiesStayIndependentBothWays) {
  const auto whole = Kari().ToJson();
  for (const auto& change : Changes()) {
    // The copy changes: the original keeps what it had.
    ABPerson original = Kari();
    ABPerson copy = original;
    auto clone = original.Clone();
    change.apply(copy);
    change.apply(*clone);
    EXPECT_EQ(original.ToJson(), whole) << change.name;
    EXPECT_NE(copy.ToJson(), whole) << change.name;
    EXPECT_EQ(copy.ToJson(), clone->ToJson()) << change.name;

    // The original changes: every copy taken before keeps what it had.
    ABPerson source = Kari();
    ABPerson assigned;
    assigned = source;
    const auto cloned = source.Clone();
    const ABPerson copied = source;
    change.apply(source);
    EXPECT_NE(source.ToJson(), whole) << change.name;
    for (const ABPerson* kept :
         std::initializer_list<const ABPerson*>{&assigned, cloned.get(), &copied}) {
      EXPECT_EQ(kept->ToJson(), whole) << change.name;
      EXPECT_TRUE(kept->SameContent(Kari())) << change.name;
    }
  }
}

// Entries read in place stay valid while the person they belong to is unchanged, whatever its
// copies do.
TEST_F(PersonCopyTest, EntriesReadInPlaceOutliveChangesToCopies) {
  auto original = ABPerson::Create();
  *original = Kari();
  const auto& phones = original->MultiValueEntries(ABMultiPropertyID::Phone);
  {
    auto copy = original->Clone();
    copy->SetMultiValue(ABMultiPropertyID::Phone, {});
    EXPECT_TRUE(copy->MultiValueEntries(ABMultiPropertyID::Phone).empty());
  }
  ASSERT_EQ(phones.size(), 2u);
  EXPECT_EQ(phones[0].Value, "113");
}

TEST_F(PersonCopyTest, APersonMovedFromStaysWhole) {
  const auto whole = Kari().ToJson();
  ABPerson source = Kari();
  ABPerson moved = std::move(source);
  ABPerson target;
  target = std::move(moved);
  for (ABPerson* left : {&source, &moved}) {
    EXPECT_EQ(left->ToJson(), whole);
    EXPECT_EQ(left->Value(ABPropertyID::FirstName), "Kari");
    EXPECT_EQ(left->MultiValueEntries(ABMultiPropertyID::Phone).size(), 2u);
    // Still a person in its own right: a change to it reaches nobody else.
    left->SetValue(ABPropertyID::FirstName, "Changed");
  }
  EXPECT_EQ(target.ToJson(), whole);
  EXPECT_EQ(source.Value(ABPropertyID::FirstName), "Changed");
}

// The book hands out copies: a change to one reaches neither the book nor its file, and a change
// the owner makes in the book reaches no copy handed out before.
TEST_F(PersonCopyTest, TheBookAndItsCopiesStayIndependentBothWays) {
  phone->Contacts().SetStatus(kABAuthorizationStatusAuthorized);
  const ABRecordID id = phone->Contacts().AddPerson(Kari());
  const auto stored = [&] {
    auto json = phone->Contacts().People().at(0)->ToJson();
    json.erase("id");
    return json;
  };
  const auto whole = stored();
  auto book = ABAddressBook::Create(nullptr);
  for (const auto& change : Changes()) {
    auto copy = book->CopyArrayOfAllPeople().at(0);
    change.apply(*copy);
    EXPECT_EQ(stored(), whole) << change.name;
  }
  const auto before = book->CopyArrayOfAllPeople().at(0);
  const auto earlier = phone->Contacts().People().at(0);
  ABPerson edited = Kari();
  edited.SetRecordID(id);
  edited.SetValue(ABPropertyID::FirstName, "Karin");
  ASSERT_TRUE(phone->Contacts().UpdatePerson(edited));
  EXPECT_EQ(before->Value(ABPropertyID::FirstName), "Kari");
  EXPECT_EQ(earlier->Value(ABPropertyID::FirstName), "Kari");
  // As the next launch reads it.
  const auto reread = SimulatedContacts(phone->DataFolder() / SimulatedContacts::FileName).People();
  ASSERT_EQ(reread.size(), 1u);
  EXPECT_EQ(reread[0]->Value(ABPropertyID::FirstName), "Karin");
  EXPECT_EQ(reread[0]->MultiValueEntries(ABMultiPropertyID::Phone).size(), 2u);
}

// Other threads read their copies, and copies of copies, while the person they came from changes
// and is copied again on this one. Meant for ThreadSanitizer as much as for the checks.
TEST_F(PersonCopyTest, CopiesAreReadOnSeveralThreadsWhileTheOriginalChanges) {
  constexpr int Readers = 4;
  constexpr int Rounds = 2'000;
  ABPerson original = Kari();
  const auto whole = original.ToJson();
  std::vector<std::shared_ptr<const ABPerson>> copies;
  for (int i = 0; i < Readers; ++i) {
    copies.push_back(original.Clone());
  }
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < Readers; ++i) {
    readers.emplace_back([&, copy = copies[static_cast<std::size_t>(i)]] {
      for (int round = 0; round < Rounds; ++round) {
        const ABPerson again = *copy;
        const bool same = again.SameContent(*copy) &&
                          copy->Value(ABPropertyID::FirstName) == "Kari" &&
                          copy->MultiValueEntries(ABMultiPropertyID::Phone).size() == 2 &&
                          (round % 100 != 0 || copy->ToJson() == whole);
        wrong += same ? 0 : 1;
      }
    });
  }
  std::vector<ABPerson> later;
  for (int round = 0; round < Rounds; ++round) {
    original.SetValue(ABPropertyID::FirstName, "Kari " + std::to_string(round));
    original.SetMultiValue(ABMultiPropertyID::Phone, {{ABPhoneMainLabel, std::to_string(round)}});
    if (round % 100 == 0) {
      later.push_back(original);
    }
  }
  for (auto& reader : readers) {
    reader.join();
  }
  EXPECT_EQ(wrong.load(), 0);
  for (const auto& copy : copies) {
    EXPECT_EQ(copy->ToJson(), whole);
  }
  EXPECT_EQ(later.back().Value(ABPropertyID::FirstName), "Kari 1900");
  EXPECT_EQ(original.Value(ABPropertyID::FirstName), "Kari 1999");
}

// The same with the book: copies handed out are read on other threads while the owner edits the
// people they came from.
TEST_F(PersonCopyTest, BookCopiesAreReadOnOtherThreadsWhileTheOwnerEdits) {
  constexpr int Readers = 3;
  constexpr int Edits = 40;
  phone->Contacts().SetStatus(kABAuthorizationStatusAuthorized);
  const ABRecordID id = phone->Contacts().AddPerson(Kari());
  const auto handedOut = phone->Contacts().People();
  std::atomic<int> wrong{0};
  std::atomic<bool> editing{true};
  std::vector<std::thread> readers;
  for (int i = 0; i < Readers; ++i) {
    readers.emplace_back([&] {
      // Reads until the edits are done, and at least a few times.
      for (int round = 0; round < 50 || editing; ++round) {
        const auto& kept = *handedOut.at(0);
        wrong += kept.Value(ABPropertyID::FirstName) == "Kari" ? 0 : 1;
        for (const auto& person : phone->Contacts().People()) {
          const auto first = person->Value(ABPropertyID::FirstName).value_or("");
          wrong += first.rfind("Kari", 0) == 0 ? 0 : 1;
          wrong += person->MultiValueEntries(ABMultiPropertyID::Phone).size() == 2 ? 0 : 1;
        }
      }
    });
  }
  ABPerson edited = Kari();
  edited.SetRecordID(id);
  for (int edit = 0; edit < Edits; ++edit) {
    edited.SetValue(ABPropertyID::FirstName, "Kari " + std::to_string(edit));
    EXPECT_TRUE(phone->Contacts().UpdatePerson(edited));
  }
  editing = false;
  for (auto& reader : readers) {
    reader.join();
  }
  EXPECT_EQ(wrong.load(), 0);
  ABPerson kept = Kari();
  kept.SetRecordID(id);
  EXPECT_EQ(handedOut.at(0)->ToJson(), kept.ToJson());
  EXPECT_EQ(phone->Contacts().People().at(0)->Value(ABPropertyID::FirstName), "Kari 39");
}

} // namespace
} // namespace zelvor::test
