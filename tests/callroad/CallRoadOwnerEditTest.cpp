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
};

// How the run that makes the call ends: at a write, or with that write failed, or with the disk
// full from that write on, and the app ended before the next call.
enum class Failure { EndedBefore, EndedAfter, Fails, DiskFull };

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
    bool BookDamaged = false;
    int Write = 0;
    Failure How = Failure::EndedBefore;
  };

  void Begin(bool location) {
    StartAfresh();
    AddContact("Kari", "Nordmann", {"113"});
    AddContact("Per", "Olsen", {"+47113"});
    AddContact("Ola", "Hansen", {"22334455"});
    displaced_ = {Person("Kari"), Person("Per")};
    ola_ = Person("Ola");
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
      AddContact("Nina", "Berg", {"99887766"});
    }
  }

  void Run(const OwnerEdit& edit, const Case& c) {
    Begin(c.Location);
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
    OwnerEdits(edit);
    if (c.BookDamaged) {
      phone.reset();
      std::ofstream(folder_ / platform::SimulatedContacts::FileName, std::ios::trunc) << "{";
      StartPhone();
    }
    LaunchWith(true, true);
    phone->CallEvent("disconnected");
    StartPhone();
    ExpectNobodyLost(edit, c);
  }

  void ExpectNobodyLost(const OwnerEdit& edit, const Case& c) {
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
    if (!c.BookDamaged) {
      EXPECT_TRUE(held(book, *ola_)) << "a person the call never touched is kept";
      EXPECT_EQ(std::count_if(book.begin(), book.end(),
                              [](const auto& person) {
                                return person->Value(ABPropertyID::FirstName) == "Nina";
                              }),
                edit.AddsSomeone ? 1 : 0);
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
};

TEST_P(CallRoadOwnerEditTest, EveryDisplacedPersonIsInTheBookOrStillPending) {
  const OwnerEdit& edit = GetParam();
  for (const bool location : {true, false}) {
    const auto writes = CallWrites(location);
    ASSERT_GE(writes.size(), 4u)
        << "the record and the book are written as the call begins and ends";
    for (const bool damaged : {false, true}) {
      for (std::size_t i = 0; i < writes.size(); ++i) {
        for (const Failure how :
             {Failure::EndedBefore, Failure::EndedAfter, Failure::Fails, Failure::DiskFull}) {
          SCOPED_TRACE(testing::Message()
                       << Describe(how) << " write " << i << " of " << writes[i] << ", location "
                       << (location ? "on" : "off") << (damaged ? ", book damaged" : ""));
          Run(edit, {location, damaged, static_cast<int>(i), how});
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
