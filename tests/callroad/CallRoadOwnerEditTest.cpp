#include "callroad/CallRoad.h"
#include "tests/callroad/RoadFailureFixture.h"
#include "tests/support/CaseName.h"

namespace zelvor::test {
namespace {

using platform::ABMultiPropertyID;
using platform::ABPropertyID;

// What the owner does in the contacts app between a run that ended early and the next launch:
// to the odd position contact the run may have left, and to the rest of the book.
struct OwnerEdit {
  const char* Name;
  bool DeletesPositionContact = false;
  bool RenamesPositionContact = false;
  bool NumbersPositionContact = false;
  bool AddsSomeone = false;
  // After any damage to the book: the first carrier again, under the id a fresh book gives.
  bool AddsACarrierAnew = false;
};

const OwnerEdit Edits[] = {
    {"no edit"},
    {"deletes the position contact", true},
    {"renames the position contact", false, true},
    {"adds a number to the position contact", false, false, true},
    {"adds someone", false, false, false, true},
    {"deletes the position contact and adds someone", true, false, false, true},
    {"renames the position contact and adds someone", false, true, false, true},
    {"adds a number to the position contact and adds someone", false, false, true, true},
    {"adds a carrier anew", false, false, false, false, true},
};

// How the run that makes the call ends: at a write, or with that write failed, or with the disk
// full from that write on, and the app ended before the next call.
enum class Failure { EndedBefore, EndedAfter, Fails, DiskFull };

// The world the next launch meets: the book as it was, damaged and started afresh, with the call
// still running (the app ended during it, and again at the next launch), or one whose ids run
// out: just enough are left for the call's people to come back.
enum class World { AsItWas, BookDamaged, DuringTheCall, NearTheLastId };

const char* Describe(World world) {
  constexpr const char* names[] = {"", ", book damaged", ", relaunched during the call",
                                   ", near the book's last id"};
  return names[static_cast<int>(world)];
}

const char* Describe(Failure failure) {
  constexpr const char* names[] = {"ended before", "ended after", "fails", "disk full from"};
  return names[static_cast<int>(failure)];
}

// Whatever the owner does, and however the call's run ended, every person the call displaced is
// in the book once the files are read afresh, or still in the road's record for a later launch.
class CallRoadOwnerEditTest : public RoadFailureFixture,
                              public testing::WithParamInterface<OwnerEdit> {
protected:
  struct Case {
    bool Location = true;
    World Where = World::AsItWas;
    int Write = 0;
    Failure How = Failure::EndedBefore;
  };

  void Begin(bool location, World where = World::AsItWas) {
    StartAfresh();
    AddContact("Kari", "Nordmann", {"113"});
    AddContact("Per", "Olsen", {"+47113"});
    AddContact("Ola", "Hansen", {"22334455"});
    displaced_ = {Person("Kari"), Person("Per")};
    ola_ = Person("Ola");
    if (where == World::NearTheLastId) {
      // Ids for the two carriers and the position contact, and no more.
      phone.reset();
      const auto file = folder_ / platform::SimulatedContacts::FileName;
      auto json = nlohmann::json::parse(ReadFile(file));
      json["nextId"] = std::int64_t(platform::kABRecordMaxID) - 2;
      std::ofstream(file, std::ios::trunc) << json.dump();
      StartPhone();
    }
    // Without location services the call goes out without a position contact.
    phone->Location().SetServicesEnabled(location);
    LaunchWith(true, true);
    if (location) {
      phone->DeliverFix(59.91273, 10.74609, 12.0);
    }
  }

  std::shared_ptr<platform::ABPerson> Person(const std::string& first) {
    for (const auto& person : phone->Contacts().People()) {
      if (person->Value(ABPropertyID::FirstName) == first) {
        return person;
      }
    }
    return nullptr;
  }

  // The tap, the answer to the notice (or "call anyway" without a fix), the call and its end.
  bool PlayCall() {
    for (const auto& step : std::vector<std::function<void()>>{
             [this] { phone->Tap("btn113Call"); }, [this] { phone->TapAlertButton(0); },
             [this] { phone->CallEvent("dialing"); }, [this] { phone->CallEvent("connected"); },
             [this] { phone->CallEvent("disconnected"); }}) {
      if (!Step(step)) {
        return false;
      }
    }
    return true;
  }

  // The writes of a call that nothing disturbs.
  std::vector<std::string> CallWrites(bool location) {
    Begin(location);
    const int first = WriteCount();
    EXPECT_TRUE(PlayCall());
    const auto writes = Writes();
    return {writes.begin() + first, writes.end()};
  }

  void OwnerEdits(const OwnerEdit& edit) {
    ninaAdded_ = false;
    const std::string label = platform::LocalizedString(MapScreenTexts::PositionContactLabelKey);
    for (const auto& person : phone->Contacts().People()) {
      if (person->Value(ABPropertyID::LastName) != label) {
        continue;
      }
      auto changed = *person;
      if (edit.DeletesPositionContact) {
        EXPECT_TRUE(phone->Contacts().RemovePerson(person->RecordID()));
        continue;
      }
      if (edit.RenamesPositionContact) {
        changed.SetValue(ABPropertyID::FirstName, "Hytta");
        changed.SetValue(ABPropertyID::LastName, "Fjellet");
      }
      if (edit.NumbersPositionContact) {
        auto phones = changed.MultiValue(ABMultiPropertyID::Phone);
        phones.push_back({platform::ABPhoneMobileLabel, "90 11 22 33"});
        changed.SetMultiValue(ABMultiPropertyID::Phone, phones);
      }
      EXPECT_TRUE(phone->Contacts().UpdatePerson(changed));
    }
    if (edit.AddsSomeone) {
      // A book whose ids have run out takes nobody, from the owner either.
      ninaAdded_ = AddContact("Nina", "Berg", {"99887766"}) != platform::kABRecordInvalidID;
    }
  }

  void Run(const OwnerEdit& edit, const Case& c) {
    Begin(c.Location, c.Where);
    const int write = WriteCount() + c.Write;
    switch (c.How) {
    case Failure::EndedBefore:
      KillAt({write, Phase::Before});
      break;
    case Failure::EndedAfter:
      KillAt({write, Phase::After});
      break;
    case Failure::Fails:
      FailWriteAt(write);
      break;
    case Failure::DiskFull:
      FailWritesFrom(write);
      break;
    }
    PlayCall();
    StartPhone();
    // Those the run took out of the book: the rest are the owner's, damage and all.
    const auto inBook = phone->Contacts().People();
    std::erase_if(displaced_, [&](const auto& person) {
      return std::any_of(inBook.begin(), inBook.end(),
                         [&](const auto& held) { return held->SameContent(*person); });
    });
    const bool duringCall = c.Where == World::DuringTheCall;
    if (duringCall) {
      phone->CallEvent("connected");
    }
    OwnerEdits(edit);
    if (c.Where == World::BookDamaged) {
      phone.reset();
      std::ofstream(folder_ / platform::SimulatedContacts::FileName, std::ios::trunc) << "{";
      StartPhone();
    }
    if (edit.AddsACarrierAnew) {
      AddContact("Kari", "Nordmann", {"113"});
    }
    const int shown = PositionContacts();
    LaunchWith(true, true);
    if (duringCall) {
      EXPECT_EQ(PositionContacts(), shown) << "the running call keeps its position contact";
      phone->Restart();
      phone->RunUntilIdle();
      EXPECT_EQ(PositionContacts(), shown) << "also when the app is ended again";
    }
    phone->CallEvent("disconnected");
    StartPhone();
    ExpectNobodyLost(c);
  }

  void ExpectNobodyLost(const Case& c) {
    const auto book = phone->Contacts().People();
    std::vector<std::shared_ptr<platform::ABPerson>> pending;
    if (std::filesystem::exists(PendingFile())) {
      const auto record = ContactSubstitution::Parse(ReadFile(PendingFile()));
      ASSERT_TRUE(record) << "the record the app wrote reads back";
      pending = record->SavedContacts;
    }
    const auto held = [](const auto& people, const platform::ABPerson& wanted) {
      return std::any_of(people.begin(), people.end(),
                         [&](const auto& person) { return person->SameContent(wanted); });
    };
    for (const auto& person : displaced_) {
      EXPECT_TRUE(held(book, *person) || held(pending, *person))
          << person->CompositeName() << " is neither in the book nor pending";
    }
    if (c.Where != World::BookDamaged) {
      EXPECT_TRUE(held(book, *ola_)) << "a person the call never touched is kept";
      EXPECT_EQ(std::count_if(book.begin(), book.end(),
                              [](const auto& person) {
                                return person->Value(ABPropertyID::FirstName) == "Nina";
                              }),
                ninaAdded_ ? 1 : 0);
    }
    if (pending.empty()) {
      const CallRoad road(PendingFile(),
                          platform::LocalizedString(MapScreenTexts::PositionContactLabelKey));
      EXPECT_TRUE(std::none_of(book.begin(), book.end(), [&](const auto& person) {
        return road.IsPositionContact(*person);
      })) << "nothing is pending, yet the road's own contact is left";
    }
  }

  std::vector<std::shared_ptr<platform::ABPerson>> displaced_;
  std::shared_ptr<platform::ABPerson> ola_;
  bool ninaAdded_ = false;
};

TEST_P(CallRoadOwnerEditTest, EveryDisplacedPersonIsInTheBookOrStillPending) {
  const OwnerEdit& edit = GetParam();
  for (const bool location : {true, false}) {
    const auto writes = CallWrites(location);
    ASSERT_GE(writes.size(), 4u)
        << "the record and the book are written as the call begins and ends";
    // Without a position contact the running call and the last ids change nothing.
    const auto worlds = location ? std::vector<World>{World::AsItWas, World::BookDamaged,
                                                      World::DuringTheCall, World::NearTheLastId}
                                 : std::vector<World>{World::AsItWas, World::BookDamaged};
    for (const World where : worlds) {
      for (std::size_t i = 0; i < writes.size(); ++i) {
        for (const Failure how :
             {Failure::EndedBefore, Failure::EndedAfter, Failure::Fails, Failure::DiskFull}) {
          SCOPED_TRACE(testing::Message()
                       << Describe(how) << " write " << i << " of " << writes[i] << ", location "
                       << (location ? "on" : "off") << Describe(where));
          Run(edit, {location, where, static_cast<int>(i), how});
          if (HasFailure()) {
            return;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, CallRoadOwnerEditTest, testing::ValuesIn(Edits), CaseNames());

} // namespace
} // namespace zelvor::test
