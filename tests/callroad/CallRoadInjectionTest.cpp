#include "tests/callroad/RoadFailureFixture.h"

namespace zelvor::test {
namespace {

// One call from the tap to its end, ended, failed or damaged at every point the code writes a
// file and between all of its steps. The write points come from the hook, so a new write is
// covered without a change here. Every case ends by reading the files afresh into a new phone.
class CallRoadInjectionTest : public RoadFailureFixture {
protected:
  using Step = std::pair<const char*, std::function<void()>>;
  using People = std::vector<nlohmann::json>;

  std::vector<Step> Steps() {
    return {{"tap", [this] { phone->Tap("btn113Call"); }},
            {"answer and dial", [this] { phone->TapAlertButton(0); }},
            {"dialing", [this] { phone->CallEvent("dialing"); }},
            {"connected", [this] { phone->CallEvent("connected"); }},
            {"disconnected and restore", [this] { phone->CallEvent("disconnected"); }}};
  }

  // What the owner does in the contacts app while the app is not running.
  enum class Edit { None, AddsACarrier, Deletes, Renames, Renumbers };
  static const char* Name(Edit edit) {
    constexpr const char* names[] = {"no edit", "owner adds a carrier", "owner deletes Kari",
                                     "owner renames Kari", "owner renumbers Per"};
    return names[static_cast<int>(edit)];
  }

