#include "callroad/CallRoadTexts.h"
#include "callroad/ContactSubstitution.h"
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

// The app ends right after the save that displaced the carriers, before the record says so; the
// book is damaged, set aside and started afresh, and the owner adds a person who takes the first
// carrier's id, name and number. The id proves nothing in a book that started again: the other
// carrier comes back.
TEST_F(CallRoadFailureTest, ABookStartedAfreshVouchesForNoId) {
  const auto begin = [this] {
    AddContact("Kari", "Nordmann", {"113"});
    AddContact("Per", "Olsen", {"+47113"});
    AddContact("Ola", "Hansen", {"22334455"});
    LaunchWithFix();
    phone->Tap("btn113Call");
  };
  begin();
  const int start = WriteCount();
  phone->TapAlertButton(0);
  const auto writes = Writes();
  const auto save = std::find(writes.begin() + start, writes.end(),
                              std::string(platform::SimulatedContacts::FileName));
  ASSERT_NE(save, writes.end());

  StartAfresh();
  begin();
  const auto per = phone->Contacts().People()[1];
  KillAt({static_cast<int>(save - writes.begin()), Phase::After});
  EXPECT_FALSE(Step([&] { phone->TapAlertButton(0); }));
  phone.reset();
  std::ofstream(folder_ / platform::SimulatedContacts::FileName, std::ios::trunc) << "{";
  StartPhone();
  phone->Contacts().SetStatus(platform::kABAuthorizationStatusAuthorized);
  ASSERT_EQ(AddContact("Kari", "Nordmann", {"113"}), 1);
  LaunchWith(true, true);
  phone->CallEvent("disconnected");
  StartPhone();
  const auto book = phone->Contacts().People();
  EXPECT_TRUE(std::any_of(book.begin(), book.end(), [&](const auto& person) {
    return person->SameContent(*per);
  })) << "Per Olsen is back";
  EXPECT_EQ(PositionContacts(), 0);
}

// A book hands out each id once: the people a call takes out must find ids when they come back.
// With too few left, nobody is displaced; when the owner uses ids up during the call, those
// that fit come back, the position contact goes, and the others stay owed, never lost.
TEST_F(CallRoadFailureTest, ABookNearItsLastIdTakesBackEveryoneItDisplaced) {
  const struct {
    const char* Name;
    std::int64_t IdsLeft;
    int OwnerAddsDuringCall;
    bool Displaced;
    std::size_t StillOwed;
  } cases[] = {
      {"ids for the carriers and the position contact", 3, 0, true, 0},
      {"one id short", 2, 0, false, 0},
      {"none left", 0, 0, false, 0},
      {"the owner takes one during the call", 3, 1, true, 1},
      {"the owner takes them all during the call", 3, 2, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    StartAfresh();
    AddContact("Kari", "Nordmann", {"113"});
    AddContact("Per", "Olsen", {"+47113"});
    AddContact("Ola", "Hansen", {"22334455"});
    const auto people = phone->Contacts().People();
    phone.reset();
    const auto file = folder_ / platform::SimulatedContacts::FileName;
    auto json = nlohmann::json::parse(ReadFile(file));
    json["nextId"] = std::int64_t(platform::kABRecordMaxID) + 1 - c.IdsLeft;
    std::ofstream(file, std::ios::trunc) << json.dump();
    StartPhone();
    LaunchWithFix();
    TapCall();
    EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:113"});
    EXPECT_EQ(phone->Contacts().People().size() < people.size(), c.Displaced);
    for (int i = 0; i < c.OwnerAddsDuringCall; ++i) {
      AddContact("Nina" + std::to_string(i), "Berg", {"99887766"});
    }
    phone->CallEvent("dialing");
    phone->CallEvent("disconnected");
    StartPhone();
    const auto book = phone->Contacts().People();
    std::vector<std::shared_ptr<platform::ABPerson>> owed;
    if (std::filesystem::exists(PendingFile())) {
      owed = ContactSubstitution::Parse(ReadFile(PendingFile()))->SavedContacts;
    }
    const auto holds = [](const auto& list, const platform::ABPerson& wanted) {
      return std::any_of(list.begin(), list.end(),
                         [&](const auto& person) { return person->SameContent(wanted); });
    };
    for (const auto& person : people) {
      EXPECT_TRUE(holds(book, *person) || holds(owed, *person)) << person->CompositeName();
    }
    EXPECT_EQ(owed.size(), c.StillOwed);
    EXPECT_EQ(PositionContacts(), 0);
  }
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
