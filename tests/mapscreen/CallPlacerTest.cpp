/*
 * Takes CallPlacer through its notices, the dial and the contact changes around a call. The
 * fixture collects each notice in a list; Answer presses a button on the latest one and runs the
 * main queue, which may dial or bring up the next notice. SetUp puts the hub into a state in which
 * the road uses the contact book, and the tests then change single conditions. Results are read
 * from the opened URLs, the simulated people and the road's pending state.
 */
#include "screens/mapscreen/CallPlacer.h"
#include "foundation/AppSettings.h"
#include "foundation/TextKeys.h"
#include "platform/base/NSBundle.h"
#include "platform/contacts/ABPerson.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/support/CaseName.h"
#include "tests/support/PartFixture.h"

namespace zelvor::test {
namespace {

constexpr const char* PositionLabel = "My position";

// The call placer without a screen: the test keeps the notices it asks for and answers them
// itself, over a road of its own and the simulated book and dialler.
class CallPlacerTest : public PartFixture {
protected:
  void SetUp() override {
    PartFixture::SetUp();
    phone->Contacts().SetStatus(platform::kABAuthorizationStatusAuthorized);
    platform::ABPerson kari;
    kari.SetValue(platform::ABPropertyID::FirstName, "Kari");
    kari.SetMultiValue(platform::ABMultiPropertyID::Phone, {{platform::ABPhoneMobileLabel, "113"}});
    phone->Contacts().AddPerson(kari);
    Launch();
    PartHub().ContactsGranted = true;
    PartHub().AddressBook = platform::ABAddressBook::Create(nullptr);
    PartHub().IsUpdatingLocation = true;
    PartHub().HasPositionFix = true;
    PartHub().CurrentPosition->SetCoordinate(59.5, 10.5);
    // The fixture keeps its own pointer to the road, so a test can ask for its state or end the
    // call without going through the placer.
    road = std::make_shared<CallRoad>(phone->DataFolder() / "pending.json", PositionLabel);
    // The callback only stores the notice, so the placer goes no further until the test answers
    // it.
    placer = std::make_shared<CallPlacer>(
        PartHub(), road, std::make_shared<PositionSender>(PartHub()),
        [this](CallPlacer::Notice notice) { notices.push_back(std::move(notice)); });
  }
  void TearDown() override {
    placer.reset();
    PartFixture::TearDown();
  }

  // A person without a first name gives an empty string, so the list has one entry for each person
  // in the book.
  std::vector<std::string> FirstNames() {
    std::vector<std::string> names;
    for (const auto& person : phone->Contacts().People()) {
      names.push_back(person->Value(platform::ABPropertyID::FirstName).value_or(""));
    }
    return names;
  }

  // Answers the last notice with the button, and says what it was.
  std::string Answer(int button) {
    // Returns a text that matches no expected message, so a missing notice shows up as a failed
    // comparison and back() is not called on an empty vector.
    if (notices.empty()) {
      return "<no notice>";
    }
    // The notice is moved out and removed before its button is pressed, because the press can add
    // the next notice to the same list.
    auto notice = std::move(notices.back());
    notices.pop_back();
    // A notice may come without a handler, and calling an empty std::function would throw.
    if (notice.Clicked) {
      notice.Clicked(button);
    }
    phone->RunUntilIdle();
    return notice.Message;
  }

  static std::string Localized(const char* key) { return platform::LocalizedString(key); }