  // A fresh folder with the owner's book, and the app running with a fix. The book as it was.
  People Start() {
    StartAfresh();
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

  static nlohmann::json Content(const platform::ABPerson& person) {
    auto json = person.ToJson();
    json.erase("id");
    return json;
  }

  // The app is not running. The owner edits what the book holds; the people of the original
  // book that it does not hold are in the app's record only, and are owed back.
  People OwnerEdits(const People& original, Edit edit) {
    StartPhone();
    const std::string label = platform::LocalizedString(MapScreenTexts::PositionContactLabelKey);
    People owed = original;
    for (const auto& person : phone->Contacts().People()) {
      std::erase(owed, Content(*person));
      const auto first = person->Value(platform::ABPropertyID::FirstName);
      auto changed = *person;
      if (edit == Edit::Deletes && first == "Kari") {
        EXPECT_TRUE(phone->Contacts().RemovePerson(person->RecordID()));
      } else if (edit == Edit::Renames && first == "Kari") {
        changed.SetValue(platform::ABPropertyID::FirstName, "Karin");
        EXPECT_TRUE(phone->Contacts().UpdatePerson(changed));
      } else if (edit == Edit::Renumbers && first == "Per") {
        changed.SetMultiValue(platform::ABMultiPropertyID::Phone,
                              {{platform::ABPhoneMobileLabel, "22 11 33"}});
        EXPECT_TRUE(phone->Contacts().UpdatePerson(changed));
      }
    }
    if (edit == Edit::AddsACarrier) {
      AddContact("Nina", "Berg", {"113"});
    }
    People expected = owed;
    for (const auto& person : phone->Contacts().People()) {
      if (person->Value(platform::ABPropertyID::LastName) != label) {
        expected.push_back(Content(*person));
      }
    }
    std::sort(expected.begin(), expected.end());
    return expected;
  }

  void LaunchAndEnd() {
    LaunchWith(true, true);
    phone->CallEvent("disconnected");
  }

  // What the next launch finds: the files read into a new phone. Everyone expected is there,
  // and nobody else but, where the book cannot tell the owner's edit from a save that never
  // happened, people of the original book brought back beside the owner's version.
  void ExpectWhole(const People& expected, const People& mayComeBack = {}) {
    StartPhone();
    const auto book = Book();
    if (mayComeBack.empty()) {
      EXPECT_EQ(book, expected);
    } else {
      EXPECT_TRUE(std::includes(book.begin(), book.end(), expected.begin(), expected.end()))
          << testing::PrintToString(book);
      for (const auto& person : book) {
        EXPECT_TRUE(std::count(expected.begin(), expected.end(), person) != 0 ||
                    std::count(mayComeBack.begin(), mayComeBack.end(), person) != 0)
            << person;
      }
    }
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

  // The app ended at a write of the call: the owner edits, and the next launch completes the
  // call. With secondEnds, that launch is itself ended at each of its own writes in turn, and
  // the one after completes.
  //
  // Ended between the save that brings the people back and the record that says so, the book
  // shows the same as when that save never happened and the owner edited or deleted people he
  // had added himself: the people edited may come back as they were.
  void KillEditAndRecover(KillPoint point, Edit edit, bool secondEnds, bool restoreUnproven) {
    const auto before = Start();
    KillAt(point);
    EXPECT_FALSE(Play(Steps().size())) << "the app was not ended";
    const auto expected = OwnerEdits(before, edit);
    const auto mayComeBack = restoreUnproven ? before : People();
    const auto folderCopy = folder_.string() + ".copy";
    if (secondEnds) {
      std::filesystem::remove_all(folderCopy);
      std::filesystem::copy(folder_, folderCopy, std::filesystem::copy_options::recursive);
    }
    const int start = WriteCount();
    LaunchAndEnd();
    const int recoveryWrites = WriteCount() - start;
    ExpectWhole(expected, mayComeBack);
    for (int i = 0; secondEnds && i < recoveryWrites; ++i) {
      for (const auto phase : {Phase::Before, Phase::After}) {
        SCOPED_TRACE(testing::Message() << "second end at recovery write " << i
                                        << (phase == Phase::Before ? ", before" : ", after"));
        phone.reset();
        std::filesystem::remove_all(folder_);
        std::filesystem::copy(folderCopy, folder_, std::filesystem::copy_options::recursive);
        StartPhone();
        KillAt({WriteCount() + i, phase});
        EXPECT_FALSE(RoadFailureFixture::Step([this] { LaunchAndEnd(); }))
            << "the app was not ended";
        StartPhone();
        LaunchAndEnd();
        ExpectWhole(expected, mayComeBack);
      }
    }
    std::filesystem::remove_all(folderCopy);
  }

  // Every write point of a call, before and after, with each of the owner's edits given.
  void ForEachKillPoint(std::initializer_list<Edit> edits, bool secondEnds) {
    const auto [first, writes] = WritePoints();
    ASSERT_GE(writes.size(), 5u) << "the record and the book are written during a call";
    // The book's save as the call ends, and the record's write after it.
    const auto restore = std::find(writes.rbegin(), writes.rend(),
                                   std::string(platform::SimulatedContacts::FileName));
    ASSERT_NE(restore, writes.rend());
    const auto restoreSave = static_cast<std::size_t>(writes.rend() - restore - 1);
    for (const Edit edit : edits) {
      for (std::size_t i = 0; i < writes.size(); ++i) {
        for (const auto phase : {Phase::Before, Phase::After}) {
          SCOPED_TRACE(testing::Message()
                       << "write " << i << " of " << writes[i]
                       << (phase == Phase::Before ? ", before" : ", after") << ", " << Name(edit));
          const bool unproven = (i == restoreSave && phase == Phase::After) ||
                                (i == restoreSave + 1 && phase == Phase::Before);
          KillEditAndRecover({first + static_cast<int>(i), phase}, edit, secondEnds, unproven);
        }
      }
    }
  }
};

TEST_F(CallRoadInjectionTest, EndingTheAppAnywhereLosesNoContactNorUndoesTheOwner) {
  ForEachKillPoint({Edit::None, Edit::AddsACarrier, Edit::Deletes, Edit::Renames, Edit::Renumbers},
                   false);
  for (const Edit edit :
       {Edit::None, Edit::AddsACarrier, Edit::Deletes, Edit::Renames, Edit::Renumbers}) {
    for (std::size_t steps = 0; steps <= Steps().size(); ++steps) {
      SCOPED_TRACE(testing::Message() << "after " << steps << " steps, " << Name(edit));
      const auto before = Start();
      ASSERT_TRUE(Play(steps));
      const auto expected = OwnerEdits(before, edit);
      LaunchAndEnd();
      ExpectWhole(expected);
    }
  }
}

// The launch that completes an ended call is itself ended anywhere; the owner's edits that
// touch the displaced people are those a second end could undo.
TEST_F(CallRoadInjectionTest, EndingTheRecoveringLaunchAnywhereLosesNothingEither) {
  ForEachKillPoint({Edit::None, Edit::Deletes, Edit::Renames}, true);
}

// The book is written once as the call begins and once as it ends, however many people the
// call displaces.
TEST_F(CallRoadInjectionTest, ACallWritesTheBookOnceEachWay) {
  const auto bookWrites = [this](int from) {
    const auto writes = Writes();
    return std::count(writes.begin() + from, writes.end(),
                      std::string(platform::SimulatedContacts::FileName));
  };
  for (const int carriers : {0, 3, 8}) {
    SCOPED_TRACE(testing::Message() << carriers + 2 << " people carry the number");
    Start();
    for (int i = 0; i < carriers; ++i) {
      AddContact("Carrier", std::to_string(i), {"113"});
    }
    const auto before = Book();
    const int first = WriteCount();
    ASSERT_TRUE(Play(2));
    EXPECT_EQ(bookWrites(first), 1);
    EXPECT_EQ(Screen()->RoadForTesting().Pending().SavedContacts.size(),
              static_cast<std::size_t>(carriers + 2));
    const int ended = WriteCount();
    phone->CallEvent("disconnected");
    EXPECT_EQ(bookWrites(ended), 1);
    ExpectWhole(before);
  }
}

// Each write of the call fails in turn (a full disk, an I/O error): the call still goes out, a
// later end of a call completes what was left, and the next launch finds the book whole.
TEST_F(CallRoadInjectionTest, AFailedWriteIsCompletedLaterAndLosesNothing) {
  const auto [first, writes] = WritePoints();
  int saves = 0;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    saves += writes[i] == platform::SimulatedContacts::FileName ? 1 : 0;
    SCOPED_TRACE(testing::Message() << "write " << i << " of " << writes[i]);
    const auto before = Start();
    FailWriteAt(first + static_cast<int>(i));
    ASSERT_TRUE(Play(Steps().size()));
    EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:113"});
    phone->CallEvent("disconnected");
    EXPECT_FALSE(Screen()->RoadForTesting().IsPending());
    ExpectWhole(before);
    LaunchAndEnd();
    ExpectWhole(before);
  }
  EXPECT_EQ(saves, 2) << "one save as the call begins, one as it ends";
}

TEST_F(CallRoadInjectionTest, AnUnwritableRecordLeavesTheBookAsItIs) {
  const auto before = Start();
  FailWritesOf(MapScreenTexts::SubstitutionFileName);
  ASSERT_TRUE(Play(Steps().size()));
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:113"});
  ExpectWhole(before);
}

// Every field of a real record damaged in turn, and the record cut short.
TEST_F(CallRoadInjectionTest, ARecordDamagedFieldByFieldCostsOnlyWhatIsDamaged) {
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
    phone->CallEvent("disconnected");
    // Every displaced person whose copy is intact comes back; nobody else is touched.
    std::vector<std::string> expected{"Ola Hansen"};
    const auto damaged = nlohmann::json::parse(variant, nullptr, false);
    const auto saved = damaged.is_object() ? damaged.find("savedContacts") : damaged.end();
    for (const auto& copy : json.at("savedContacts")) {
      if (saved != damaged.end() && saved->is_array() &&
          std::find(saved->begin(), saved->end(), copy) != saved->end()) {
        expected.push_back(platform::ABPerson::FromJson(copy)->CompositeName());
      }
    }
    StartPhone();
    auto names = Names();
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(PositionContacts(), 0);
    EXPECT_FALSE(HasDuplicates());
  }
}

// A record with one copy damaged, the others intact: the launch that sets it aside and writes
// what it could read is ended at each of its writes, and the one after still brings back every
// intact copy, once.
TEST_F(CallRoadInjectionTest, EndingTheLaunchThatSetsADamagedRecordAsideLosesNoIntactCopy) {
  const auto before = Start();
  ASSERT_TRUE(Play(2));
  StartPhone();
  auto json = nlohmann::json::parse(ReadFile(PendingFile()));
  ASSERT_EQ(json.at("savedContacts").size(), 2u);
  json["savedContacts"].push_back({{"id", "x"}});
  const std::string record = json.dump();
  const std::string book = ReadFile(folder_ / platform::SimulatedContacts::FileName);
  const auto reset = [&] {
    phone.reset();
    std::filesystem::remove(PendingFile().string() + ".damaged");
    std::filesystem::remove(PendingFile().string() + ".damaged.2");
    std::ofstream(folder_ / platform::SimulatedContacts::FileName, std::ios::trunc) << book;
    std::ofstream(PendingFile(), std::ios::trunc) << record;
    StartPhone();
  };
  reset();
  const int start = WriteCount();
  LaunchAndEnd();
  const int launchWrites = WriteCount() - start;
  ExpectWhole(before);
  ASSERT_GE(launchWrites, 1);
  for (int i = 0; i < launchWrites; ++i) {
    for (const auto phase : {Phase::Before, Phase::After}) {
      SCOPED_TRACE(testing::Message() << "end at launch write " << i
                                      << (phase == Phase::Before ? ", before" : ", after"));
      reset();
      KillAt({WriteCount() + i, phase});
      EXPECT_FALSE(RoadFailureFixture::Step([this] { LaunchAndEnd(); })) << "the app was not ended";
      StartPhone();
      LaunchAndEnd();
      ExpectWhole(before);
      EXPECT_EQ(ReadFile(PendingFile().string() + ".damaged"), record);
      EXPECT_FALSE(std::filesystem::exists(PendingFile().string() + ".damaged.2")) << "kept once";
    }
  }
}

} // namespace
} // namespace zelvor::test
