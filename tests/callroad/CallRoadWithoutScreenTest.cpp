/*
 * Exercises the substitution by calling the road directly, then the text form of the record that
 * carries it from one run to the next. BeginCall takes the carriers out of the book and writes the
 * record to the file; another road on the same path must call Load before its EndCall can put the
 * people back. The later tests leave the book aside: one sends a record through ToText and Parse,
 * the other feeds Parse damaged text and checks which parts survive.
 */
#include "callroad/CallRoad.h"
#include "platform/base/NSFileManager.h"
#include "tests/support/OffMainThread.h"
#include "tests/support/PhoneFixture.h"

#include <fstream>

namespace zelvor::test {
namespace {

using platform::ABMultiPropertyID;
using platform::ABPropertyID;

// Serves as the temporary person's last name, the part by which the road recognises its own
// contacts.
constexpr const char* Label = "My position";

// The road on its own, over the simulated book: no screen, no alert, no dial.
class CallRoadWithoutScreenTest : public PhoneFixture {
protected:
  // The base creates the phone, so it runs first. Access is granted before the book is created, so
  // that the book is opened with it.
  void SetUp() override {
    PhoneFixture::SetUp();
    phone->Contacts().SetStatus(platform::kABAuthorizationStatusAuthorized);
    book = platform::ABAddressBook::Create(nullptr);
  }

  std::filesystem::path File() { return phone->DataFolder() / "pending.json"; }

  // The note also sets these people apart from a position contact, which has none.
  platform::ABRecordID Add(const std::string& first, const std::string& number) {
    platform::ABPerson person;
    person.SetValue(ABPropertyID::FirstName, first);
    person.SetValue(ABPropertyID::Note, "a note");
    person.SetMultiValue(ABMultiPropertyID::Phone, {{platform::ABPhoneMobileLabel, number}});
    return phone->Contacts().AddPerson(person);
  }

  // A person without a first name gives an empty text, so the list keeps one entry per person in
  // book order.
  std::vector<std::string> FirstNames() {
    std::vector<std::string> names;
    for (const auto& person : phone->Contacts().People()) {
      names.push_back(person->Value(ABPropertyID::FirstName).value_or(""));
    }
    return names;
  }

