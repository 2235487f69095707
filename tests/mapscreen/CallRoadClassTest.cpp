/*
 * Runs CallRoad and its ContactSubstitution record on a simulated address book and a file in the
 * phone's data folder. BeginCall takes the people with the dialled number out of the book, puts a
 * position contact in and writes down what it did; EndCall undoes this from the record, also in
 * another CallRoad object that has loaded the file. The tests cover that round trip, the shape by
 * which a position contact is recognised, and the record's text form.
 */
#include "platform/base/NSFileManager.h"
#include "screens/emergency/CallRoad.h"
#include "tests/support/PhoneFixture.h"

#include <fstream>

namespace zelvor::test {
namespace {

using platform::ABMultiPropertyID;
using platform::ABPropertyID;

constexpr const char* Label = "My position";

// The road on its own, over the simulated book: no screen, no alert, no dial.
class CallRoadClassTest : public PhoneFixture {
protected:
  void SetUp() override {
    PhoneFixture::SetUp();
    phone->Contacts().SetStatus(platform::kABAuthorizationStatusAuthorized);
    book = platform::ABAddressBook::Create(nullptr);
  }

  std::filesystem::path File() { return phone->DataFolder() / "pending.json"; }

  platform::ABRecordID Add(const std::string& first, const std::string& number) {
    platform::ABPerson person;
    person.SetValue(ABPropertyID::FirstName, first);
    person.SetValue(ABPropertyID::Note, "a note");
    person.SetMultiValue(ABMultiPropertyID::Phone, {{platform::ABPhoneMobileLabel, number}});
    return phone->Contacts().AddPerson(person);
  }

  std::vector<std::string> FirstNames() {
    std::vector<std::string> names;
    for (const auto& person : phone->Contacts().People()) {
      names.push_back(person->Value(ABPropertyID::FirstName).value_or(""));
    }
    return names;
  }

  std::shared_ptr<platform::ABAddressBook> book;
};

TEST_F(CallRoadClassTest, ACallDisplacesTheCarriersAndItsEndBringsThemBack) {
  Add("Kari", "113");
  Add("Ola", "22334455");
  CallRoad road(File(), Label);
  road.BeginCall(book, "113", CallRoad::Names{"59 N 10 E", Label});
  // Only Kari has 113, so she goes and Ola stays. The temporary contact is added at the end, which
  // is why its id is compared with the last person's.
  EXPECT_EQ(FirstNames(), (std::vector<std::string>{"Ola", "59 N 10 E"}));
  ASSERT_TRUE(road.Pending.TemporaryPersonId);
  EXPECT_EQ(*road.Pending.TemporaryPersonId, phone->Contacts().People().back()->RecordID());

  // What is on disk is what a new run reads.
  CallRoad next(File(), Label);
  // This object shares no memory with the first one, so all it knows about the call comes from the
  // file.
  next.Load();
  ASSERT_EQ(next.Pending.SavedContacts.size(), 1u);
  EXPECT_EQ(next.Pending.TemporaryNames, (CallRoad::Names{"59 N 10 E", Label}));
  next.EndCall(book);
  // Kari returns behind Ola, though she was first before the call: a restored contact is added at
  // the end and does not get its old place back.
  EXPECT_EQ(FirstNames(), (std::vector<std::string>{"Ola", "Kari"}));
  // With the record gone, a later run finds no call to undo.
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_FALSE(next.IsPending());
}

TEST_F(CallRoadClassTest, OnlyTheRoadsOwnShapeIsTakenForAPositionContact) {
  CallRoad road(File(), Label);
  // The shape is the label as last name, a single phone number, and neither note nor image. The
  // first name is free, since it holds a position that changes from call to call.
  platform::ABPerson own;
  own.SetValue(ABPropertyID::FirstName, "anything");
  own.SetValue(ABPropertyID::LastName, Label);
  own.SetMultiValue(ABMultiPropertyID::Phone, {{platform::ABPhoneMainLabel, "113"}});
  EXPECT_TRUE(road.IsPositionContact(own));
  // Each copy below departs from that shape in one point, so each point is shown to be enough to
  // refuse a contact. This matters for the owner's own contacts, which must not be mistaken for
  // temporary ones.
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

TEST_F(CallRoadClassTest, ThePendingRecordParsesOnlyWhatItWrites) {
  ContactSubstitution record(File());
  record.TemporaryNames = CallRoad::Names{"59 N", Label};
  record.TemporaryPersonId = 7;
  auto person = platform::ABPerson::Create();
  person->SetValue(ABPropertyID::FirstName, "Kari");
  // 0 and 255 are the lowest and highest byte, so the text form must keep the whole range.
  person->SetImageData(std::vector<std::uint8_t>{0, 255});
  record.SavedContacts.push_back(person);
  const auto parsed = ContactSubstitution::Parse(record.ToText());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->TemporaryNames, record.TemporaryNames);
  EXPECT_EQ(parsed->TemporaryPersonId, 7);
  ASSERT_EQ(parsed->SavedContacts.size(), 1u);
  // Parsing makes a new person, so the content is compared and not the pointer.
  EXPECT_TRUE(parsed->SavedContacts[0]->SameContent(*person));
  // Parse must give back nothing at all for these, and no half-filled record. Among them are an id
  // that is negative, the largest signed 32-bit value or a fraction, a name list that is not two
  // strings, a value that is a number where text belongs, and image bytes that are below 0 or not
  // whole.
  for (const char* damaged :
       {"", "null", "[]", R"({"temporaryPersonId": -5, "savedContacts": []})",
        R"({"temporaryPersonId": 2147483647, "savedContacts": []})",
        R"({"temporaryPersonId": 1.5, "savedContacts": []})",
        R"({"temporaryPersonNames": ["a"], "savedContacts": []})",
        R"({"temporaryPersonNames": [1, 2], "savedContacts": []})",
        R"({"savedContacts": [{"id": 1, "values": {"0": 5}, "multi": {}}]})",
        R"({"savedContacts": [{"id": 1, "values": {}, "multi": {"8": []}}]})",
        R"({"savedContacts": [{"id": 1, "values": {}, "multi": {}, "image": [-1]}]})",
        R"({"savedContacts": [{"id": 1, "values": {}, "multi": {}, "image": [1.5]}]})"}) {
    EXPECT_FALSE(ContactSubstitution::Parse(damaged)) << damaged;
  }
}

} // namespace
} // namespace zelvor::test
