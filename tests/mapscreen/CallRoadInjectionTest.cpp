#include "tests/mapscreen/RoadFailureFixture.h"

namespace zelvor::test {
namespace {

// One call from the tap to its end, ended, failed or damaged at every point the code writes a
// file and between all of its steps. The write points come from the hook, so a new write is
// covered without a change here.
class CallRoadInjectionTest : public RoadFailureFixture {
protected:
  using Step = std::pair<const char*, std::function<void()>>;

  std::vector<Step> Steps() {
    return {{"tap", [this] { phone->Tap("btn113Call"); }},
            {"answer and dial", [this] { phone->TapAlertButton(0); }},
            {"dialing", [this] { phone->CallEvent("dialing"); }},
            {"connected", [this] { phone->CallEvent("connected"); }},
            {"disconnected and restore", [this] { phone->CallEvent("disconnected"); }}};
  }

  // A fresh folder with the owner's book, and the app running with a fix. The book as it was.
  std::vector<nlohmann::json> Start() {
    TearDown();
    SetUp();
    AddContact("Kari", "Nordmann", {"113"});
    AddContact("Per", "Olsen", {"+47113"});
    AddContact("Ola", "Hansen", {"22334455"});
    const auto before = Book();
    LaunchWith(true, true);
    phone->DeliverFix(59.91273, 10.74609, 12.0);
    return before;
  }

  // Plays the steps up to the last one given; false when the app was ended on the way.
  bool Play(std::size_t steps) {
    const auto all = Steps();
    for (std::size_t i = 0; i < steps && i < all.size(); ++i) {
      if (!RoadFailureFixture::Step(all[i].second)) {
        return false;
      }
    }
    return true;
  }

  // The owner may add someone who carries the number before the app runs again; the call ends.
  std::vector<nlohmann::json> RelaunchAndEnd(std::vector<nlohmann::json> expected, bool ownerAdds) {
    StartPhone();
    if (ownerAdds) {
      const auto id = AddContact("Nina", "Berg", {"113"});
      for (const auto& person : phone->Contacts().People()) {
        if (person->RecordID() == id) {
          auto json = person->ToJson();
          json.erase("id");
          expected.push_back(json);
        }
      }
      std::sort(expected.begin(), expected.end());
    }
    LaunchWith(true, true);
    phone->CallEvent("disconnected");
    return expected;
  }

  void ExpectWhole(const std::vector<nlohmann::json>& expected) {
    EXPECT_EQ(Book(), expected);
    EXPECT_EQ(PositionContacts(), 0);
    EXPECT_FALSE(HasDuplicates());
  }

