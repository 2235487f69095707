#include "callroad/CallRoadTexts.h"
#include "tests/callroad/RoadFailureFixture.h"
#include "tests/support/CaseName.h"

namespace zelvor::test {
namespace {

class CallRoadFailureTest : public RoadFailureFixture {
protected:
  void LaunchWithFix() {
    LaunchWith(true, true);
    phone->DeliverFix(59.91273, 10.74609, 12.0);
  }

  // A person as the owner would never make one: exactly what the road gives its own.
  platform::ABRecordID AddLeftoverPositionContact(const std::string& number) {
    platform::ABPerson person;
    person.SetValue(platform::ABPropertyID::FirstName, "59 degrees 1.000 minutes north");
    person.SetValue(platform::ABPropertyID::LastName,
                    platform::LocalizedString(MapScreenTexts::PositionContactLabelKey));
    person.SetMultiValue(platform::ABMultiPropertyID::Phone,
                         {{platform::ABPhoneMainLabel, number}});
    return phone->Contacts().AddPerson(person);
  }
};

// The app ends right before the book saves the temporary person; the owner then adds someone,
// who must not be taken for the temporary person at the next launch.
TEST_F(CallRoadFailureTest, AContactAddedAfterAnEndedRunKeepsItsPlace) {
  AddContact("Kari", "Nordmann", {"113"});
  LaunchWithFix();
  phone->Tap("btn113Call");
  const int start = WriteCount();
  // Find the book's save of the answer: the one that adds the temporary person.
  std::optional<int> temporarySave;
  phone->TapAlertButton(0);
  const auto writes = Writes();
  for (int i = start; i < static_cast<int>(writes.size()); ++i) {
    if (writes[i] == platform::SimulatedContacts::FileName && !temporarySave) {
      temporarySave = i;
    }
  }
  ASSERT_TRUE(temporarySave);

  // The same run again, ended at that save.
  StartAfresh();
  AddContact("Kari", "Nordmann", {"113"});
  LaunchWithFix();
  phone->Tap("btn113Call");
  KillAt({*temporarySave, Phase::Before});
  EXPECT_FALSE(Step([&] { phone->TapAlertButton(0); }));
  StartPhone();
  AddContact("Nina", "Berg", {"22334455"});
  LaunchWith(true, true);
  phone->CallEvent("disconnected");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Kari Nordmann", "Nina Berg"}));
  StartPhone();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Kari Nordmann", "Nina Berg"}));
}

TEST_F(CallRoadFailureTest, AnUnwritablePendingRecordLeavesTheBookAloneAndStillDials) {
  AddContact("Kari", "Nordmann", {"113"});
  LaunchWithFix();
  const auto before = Book();
  FailWritesOf(MapScreenTexts::SubstitutionFileName);
  phone->Journal().Clear();
  TapCall();
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:113"});
  EXPECT_EQ(Book(), before);
  EXPECT_TRUE(phone->Journal().Texts("contacts").empty());
  EXPECT_TRUE(ConsoleMentions(MapScreenTexts::SubstitutionSkippedLine));
  phone->CallEvent("disconnected");
  EXPECT_EQ(Book(), before);
}

// Damage of every kind: the launch goes on, the file is kept aside, the road's own temporary
// person goes, and nobody else is touched.
struct Damage {
  const char* Name;
  const char* Content;
};

class DamagedRecordTest : public CallRoadFailureTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecordTest, ADamagedPendingRecordIsMovedAsideAndNeverStopsALaunch) {
  const char* content = GetParam().Content;
  AddContact("Ola", "Hansen", {"22334455"});
  AddLeftoverPositionContact("113");
  std::ofstream(PendingFile()) << content;
  ASSERT_NO_THROW(LaunchWith(true, true));
  EXPECT_EQ(Names(), std::vector<std::string>{"Ola Hansen"});
  EXPECT_FALSE(std::filesystem::exists(PendingFile()));
  EXPECT_EQ(ReadFile(PendingFile().string() + ".damaged"), content);
  EXPECT_TRUE(ConsoleMentions(MapScreenTexts::PendingDamagedLine));
  phone->CallEvent("disconnected");
  EXPECT_EQ(Names(), std::vector<std::string>{"Ola Hansen"});
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecordTest,
    testing::Values(
        Damage{
            "a value of an unknown kind",
            R"({"temporaryPersonId": null, "savedContacts": [{"id": 1, "values": {"x": "a"}, "multi": {}}]})"},
        Damage{
            "a value kind out of range",
            R"({"temporaryPersonId": null, "savedContacts": [{"id": 1, "values": {"99999999999": "a"}, "multi": {}}]})"},
        Damage{"an id far too large", R"({"temporaryPersonId": 1e300, "savedContacts": []})"},
        Damage{"an id beyond 32 bits", R"({"temporaryPersonId": 4294967297, "savedContacts": []})"},
        Damage{
            "an image byte beyond 255",
            R"({"temporaryPersonId": null, "savedContacts": [{"id": 1, "values": {}, "multi": {}, "image": [300]}]})"},
        Damage{"the contacts not a list", R"({"temporaryPersonId": null, "savedContacts": {}})"},
        Damage{"an id of text", R"({"temporaryPersonId": "x"})"},
        Damage{
            "nested too deep",
            R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])"},
        Damage{"cut short", R"({"temporaryPersonId": null, "savedCo)"}),
    CaseNames());

// A damaged record that can be neither copied nor moved aside (the disk full, the folder not
// writable) is said to be so and is never written over in that run: the copies in it may be all
// that is left of some people. The people it holds still go back, and a later launch that can
// keep it aside brings back nobody twice.
TEST_F(CallRoadFailureTest, ADamagedRecordThatCannotBeKeptAsideIsNeverWrittenOver) {
  AddContact("Kari", "Nordmann", {"113"});
  AddContact("Ola", "Hansen", {"22334455"});
  LaunchWithFix();
  TapCall();
  StartPhone();
  auto json = nlohmann::json::parse(ReadFile(PendingFile()));
  json["temporaryPersonId"] = "x";
  const std::string damaged = json.dump();
  std::ofstream(PendingFile(), std::ios::trunc) << damaged;
  const std::string aside = PendingFile().filename().string() + ".damaged";
  FailWritesOf(aside);
  LaunchWith(true, true);
  EXPECT_TRUE(ConsoleMentions(CallRoadTexts::PendingDamagedInPlaceLine));
  EXPECT_FALSE(ConsoleMentions(CallRoadTexts::PendingDamagedLine));
  EXPECT_EQ(ReadFile(PendingFile()), damaged);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ola Hansen", "Kari Nordmann"}));
  phone->DeliverFix(59.91273, 10.74609, 12.0);
  TapCall();
  phone->CallEvent("disconnected");
  EXPECT_EQ(ReadFile(PendingFile()), damaged) << "never written over in that run";

  StopFailingWrites();
  StartPhone();
  LaunchWith(true, true);
  phone->CallEvent("disconnected");
  EXPECT_EQ(ReadFile(PendingFile().string() + ".damaged"), damaged);
  StartPhone();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ola Hansen", "Kari Nordmann"}));
  EXPECT_EQ(PositionContacts(), 0);
}

// A record damaged at two launches: the first one kept aside stays for the owner beside the
// second, each once.
TEST_F(CallRoadFailureTest, ASecondDamagedRecordIsKeptBesideTheFirst) {
  const std::string first = R"({"temporaryPersonId": null, "savedCo)";
  const std::string second = R"({"temporaryPersonId": "x"})";
  AddContact("Ola", "Hansen", {"22334455"});
  for (const auto& content : {first, second}) {
    std::ofstream(PendingFile()) << content;
    StartPhone();
    ASSERT_NO_THROW(LaunchWith(true, true));
    EXPECT_EQ(Names(), std::vector<std::string>{"Ola Hansen"});
  }
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    if (entry.path().filename().string().starts_with(PendingFile().filename().string() + ".")) {
      kept.push_back(ReadFile(entry.path()));
    }
  }
  std::vector<std::string> expected{first, second};
  std::sort(kept.begin(), kept.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
}

// A position contact left from before is neither displaced nor restored; the road takes it
// away with its own.
TEST_F(CallRoadFailureTest, ALeftoverPositionContactIsNeverTakenForAPerson) {
  AddContact("Kari", "Nordmann", {"113"});
  AddLeftoverPositionContact("113");
  LaunchWithFix();
  TapCall();
  EXPECT_EQ(Screen()->RoadForTesting().Pending().SavedContacts.size(), 1u)
      << "only Kari is displaced";
  EXPECT_EQ(PositionContacts(), 1);
  phone->CallEvent("disconnected");
  EXPECT_EQ(Names(), std::vector<std::string>{"Kari Nordmann"});
}

} // namespace
} // namespace zelvor::test
