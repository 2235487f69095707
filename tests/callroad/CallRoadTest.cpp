/*
 * Drives the map screen on a simulated phone and checks what placing a call does to the address
 * book: the people carrying the dialled number give way to one temporary person named after the
 * position, and return when the call ends. A typical test fills the book, launches, takes a
 * snapshot with Book(), taps the call button and sends call events. The snapshot has to come
 * before the tap, because it is the expected state after the end. Other tests restart the app,
 * make saves or dials fail, or withdraw access while a substitution is pending in its file.
 */
#include "tests/support/CaseName.h"
#include "tests/support/MapScreenFixture.h"

#include "callroad/ContactHelper.h"
#include "foundation/AppDelegate.h"

namespace zelvor::test {
namespace {

class CallRoadTest : public MapScreenFixture {
protected:
  // Contacts and location granted, a fix: the road with the contact substitution.
  void LaunchWithFix() {
    // The first flag grants the contacts, the second the location.
    LaunchWith(true, true);
    // The answer is set before the fix arrives, so a lookup started by the fix already finds it.
    phone->Location().SetGeocodeAnswer({"Street 1", "0000 Zelvik"});
    phone->DeliverFix(59.91273, 10.74609, 12.0);
  }

  // The temporary person's name: the position as the labels show it, and the road's label.
  std::string PositionName() {
    // Reads the labels at the moment it is called, so after another fix it gives the name for the
    // new position, not the one an earlier tap used.
    return Text("labLocationNorth") + " " + Text("labLocationEast") + " " +
           platform::LocalizedString(MapScreenTexts::PositionContactLabelKey);
  }
};

TEST_F(CallRoadTest, TheCallPutsThePositionContactInPlaceAndTheEndPutsTheBookBack) {
  AddContact("Kari", "Nordmann", {"113"});
  AddContact("Ola", "Hansen", {"22334455"});
  LaunchWithFix();
  const auto before = Book();
  phone->Tap("btn113Call");
  EXPECT_EQ(TopAlertMessage(), platform::LocalizedString(MapScreenTexts::ContactNoticeMessageKey));
  EXPECT_TRUE(phone->OpenedUrls().empty()) << "the notice comes before the dial";
  // Button 0 of the notice lets the call go on; until then no URL has been opened.
  phone->TapAlertButton(0);
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:113"});
  // Ola does not carry 113 and stays; only Kari is replaced, and the temporary person stands last.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ola Hansen", PositionName()}));
  phone->CallEvent("dialing");
  phone->CallEvent("connected");
  phone->CallEvent("disconnected");
  EXPECT_EQ(Book(), before);
  // The file goes once the book is back, so a later launch finds nothing left to complete.
  EXPECT_FALSE(std::filesystem::exists(phone->DataFolder() / MapScreenTexts::SubstitutionFileName));
}

// How many people carry the number decides whether they are replaced; the temporary person
// goes at the end in every case.
class CarriersTest : public CallRoadTest, public testing::WithParamInterface<int> {};

// Ten is the last count that is still replaced. From eleven carriers on, the people stay and the
// temporary person is merely added.
TEST_P(CarriersTest, TenCarriersAreReplacedElevenAreLeftAlone) {
  const int carriers = GetParam();
  for (int i = 0; i < carriers; ++i) {
    AddContact("Person" + std::to_string(i), "Carrier", {"113"});
  }
  LaunchWithFix();
  const auto before = Book();
  TapCall();
  const auto names = Names();
  if (carriers == 10) {
    EXPECT_EQ(names, std::vector<std::string>{PositionName()});
  } else {
    // Eleven untouched carriers and the temporary person: 11 + 1 = 12.
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(names.back(), PositionName());
  }
  phone->CallEvent("connected");
  phone->CallEvent("disconnected");
  // With eleven carriers nobody was displaced, so the end only has the temporary person to remove.
  EXPECT_EQ(Book(), before);
}

INSTANTIATE_TEST_SUITE_P(Carriers, CarriersTest, testing::Values(10, 11),
                         [](const testing::TestParamInfo<int>& info) {
                           // The count becomes part of the test name, giving 10Carriers and
                           // 11Carriers.
                           return std::to_string(info.param) + "Carriers";
                         });

// "+47 113" cleans to +47113, so both entries match. A person collected once per matching number
// would come back twice, and the book would no longer equal the snapshot.
TEST_F(CallRoadTest, APersonWithTwoMatchingNumbersIsReplacedAndRestoredOnce) {
  AddContact("Kari", "Nordmann", {"113", "+47 113"});
  LaunchWithFix();
  const auto before = Book();
  TapCall();
  EXPECT_EQ(Names(), std::vector<std::string>{PositionName()});
  phone->CallEvent("disconnected");
  EXPECT_EQ(Book(), before);
}

// The number 113 is compared as 113 and as +47113. Per has the second form; Eva's 0047113 equals
// neither, so she stays in the book.
TEST_F(CallRoadTest, ANumberMatchesWithTheCountryPrefix) {
  AddContact("Per", "Olsen", {"+47113"});
  AddContact("Eva", "Berg", {"0047113"});
  LaunchWithFix();
  TapCall();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Eva Berg", PositionName()}));
}

// Only the call this screen dialled touches the book, and only while its substitution is
// pending.
TEST_F(CallRoadTest, CallsFromElsewhereNeverTouchTheBook) {
  AddContact("Kari", "Nordmann", {"113"});
  LaunchWithFix();
  // Cleared after the launch, so that only contact entries caused by the call events are counted.
  phone->Journal().Clear();
  phone->CallEvent("incoming");
  phone->CallEvent("connected");
  phone->CallEvent("disconnected");
  EXPECT_TRUE(phone->Journal().Texts("contacts").empty());
  // After one call of its own, a later call from elsewhere finds nothing pending.
  TapCall();
  // Ends the screen's own call and completes its substitution, which leaves nothing pending for
  // the incoming call that follows.
  phone->CallEvent("disconnected");
  phone->Journal().Clear();
  phone->CallEvent("incoming");
  phone->CallEvent("disconnected");
  EXPECT_TRUE(phone->Journal().Texts("contacts").empty());
  EXPECT_EQ(Names(), std::vector<std::string>{"Kari Nordmann"});
}

TEST_F(CallRoadTest, ASecondTapKeepsTheDisplacedPeopleAndNeverTakesTheTemporaryPerson) {
  AddContact("Kari", "Nordmann", {"113"});
  LaunchWithFix();
  const auto before = Book();
  TapCall();
  // The new fix changes the labels and so the expected name. The check after the second tap
  // therefore shows that the earlier temporary person has been replaced and not kept beside a new
  // one.
  phone->DeliverFix(59.92, 10.75, 8.0);
  TapCall();
  EXPECT_EQ(Names(), std::vector<std::string>{PositionName()}) << "one temporary person";
  // Only Kari may be in the record. If the second tap saved the first temporary person as
  // displaced, there would be two copies, and the end would put a position contact into the book
  // for good.
  EXPECT_EQ(Screen()->RoadForTesting().Pending().SavedContacts.size(), 1u);
  phone->CallEvent("disconnected");
  EXPECT_EQ(Book(), before);
}

TEST_F(CallRoadTest, RestoreFailureKeepsTheCopyAndALaterEndBringsItBack) {
  AddContact("Kari", "Nordmann", {"113"});
  LaunchWithFix();
  const auto before = Book();
  TapCall();
  auto screen = Screen();
  // Remove the temporary person first, so the next save is the restore's.
  ASSERT_TRUE(screen->RoadForTesting().Pending().TemporaryPersonId);
  // Exactly one save fails. The restore called directly below uses it up, so the later
  // "disconnected" event meets a working book again.
  phone->Contacts().FailNextSaves(1);
  screen->RestoreSavedContacts();
  EXPECT_EQ(screen->RoadForTesting().Pending().SavedContacts.size(), 1u)
      << "the copy stays pending";
  // The copy stays on disk as well as in memory, so the contact would survive the app ending at
  // this point.
  EXPECT_TRUE(std::filesystem::exists(phone->DataFolder() / MapScreenTexts::SubstitutionFileName));
  phone->CallEvent("disconnected");
  EXPECT_EQ(Book(), before);
  EXPECT_FALSE(screen->RoadForTesting().Pending().IsPending());
}

// A run that ends during the call loses no contact: the next launch completes the substitution
// once the book may be used.
TEST_F(CallRoadTest, APendingSubstitutionIsCompletedAtTheNextLaunch) {
  AddContact("Kari", "Nordmann", {"113"});
  AddContact("Ola", "Hansen", {"113", "22334455"});
  LaunchWithFix();
  const auto before = Book();
  TapCall();
  // Both people carry 113, so the temporary person stands alone. This makes sure that people
  // really are missing from the book when the app restarts.
  ASSERT_EQ(Names().size(), 1u);
  // No call event has been sent, so no call is running at the relaunch and the substitution is
  // completed instead of kept.
  phone->Restart();
  phone->RunUntilIdle();
  EXPECT_EQ(Book(), before);
  EXPECT_FALSE(std::filesystem::exists(phone->DataFolder() / MapScreenTexts::SubstitutionFileName));
}

// A phone's system ends an app in the background whenever it needs the memory, also during a
// call: the person who opens the app again keeps the position contact on the call screen until
// the call ends, however often the app is ended meanwhile. A call that ended while the app was
// not running is completed at the next launch.
TEST_F(CallRoadTest, ARelaunchDuringTheCallKeepsThePositionContactUntilItsEnd) {
  // Before is sent first, then the app is relaunched Relaunches times. Two relaunches check that
  // the first one leaves the pending record usable for the second.
  const struct {
    const char* Name;
    std::vector<const char*> Before; // call events before the relaunches
    int Relaunches;
    bool EndsWhileAway; // the call ends before the last relaunch
  } cases[] = {
      {"while dialling", {"dialing"}, 1, false},
      {"while connected", {"dialing", "connected"}, 1, false},
      {"ended twice during the call", {"dialing", "connected"}, 2, false},
      {"an incoming call after the dial", {"incoming"}, 1, false},
      {"the call ended while away", {"dialing", "connected"}, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Released first, because a plain assignment would build the new phone while the old one still
    // exists.
    phone.reset();
    phone = MakePhone();
    phone->SetAppEntry(&Application::Main);
    AddContact("Kari", "Nordmann", {"113"});
    AddContact("Ola", "Hansen", {"22334455"});
    LaunchWithFix();
    const auto before = Book();
    TapCall();
    // Kept as a value for the comparison after the relaunch. PositionName() reads the labels, and
    // the relaunched screen is given no new fix.
    const auto during = Names();
    ASSERT_EQ(during, (std::vector<std::string>{"Ola Hansen", PositionName()}));
    for (const char* event : c.Before) {
      phone->CallEvent(event);
    }
    for (int i = 0; i < c.Relaunches; ++i) {
      // Picks the last relaunch: with Relaunches at 1 this is i = 0. Splitting the restart into
      // Terminate and Launch leaves a gap in which the call can end without the app seeing the
      // event.
      if (c.EndsWhileAway && i + 1 == c.Relaunches) {
        phone->Terminate();
        phone->CallEvent("disconnected");
        phone->Launch();
      } else {
        phone->Restart();
      }
      phone->RunUntilIdle();
    }
    // The call is already over here, so the checks for a running call and its end do not apply.
    if (c.EndsWhileAway) {
      EXPECT_EQ(Book(), before) << "the next launch completes a call that ended meanwhile";
      continue;
    }
    EXPECT_EQ(Names(), during) << "the call still runs";
    EXPECT_TRUE(Hub().IsCallActive) << "the running call counts as one";
    phone->CallEvent("disconnected");
    EXPECT_EQ(Book(), before);
    // The relaunched app handled the end as that of a call it knew, although an earlier run had
    // placed it.
    EXPECT_TRUE(Hub().CallJustEnded);
    EXPECT_FALSE(
        std::filesystem::exists(phone->DataFolder() / MapScreenTexts::SubstitutionFileName));
  }
}

TEST_F(CallRoadTest, WithoutBookAccessThePendingSubstitutionWaits) {
  AddContact("Kari", "Nordmann", {"113"});
  LaunchWithFix();
  const auto before = Book();
  TapCall();
  phone->Contacts().SetStatus(platform::kABAuthorizationStatusDenied);
  phone->Restart();
  // The launch without access leaves the temporary person in place, so the book still differs from
  // the snapshot. The next launch, with access, completes the same substitution.
  EXPECT_NE(Book(), before);
  phone->Contacts().SetStatus(platform::kABAuthorizationStatusAuthorized);
  phone->Restart();
  EXPECT_EQ(Book(), before);
}

// The dialled form is digits with at most one leading '+'; nothing else reaches the URL, and a
// number without digits touches neither the book nor the dialler.
TEST_F(CallRoadTest, TheNumberIsCleanedBeforeAnythingIsTouched) {
  // A plus survives only before the first digit, and only once: "++113" gives +113, while " 22+33
  // " gives 2233. From "113;phone-context=x?a=b#c" just the digits remain, so no parameter reaches
  // the URL.
  const std::pair<const char*, const char*> cases[] = {
      {"+47 (22) 33-44", "tel:+47223344"},
      {" 22+33 ", "tel:2233"},
      {"++113", "tel:+113"},
      {"113;phone-context=x?a=b#c", "tel:113"},
  };
  AddContact("Kari", "Nordmann", {"113"});
  LaunchWithFix();
  for (const auto& [stored, url] : cases) {
    SCOPED_TRACE(stored);
    Defaults().SetString(stored, DefaultsKeys::UserNumberKey);
    TapCall();
    // The list grows with each dial in this loop, so the last entry is the one that belongs to
    // this case.
    EXPECT_EQ(phone->OpenedUrls().back(), url);
    // Ends the call so that the next number starts from a restored book with nothing pending.
    phone->CallEvent("disconnected");
  }
  for (const char* stored : {"abc", "+", "--"}) {
    SCOPED_TRACE(stored);
    Defaults().SetString(stored, DefaultsKeys::UserNumberKey);
    // OpenedUrls() starts empty again after this; without it the dials of the first loop would
    // fail the check below.
    phone->Journal().Clear();
    TapCall();
    EXPECT_EQ(TopAlertMessage(), platform::LocalizedString(MapScreenTexts::NoNumberMessageKey));
    phone->TapAlertButton(0);
    EXPECT_TRUE(phone->Journal().Texts("contacts").empty());
    EXPECT_TRUE(phone->OpenedUrls().empty());
  }
  // The space and the second plus go, the leading plus stays: "+4 7+1" becomes +471.
  EXPECT_EQ(ContactHelper::CleanNumber("+4 7+1"), "+471");
}

// The dialler answers with an error, or refuses.
class DialFailureTest : public CallRoadTest, public testing::WithParamInterface<bool> {};

TEST_P(DialFailureTest, AFailedDialPutsTheContactsBackAtOnce) {
  const bool withError = GetParam();
  AddContact("Kari", "Nordmann", {"113"});
  LaunchWithFix();
  const auto before = Book();
  if (withError) {
    phone->Settings().OpenUrlError = "no dialler";
  } else {
    phone->Settings().OpenUrlRefused = true;
  }
  TapCall();
  // No "disconnected" event is sent in this test, so it is the failed dial itself that brings the
  // contacts back.
  EXPECT_EQ(Book(), before);
  ASSERT_EQ(phone->VisibleAlerts().size(), 1u);
  EXPECT_EQ(phone->VisibleAlerts().back()->Title(), MapScreenTexts::DialFailedTitle);
  EXPECT_EQ(TopAlertMessage(),
            withError ? "no dialler"
                      : platform::LocalizedString(MapScreenTexts::DialRefusedMessageKey));
  // The dialled number is forgotten along with the pending record, so the failed attempt leaves no
  // call state behind.
  EXPECT_TRUE(Screen()->DialledNumberForTesting().empty());
  EXPECT_FALSE(Screen()->RoadForTesting().Pending().IsPending());
}

INSTANTIATE_TEST_SUITE_P(Dials, DialFailureTest, testing::Bool(),
                         BoolNames("DiallerError", "DiallerRefuses"));

TEST_F(CallRoadTest, WhenCallsCannotBePlacedTheContactsGoBackBeforeTheAlert) {
  AddContact("Kari", "Nordmann", {"113"});
  LaunchWithFix();
  const auto before = Book();
  // Set after the launch, because Current() is the delegate of the running app.
  AppDelegate::Current()->CanPlaceCalls = false;
  TapCall();
  EXPECT_TRUE(phone->OpenedUrls().empty());
  ASSERT_EQ(phone->VisibleAlerts().size(), 1u);
  EXPECT_EQ(phone->VisibleAlerts().back()->Title(), MapScreenTexts::CallsUnavailableTitle);
  EXPECT_EQ(Book(), before);
  EXPECT_FALSE(Screen()->RoadForTesting().IsPending());
}

// Another screen may change the shared number field; the map screen reads the settings itself.
TEST_F(CallRoadTest, TheCallButtonResolvesItsOwnNumber) {
  LaunchWithFix();
  Defaults().SetString("22334455", DefaultsKeys::UserNumberKey);
  // The shared field is made to differ from the stored setting, empty here and 999 below, so the
  // dialled URL shows which of the two was read.
  AppDelegate::Current()->UserNumber = "";
  TapCall();
  EXPECT_EQ(phone->OpenedUrls().back(), "tel:22334455");
  Defaults().SetString(" 113 ", DefaultsKeys::UserNumberKey);
  AppDelegate::Current()->UserNumber = "999";
  TapCall();
  EXPECT_EQ(phone->OpenedUrls().back(), "tel:113");
}

TEST_F(CallRoadTest, WithoutAFixTheCallWaitsForTheOwnersChoice) {
  LaunchWith(true, true);
  phone->Tap("btn113Call");
  EXPECT_EQ(TopAlertMessage(), platform::LocalizedString(MapScreenTexts::NoFixMessageKey));
  // Button 1 gives the call up; button 0, tapped further down, goes on without a position.
  phone->TapAlertButton(1);
  EXPECT_TRUE(phone->OpenedUrls().empty());
  phone->Tap("btn113Call");
  phone->TapAlertButton(0);
  // The contact notice follows, then the dial.
  EXPECT_EQ(TopAlertMessage(), platform::LocalizedString(MapScreenTexts::ContactNoticeMessageKey));
  phone->TapAlertButton(0);
  // The list holds a single URL, so the attempt that was given up dialled nothing.
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:113"});
}

TEST_F(CallRoadTest, WithoutBookAccessTheCallGoesOutAlone) {
  AddContact("Kari", "Nordmann", {"113"});
  LaunchWith(false, true);
  // The fix is delivered by hand because LaunchWithFix would also grant the contacts.
  phone->DeliverFix(59.9, 10.7, 5.0);
  phone->Tap("btn113Call");
  // With no access nobody will be replaced, so there is no notice to confirm and the tap dials
  // directly.
  EXPECT_TRUE(phone->VisibleAlerts().empty());
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:113"});
  EXPECT_EQ(Names(), std::vector<std::string>{"Kari Nordmann"});
  phone->CallEvent("disconnected");
  EXPECT_EQ(Names(), std::vector<std::string>{"Kari Nordmann"});
}

TEST_F(CallRoadTest, TheLogNeverNamesAContact) {
  AddContact("Kari", "Nordmann", {"113"});
  LaunchWithFix();
  TapCall();
  phone->CallEvent("disconnected");
  for (const auto& line : phone->Journal().Texts("console")) {
    EXPECT_EQ(line.find("Kari"), std::string::npos) << line;
    EXPECT_EQ(line.find("Nordmann"), std::string::npos) << line;
    // The position text contains the word "degrees", so this keeps the temporary person's name out
    // of the log too.
    EXPECT_EQ(line.find("degrees"), std::string::npos) << line;
  }
}

TEST_F(CallRoadTest, ThePositionTextOfTheSouthAndWestHasNoSigns) {
  LaunchWith(true, true);
  // The fraction becomes minutes and the sign becomes a word: 0.5 * 60 = 30.000 minutes south,
  // 0.25 * 60 = 15.000 minutes west.
  phone->DeliverFix(-33.5, -70.25, 10.0);
  const std::string position = "33 degrees 30.000 minutes south 70 degrees 15.000 minutes west";
  EXPECT_EQ(Text("labLocationNorth") + " " + Text("labLocationEast"), position);
  TapCall();
  EXPECT_EQ(Names(), std::vector<std::string>{
                         position + " " +
                         platform::LocalizedString(MapScreenTexts::PositionContactLabelKey)});
}

TEST_F(CallRoadTest, ServiceNamesCompareTrimmedAndIgnoringCase) {
  LaunchWith(true, true);
  auto screen = Screen();
  EXPECT_EQ(screen->GetServiceName(" 112 "), MapScreenTexts::ServiceName112);
  EXPECT_EQ(screen->GetServiceName("113"), MapScreenTexts::ServiceName113);
  EXPECT_EQ(screen->GetServiceName("110"), MapScreenTexts::ServiceName110);
  EXPECT_EQ(screen->GetServiceName("22334455"), MapScreenTexts::ServiceNameOther);
}

TEST_F(CallRoadTest, OnlyTheOneCallButtonShowsOutsideTheExtraServiceMode) {
  LaunchWith(true, true);
  EXPECT_TRUE(phone->FindView("btn113Call"));
  EXPECT_FALSE(phone->FindView("btn110Call"));
  EXPECT_FALSE(phone->FindView("btn112Call"));
  EXPECT_DOUBLE_EQ(Screen()->BottomConstantsForTesting().Call113, 25.0);
  EXPECT_FALSE(phone->FindView("labUserDefinedNumber"));
  Defaults().SetString(" 22334455", DefaultsKeys::UserNumberKey);
  // Returning to the foreground makes the screen read the stored number again; the label was
  // absent before.
  phone->GoToBackground();
  phone->ReturnToForeground();
  // The leading space is kept in the label and in the shared field. Cleaning belongs to the dial,
  // not to what is shown.
  EXPECT_EQ(Text("labUserDefinedNumber"), " 22334455");
  EXPECT_EQ(AppDelegate::Current()->UserNumber, " 22334455");
}

} // namespace
} // namespace zelvor::test