  // The write points of the call and their files, from a run without failures.
  std::pair<int, std::vector<std::string>> WritePoints() {
    Start();
    const int first = WriteCount();
    EXPECT_TRUE(Play(Steps().size()));
    const auto writes = Writes();
    return {first, std::vector<std::string>(writes.begin() + first, writes.end())};
  }
};

TEST_F(CallRoadInjectionTest, EndingTheAppAnywhereLosesNoContact) {
  const auto [first, writes] = WritePoints();
  ASSERT_GE(writes.size(), 6u) << "the record and the book are written during a call";
  for (const bool ownerAdds : {false, true}) {
    for (std::size_t i = 0; i < writes.size(); ++i) {
      for (const auto phase : {Phase::Before, Phase::After}) {
        SCOPED_TRACE(testing::Message() << "write " << i << " of " << writes[i]
                                        << (phase == Phase::Before ? ", before" : ", after")
                                        << (ownerAdds ? ", owner adds" : ""));
        const auto before = Start();
        KillAt({first + static_cast<int>(i), phase});
        EXPECT_FALSE(Play(Steps().size())) << "the app was not ended";
        ExpectWhole(RelaunchAndEnd(before, ownerAdds));
      }
    }
    for (std::size_t steps = 0; steps <= Steps().size(); ++steps) {
      SCOPED_TRACE(testing::Message()
                   << "after " << steps << " steps" << (ownerAdds ? ", owner adds" : ""));
      const auto before = Start();
      ASSERT_TRUE(Play(steps));
      ExpectWhole(RelaunchAndEnd(before, ownerAdds));
    }
  }
}

// A save that fails is completed by a later end of a call.
TEST_F(CallRoadInjectionTest, AFailedBookSaveIsCompletedLater) {
  const auto [first, writes] = WritePoints();
  int saves = 0;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    if (writes[i] != platform::SimulatedContacts::FileName) {
      continue;
    }
    ++saves;
    SCOPED_TRACE(testing::Message() << "write " << i);
    const auto before = Start();
    FailWriteAt(first + static_cast<int>(i));
    ASSERT_TRUE(Play(Steps().size()));
    EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:113"});
    phone->CallEvent("disconnected");
    ExpectWhole(before);
    EXPECT_FALSE(Screen()->RoadForTesting().IsPending());
  }
  EXPECT_GE(saves, 3) << "removal, temporary person, end of the call";
}

TEST_F(CallRoadInjectionTest, AnUnwritableRecordLeavesTheBookAsItIs) {
  const auto before = Start();
  FailWritesOf(MapScreenTexts::SubstitutionFileName);
  ASSERT_TRUE(Play(Steps().size()));
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:113"});
  ExpectWhole(before);
}

// Every field of a real record damaged in turn, and the record cut short.
TEST_F(CallRoadInjectionTest, ARecordDamagedFieldByFieldNeverStopsALaunch) {
  Start();
  ASSERT_TRUE(Play(2));
  StartPhone();
  const std::string record = ReadFile(PendingFile());
  const std::string book = ReadFile(folder_ / platform::SimulatedContacts::FileName);
  const auto json = nlohmann::json::parse(record);
  ASSERT_FALSE(json.at("savedContacts").empty());

  std::vector<std::string> variants;
  for (const std::size_t length : {std::size_t(0), record.size() / 3, record.size() - 1}) {
    variants.push_back(record.substr(0, length));
  }
  const auto flat = json.flatten();
  std::set<std::string> paths;
  for (const auto& [path, leaf] : flat.items()) {
    for (std::string p = path; !p.empty(); p = p.substr(0, p.rfind('/'))) {
      paths.insert(p);
    }
  }
  paths.insert("");
  for (const auto& path : paths) {
    const nlohmann::json::json_pointer pointer(path);
    const auto& node = json.at(pointer);
    std::vector<nlohmann::json> replacements;
    if (node.is_string()) {
      replacements = {1};
    } else if (node.is_number()) {
      replacements = {"x", 1e300, 4294967297LL, -2};
    } else if (node.is_array()) {
      replacements = {nlohmann::json::object()};
    } else if (node.is_object()) {
      replacements = {nlohmann::json::array()};
    } else {
      replacements = {"x"};
    }
    for (const auto& replacement : replacements) {
      auto damaged = json;
      damaged[pointer] = replacement;
      variants.push_back(damaged.dump());
    }
    // A property key out of its range or not a number.
    if (!path.empty() &&
        path.substr(path.rfind('/') + 1).find_first_not_of("0123456789") == std::string::npos) {
      const auto parent = pointer.parent_pointer();
      if (json.at(parent).is_object()) {
        for (const char* key : {"99999999999", "x"}) {
          auto damaged = json;
          damaged[parent].erase(pointer.back());
          damaged[parent][key] = node;
          variants.push_back(damaged.dump());
        }
      }
    }
  }
  ASSERT_GE(variants.size(), 20u);
  for (const auto& variant : variants) {
    SCOPED_TRACE(variant);
    phone.reset();
    std::filesystem::remove(PendingFile().string() + ".damaged");
    std::ofstream(folder_ / platform::SimulatedContacts::FileName, std::ios::trunc) << book;
    std::ofstream(PendingFile(), std::ios::trunc) << variant;
    StartPhone();
    ASSERT_NO_THROW(LaunchWith(true, true));
    EXPECT_EQ(ReadFile(PendingFile().string() + ".damaged"), variant);
    EXPECT_EQ(PositionContacts(), 0);
    EXPECT_FALSE(HasDuplicates());
    EXPECT_EQ(Names(), std::vector<std::string>{"Ola Hansen"}) << "nobody else is touched";
  }
}

} // namespace
} // namespace zelvor::test