  std::shared_ptr<platform::ABAddressBook> book;
};

TEST_F(CallRoadWithoutScreenTest, ACallDisplacesTheCarriersAndItsEndBringsThemBack) {
  Add("Kari", "113");
  Add("Ola", "22334455");
  CallRoad road(File(), Label);
  road.BeginCall(book, "113", CallRoad::Names{"59 N 10 E", Label});
  EXPECT_EQ(FirstNames(), (std::vector<std::string>{"Ola", "59 N 10 E"}));
  ASSERT_TRUE(road.Pending().TemporaryPersonId);
  // The recorded id has to be the one the book gave the new person, since a later run has only the
  // record to find that person by.
  EXPECT_EQ(*road.Pending().TemporaryPersonId, phone->Contacts().People().back()->RecordID());

  // What is on disk is what a new run reads.
  CallRoad next(File(), Label);
  // Without Load the second road would know nothing of the call that the first one began.
  next.Load();
  ASSERT_EQ(next.Pending().SavedContacts.size(), 1u);
  EXPECT_EQ(next.Pending().TemporaryNames, (CallRoad::Names{"59 N 10 E", Label}));
  next.EndCall(book);
  // Kari stood first before the call and is last now: a displaced person is added anew at the end
  // of the book and does not return to the old place.
  EXPECT_EQ(FirstNames(), (std::vector<std::string>{"Ola", "Kari"}));
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_FALSE(next.IsPending());
}

// The road promises the main thread only; a debug build stops at once when that is broken,
// rather than letting two threads change the book and the record under each other.
TEST_F(CallRoadWithoutScreenTest, UsedOffTheMainThreadADebugBuildStops) {
  // In a build without the check the call would simply run, and the expected stop would not come.
  if (!MainThreadChecked) {
    GTEST_SKIP() << MainThreadUnchecked;
  }
  CallRoad road(File(), Label);
  ExpectEachStopsOffTheMainThread({{"the call road", [&] { road.EndCall(book); }}});
}

TEST_F(CallRoadWithoutScreenTest, OnlyTheRoadsOwnShapeIsTakenForAPositionContact) {
  CallRoad road(File(), Label);
  // The accepted shape: any first name, the label as last name, a single phone entry, no note and
  // no image.
  platform::ABPerson own;
  own.SetValue(ABPropertyID::FirstName, "anything");
  own.SetValue(ABPropertyID::LastName, Label);
  own.SetMultiValue(ABMultiPropertyID::Phone, {{platform::ABPhoneMainLabel, "113"}});
  EXPECT_TRUE(road.IsPositionContact(own));
  // Each variant changes one thing in the accepted person, so a wrong answer points to the rule
  // that was lost. A contact of the owner that merely resembles the road's must not be taken for
  // it.
  auto withNote = own;
  withNote.SetValue(ABPropertyID::Note, "mine");
  auto twoPhones = own;
  twoPhones.SetMultiValue(ABMultiPropertyID::Phone, {{"a", "1"}, {"b", "2"}});
  auto otherName = own;
  otherName.SetValue(ABPropertyID::LastName, "Position");
  auto withImage = own;
  withImage.SetImageData(std::vector<std::uint8_t>{1});
  for (const auto* person : {&withNote, &twoPhones, &otherName, &withImage}) {
    EXPECT_FALSE(road.IsPositionContact(*person));
  }
}

TEST_F(CallRoadWithoutScreenTest, ThePendingRecordReadsBackWhatItWrites) {
  ContactSubstitution record(File());
  record.TemporaryNames = CallRoad::Names{"59 N", Label};
  record.TemporaryPersonId = 7;
  auto person = platform::ABPerson::Create();
  person->SetValue(ABPropertyID::FirstName, "Kari");
  // 0 and 255 are the two ends of the byte range, where a text form with signs or too narrow a
  // limit would go wrong.
  person->SetImageData(std::vector<std::uint8_t>{0, 255});
  person->SetRecordID(3);
  record.SavedContacts.push_back(person);
  using Saving = ContactSubstitution::Saving;
  // One saving step has no witness and the other has one with its last field empty, so both
  // present and absent optional parts make the round trip.
  for (const auto& saving :
       {Saving{Saving::Kind::Restoring, 12, 1, true, std::nullopt},
        Saving{Saving::Kind::Displacing, 12, 0, false, Saving::Witness{9, "Ola", std::nullopt}}}) {
    record.InProgress = saving;
    // Starts as true, so the check below proves that Parse clears the flag for an intact record.
    bool damaged = true;
    const auto parsed = ContactSubstitution::Parse(record.ToText(), &damaged);
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(damaged);
    EXPECT_EQ(parsed->TemporaryNames, record.TemporaryNames);
    EXPECT_EQ(parsed->TemporaryPersonId, 7);
    ASSERT_EQ(parsed->SavedContacts.size(), 1u);
    EXPECT_TRUE(parsed->SavedContacts[0]->SameContent(*person));
    // Checked separately, because SameContent does not compare record ids.
    EXPECT_EQ(parsed->SavedContacts[0]->RecordID(), 3);
    EXPECT_EQ(parsed->InProgress, record.InProgress);
  }
}

// Damage to one part costs that part only: every copy read intact is kept.
TEST_F(CallRoadWithoutScreenTest, ADamagedRecordKeepsEveryPartThatReadsIntact) {
  // Key "0" is the first name, as the check for "Kari" below confirms.
  const std::string kari = R"({"id": 1, "values": {"0": "Kari"}, "multi": {}})";
  // The first four texts are not complete JSON objects and give no record at all. The others give
  // one even when no copy survives, as with an image holding -1 or 1.5, which are not bytes. A bad
  // id, name list or saving step leaves the copy beside it intact, and a damaged copy does not
  // take its neighbour along, whether it stands before or after it.
  const struct {
    std::string text;
    std::size_t copies; // intact copies read
    bool anything;      // anything at all could be read
  } cases[] = {
      {"", 0, false},
      {"null", 0, false},
      {"[]", 0, false},
      {R"({"temporaryPersonId": )", 0, false},
      {R"({"temporaryPersonId": -5, "savedContacts": [)" + kari + "]}", 1, true},
      {R"({"temporaryPersonId": 2147483647, "savedContacts": [)" + kari + "]}", 1, true},
      {R"({"temporaryPersonId": 1.5, "savedContacts": [)" + kari + "]}", 1, true},
      {R"({"temporaryPersonNames": ["a"], "savedContacts": [)" + kari + "]}", 1, true},
      {R"({"temporaryPersonNames": [1, 2], "savedContacts": [)" + kari + "]}", 1, true},
      {R"({"savedContacts": [{"id": 1, "values": {"0": 5}, "multi": {}}, )" + kari + "]}", 1, true},
      {R"({"savedContacts": [)" + kari + R"(, {"id": 1, "values": {}, "multi": {"8": []}}]})", 1,
       true},
      {R"({"savedContacts": [{"id": 1, "values": {}, "multi": {}, "image": [-1]}]})", 0, true},
      {R"({"savedContacts": [{"id": 1, "values": {}, "multi": {}, "image": [1.5]}]})", 0, true},
      {R"({"savedContacts": {}})", 0, true},
      {R"({"savedContacts": [)" + kari + R"(], "saving": {"what": "x", "mark": 1, "from": 0,
          "temporary": true}})",
       1, true},
      {R"({"savedContacts": [)" + kari + R"(], "saving": {"what": "restoring", "mark": 1,
          "from": 2, "temporary": true}})",
       1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as false, so Parse itself has to report the damage.
    bool damaged = false;
    const auto parsed = ContactSubstitution::Parse(c.text, &damaged);
    EXPECT_TRUE(damaged);
    ASSERT_EQ(parsed.has_value(), c.anything);
    if (parsed) {
      ASSERT_EQ(parsed->SavedContacts.size(), c.copies);
      if (c.copies == 1) {
        EXPECT_EQ(parsed->SavedContacts[0]->Value(ABPropertyID::FirstName), "Kari");
      }
      // A saving step that cannot be used is dropped whole. In the last text "from" is 2 although
      // there is only one saved copy.
      EXPECT_FALSE(parsed->InProgress);
    }
  }
}

} // namespace
} // namespace zelvor::test