  std::shared_ptr<CallRoad> road;
  std::shared_ptr<CallPlacer> placer;
  std::vector<CallPlacer::Notice> notices;
};

// Without a fix the owner chooses first; with the road in use, the contact notice follows.
TEST_F(CallPlacerTest, TheNoticesComeBeforeTheDialAndOnlyTheirFirstButtonGoesOn) {
  PartHub().HasPositionFix = false;
  placer->CallUserNumber();
  ASSERT_EQ(notices.size(), 1u);
  // Button 0 is the cancel button and the others follow from 1. Here the cancel button is the one
  // that goes on with the call, so Answer(0) means "call anyway" and Answer(1) means "no".
  EXPECT_EQ(notices.back().Cancel, Localized(MapScreenTexts::CallAnywayButtonKey));
  EXPECT_EQ(notices.back().Others,
            std::vector<std::string>{Localized(MapScreenTexts::NoButtonKey)});
  EXPECT_EQ(Answer(1), Localized(MapScreenTexts::NoFixMessageKey));
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(phone->OpenedUrls().empty());

  placer->CallUserNumber();
  EXPECT_EQ(Answer(0), Localized(MapScreenTexts::NoFixMessageKey));
  // The first answer has only brought up the contact notice. Kari must still be in the book until
  // that one is answered too.
  EXPECT_EQ(FirstNames(), std::vector<std::string>{"Kari"}) << "nothing before the notice";
  EXPECT_EQ(Answer(0), Localized(MapScreenTexts::ContactNoticeMessageKey));
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:113"});
  EXPECT_EQ(placer->DialledNumberForTesting(), "113");
  ASSERT_EQ(phone->Contacts().People().size(), 1u);
  // Kari carried the dialled number, so she is out of the book and only the position contact is
  // left. Its name comes from the coordinate set in SetUp: 59.5 is 59 degrees and 0.5 * 60 =
  // 30.000 minutes.
  EXPECT_EQ(phone->Contacts().People().front()->CompositeName(),
            "59 degrees 30.000 minutes north 10 degrees 30.000 minutes east " +
                std::string(PositionLabel));
  EXPECT_TRUE(road->IsPending());
}

// The contact notice is asked only where the road will use the book.
TEST_F(CallPlacerTest, WithoutTheRoadTheCallGoesOutAtOnce) {
  const std::function<void()> noRoad[] = {[this] { PartHub().ContactsGranted = false; },
                                          [this] { PartHub().IsUpdatingLocation = false; },
                                          [this] {
                                            PartHub().IsExtraServiceMode = true;
                                            AppSettings::Instance()->SetIsMobileRegistered(true);
                                          }};
  int dials = 0;
  for (const auto& change : noRoad) {
    SCOPED_TRACE(dials);
    change();
    placer->Call("112", MapScreenTexts::ServiceName112);
    EXPECT_TRUE(notices.empty());
    // The opened URLs add up over the rounds, so each round must add exactly one.
    EXPECT_EQ(phone->OpenedUrls().size(), static_cast<std::size_t>(++dials));
    EXPECT_EQ(phone->OpenedUrls().back(), "tel:112");
    // The call's end runs although no contact was displaced, and must leave the book as it was.
    road->EndCall(placer->ContactsBook());
    EXPECT_EQ(FirstNames(), std::vector<std::string>{"Kari"});
  }
}

TEST_F(CallPlacerTest, ANumberWithoutDigitsTouchesNeitherTheBookNorTheDialler) {
  // Removes the entries from setting up, so any contacts entry found below was caused by these
  // numbers.
  phone->Journal().Clear();
  for (const char* number : {"", "  ", "abc", "--"}) {
    SCOPED_TRACE(number);
    placer->CallNumber(number, MapScreenTexts::ServiceNameOther);
    EXPECT_EQ(Answer(0), Localized(MapScreenTexts::NoNumberMessageKey));
    EXPECT_TRUE(notices.empty());
  }
  EXPECT_TRUE(phone->OpenedUrls().empty());
  EXPECT_TRUE(phone->Journal().Texts("contacts").empty());
  EXPECT_FALSE(road->IsPending());
  EXPECT_TRUE(placer->DialledNumberForTesting().empty());
  // No number and blanks alone count as none, while a single digit is enough, even after a space.
  EXPECT_FALSE(CallPlacer::HasNumber(std::nullopt));
  EXPECT_FALSE(CallPlacer::HasNumber(" \t"));
  EXPECT_TRUE(CallPlacer::HasNumber(" 1"));
}

// A dial that leads to no call puts the contacts back before the owner reads why.
struct FailedDial {
  const char* Name;
  // Applied after the launch and just before the dial, so the setup itself runs under normal
  // conditions.
  std::function<void(platform::Phone&, AppDelegate&)> Fail;
  const char* Title;
  // The message by its key, or as the dialler gave it.
  const char* MessageKey;
  // Used only where MessageKey is null. Each row must set one of the two, because a null pointer
  // can't be turned into the expected string.
  const char* Message;
  // The number the placer still holds afterwards: "113" where the phone can't place calls, and
  // empty where the dialler refused or reported an error.
  const char* Dialled;
};

class FailedDialTest : public CallPlacerTest, public testing::WithParamInterface<FailedDial> {};

TEST_P(FailedDialTest, ADialThatFailsPutsTheContactsBackAtOnce) {
  const auto& c = GetParam();
  c.Fail(*phone, PartHub());
  // CallNumber does not ask the contact notice that Call asks, so the one notice expected here is
  // the failure. The spaces and dashes are dropped, which leaves "113".
  placer->CallNumber(" 1-1-3 ", MapScreenTexts::ServiceName113);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices.back().Title, c.Title);
  EXPECT_EQ(Answer(0), c.MessageKey ? Localized(c.MessageKey) : c.Message);
  EXPECT_EQ(FirstNames(), std::vector<std::string>{"Kari"});
  EXPECT_FALSE(road->IsPending());
  EXPECT_EQ(placer->DialledNumberForTesting(), c.Dialled);
}

INSTANTIATE_TEST_SUITE_P(
    Dials, FailedDialTest,
    testing::Values(
        FailedDial{"no calls",
                   [](platform::Phone&, AppDelegate& hub) { hub.CanPlaceCalls = false; },
                   MapScreenTexts::CallsUnavailableTitle, nullptr,
                   MapScreenTexts::CallsUnavailableMessage, "113"},
        FailedDial{
            "refused", [](platform::Phone& p, AppDelegate&) { p.Settings().OpenUrlRefused = true; },
            MapScreenTexts::DialFailedTitle, MapScreenTexts::DialRefusedMessageKey, nullptr, ""},
        FailedDial{
            "error",
            [](platform::Phone& p, AppDelegate&) { p.Settings().OpenUrlError = "no dialler"; },
            MapScreenTexts::DialFailedTitle, nullptr, "no dialler", ""}),
    CaseNames());

TEST_F(CallPlacerTest, AnAnswerThatComesAfterThePlacerHasGoneDialsNothing) {
  placer->Call("113", MapScreenTexts::ServiceName113);
  ASSERT_EQ(notices.size(), 1u);
  // The notice outlives the placer, so its handler has to notice that the placer has gone. The
  // book is unchanged as well, because contacts are displaced only after this answer.
  placer.reset();
  EXPECT_EQ(Answer(0), Localized(MapScreenTexts::ContactNoticeMessageKey));
  EXPECT_TRUE(phone->OpenedUrls().empty());
  EXPECT_EQ(FirstNames(), std::vector<std::string>{"Kari"});
}

} // namespace
} // namespace zelvor::test
