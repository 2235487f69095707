// The information screen and its newsletter sign-up against a loopback sign-up server.
#include "foundation/AlertHelper.h"
#include "foundation/NotificationNames.h"
#include "foundation/ScreenConstants.h"
#include "foundation/TextKeys.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/sim/PhoneKeyboard.h"
#include "platform/telephony/CTTelephonyNetworkInfo.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "screens/info/InfoTexts.h"
#include "screens/info/InfoViewController.h"
#include "screens/info/NewsletterTableCell.h"
#include "tests/info/InfoFixture.h"
#include "tests/support/StateNames.h"

namespace zelvor::test {
namespace {

// Checks the information screen's rows, its reception icon and the newsletter sign-up, from the
// typed contact through the request and its reply to the stored state. Open launches the app if
// needed and pushes the screen from the map screen; the tests then type and tap on the simulated
// phone. Where a request is expected, its reply is queued on the loopback server before the send.
// Outcomes are read from the table, the hub, the user defaults and the server's list of requests,
// which grows through a test, so its counts are totals and not per step.
class InfoScreenTest : public InfoFixture {
protected:
  // The map screen, then the information screen pushed over it by its information button.
  std::shared_ptr<InfoViewController> Open() {
    if (!phone->IsAppRunning()) {
      LaunchWith(true, true);
    }
    MapOutlet<platform::UIButton>("btnInfoOver")
        ->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
    // The action went straight to the button and not through a tap on the phone, so the phone is
    // run until idle before the top screen is read.
    phone->RunUntilIdle();
    return Top<InfoViewController>();
  }

  // Pairs each visible cell's reuse identifier with its height, in the table's order, so one
  // comparison covers which rows are there, their order and their size.
  static std::vector<std::pair<std::string, double>> Rows(InfoViewController& screen) {
    std::vector<std::pair<std::string, double>> rows;
    for (const auto& cell : Table(screen)->VisibleCells()) {
      rows.emplace_back(cell->ReuseIdentifier(), cell->Frame().Height());
    }
    return rows;
  }

  // The raw number from the defaults, not the hub's copy: 1 after declining, 2 after signing up.
  int StoredState() {
    return static_cast<int>(Defaults().IntegerForKey(DefaultsKeys::NewsletterStateKey));
  }

  static std::shared_ptr<platform::UITableView> Table(InfoViewController& screen) {
    return Outlet<platform::UITableView>(screen, "myTableView");
  }

  // Row 0 is the sign-up cell only while the newsletter is offered; after that the video row takes
  // its place, so callers ask for this cell before the state changes.
  std::shared_ptr<NewsletterTableCell> SignUpCell(InfoViewController& screen) {
    return std::dynamic_pointer_cast<NewsletterTableCell>(
        Table(screen)->CellForRowAtIndexPath({0, 0}));
  }

  platform::PhoneKeyboard Keyboard() { return platform::PhoneKeyboard(*phone); }

  // The video row is in both lists; the sign-up row and the third row come and go together with
  // the offer.
  const std::vector<std::pair<std::string, double>> offeredRows = {
      {InfoTexts::CellIdA, 195.0}, {InfoTexts::CellIdB, 168.0}, {InfoTexts::CellIdC, 66.0}};
  const std::vector<std::pair<std::string, double>> videoOnly = {{InfoTexts::CellIdB, 168.0}};
};

TEST_F(InfoScreenTest, TheRowsFollowTheStoredNewsletterState) {
  // Pins the identifiers to literal text, because the comparisons below use the same constants and
  // would not notice if one changed.
  EXPECT_EQ(offeredRows,
            (std::vector<std::pair<std::string, double>>{
                {"NewsletterCell", 195.0}, {"VideoCell", 168.0}, {"VideoInfoCell", 66.0}}));
  struct Case {
    std::optional<int> stored;
    bool offered;
  };
  // Only a missing key or 0 offers the sign-up. Every other number tried, even 7 and -1, leaves
  // the video row alone.
  const Case cases[] = {{std::nullopt, true}, {0, true},  {1, false},
                        {2, false},           {7, false}, {-1, false}};
  LaunchWith(true, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
    if (c.stored) {
      Defaults().SetInteger(*c.stored, DefaultsKeys::NewsletterStateKey);
    } else {
      Defaults().RemoveObjectForKey(DefaultsKeys::NewsletterStateKey);
    }
    auto screen = Open();
    ASSERT_TRUE(screen);
    // The hub keeps the number as it was stored: 7 stays 7 as an enum value and is not turned into
    // another state. A missing key counts as 0.
    EXPECT_EQ(Hub().NewsletterState.load(), static_cast<NewsletterState>(c.stored.value_or(0)));
    EXPECT_EQ(Rows(*screen), c.offered ? offeredRows : videoOnly);
    // Leaves the screen, so the next case opens a new one that must read the changed number.
    phone->TapBackButton();
  }
}

TEST_F(InfoScreenTest, ShowsItsTextsBarImageAndReceptionToggle) {
  auto screen = Open();
  auto cell = SignUpCell(*screen);
  ASSERT_TRUE(cell);
  EXPECT_EQ(Outlet<platform::UILabel>(*cell, "labHeader")->Text(),
            platform::LocalizedString(InfoTexts::NewsletterHeaderKey));
  EXPECT_EQ(Outlet<platform::UITextField>(*cell, "txtEmailOrMobile")->Placeholder(),
            platform::LocalizedString(InfoTexts::NewsletterPlaceholderKey));
  const auto send = Outlet<platform::UIButton>(*cell, "btnSend");
  EXPECT_EQ(send->TitleForState(platform::UIControlStateNormal),
            platform::LocalizedString(InfoTexts::NewsletterSendTitleKey));
  EXPECT_EQ(Outlet<platform::UIButton>(*cell, "btnNoThanks")
                ->TitleForState(platform::UIControlStateNormal),
            platform::LocalizedString(InfoTexts::NewsletterNoThanksTitleKey));
  // Nothing has been typed yet, and a placeholder does not count as text, so the button starts
  // disabled.
  EXPECT_FALSE(send->IsEnabled());

  auto image =
      Navigation()->NavigationBar().BackgroundImageForBarMetrics(platform::UIBarMetrics::Default);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Name(), ScreenConstants::NavigationBarImageName);
  ASSERT_TRUE(phone->FindView("btnReceptionToggle"));
  auto toggle = Outlet<platform::UIButton>(*screen, "btnReceptionToggle")
                    ->ImageForState(platform::UIControlStateNormal);
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->Name(), InfoTexts::ReceptionToggleImageName);
  EXPECT_EQ(Table(*screen)->SeparatorColor(), platform::UIColor::ClearColor());
}

// The toggle's bars say whether the phone has reception, as the call-area screen counts it, and
// follow it while the screen is shown.
TEST_F(InfoScreenTest, TheReceptionIconFollowsTheReception) {
  auto screen = Open();
  ASSERT_TRUE(screen);
  // Looks up the image at each call, so it gives the icon of the moment. A missing image becomes
  // "(none)", which fails a comparison with readable text where a null would crash. The screen
  // variable is captured by reference and must not be null when this is called.
  const auto icon = [&screen] {
    const auto image = Outlet<platform::UIButton>(*screen, "btnReceptionToggle")
                           ->ImageForState(platform::UIControlStateNormal);
    return image ? image->Name() : std::string("(none)");
  };
  EXPECT_EQ(icon(), InfoTexts::ReceptionToggleImageName);
  // No tap or reload follows, so the icon has to change because of the radio change itself.
  phone->SetRadioAccessTechnology(std::nullopt);
  EXPECT_EQ(icon(), InfoTexts::NoReceptionToggleImageName) << "flight mode while shown";
  phone->SetRadioAccessTechnology(platform::CTRadioAccessTechnologyEdge);
  EXPECT_EQ(icon(), InfoTexts::ReceptionToggleImageName);

  // The developer screen's simulated loss of reception shows on the way back, and its end too.
  for (const auto* expected :
       {InfoTexts::NoReceptionToggleImageName, InfoTexts::ReceptionToggleImageName}) {
    // Each round flips the switch once: the first turns it off, which simulates the loss, and the
    // second turns it on again. The icon is read only after the way back.
    phone->Tap("btnReceptionToggle");
    phone->Tap("swiReception");
    phone->TapBackButton();
    EXPECT_EQ(icon(), expected);
  }

  // Opened without reception; a change after the screen has gone reaches nothing.
  phone->TapBackButton();
  phone->SetRadioAccessTechnology(std::nullopt);
  // The lambda holds the variable and not the old screen, so from here on it reads the new one.
  screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(icon(), InfoTexts::NoReceptionToggleImageName);
  phone->TapBackButton();
  // Releases the last reference held here, so the radio and carrier changes below happen with the
  // screen gone. The icon lambda cannot be used after this.
  screen.reset();
  phone->SetRadioAccessTechnology(platform::CTRadioAccessTechnologyLTE);
  phone->SetCarrier("Zelvnet");
}

TEST_F(InfoScreenTest, TheSendButtonTakesTouchesOnlyForTextBesideBlanks) {
  auto screen = Open();
  auto send = Outlet<platform::UIButton>(*SignUpCell(*screen), "btnSend");
  // A pasted no-break or other Unicode space alone is as blank as an ASCII one.
  const std::pair<const char*, bool> cases[] = {{"", false},
                                                {"   ", false},
                                                {" \t", false},
                                                {"\u00A0", false},
                                                {"\u3000 \u2009", false},
                                                {"k", true},
                                                {"\u00A0k\u00A0", true},
                                                {" kari ", true},
                                                {"", false}};
  // The cases share one field and run in order, so the empty text at the end also checks that the
  // button is disabled again after having been enabled.
  for (const auto& [text, enabled] : cases) {
    SCOPED_TRACE(text);
    phone->Type("txtEmailOrMobile", text);
    EXPECT_EQ(send->IsEnabled(), enabled);
  }
  // The last case left the field empty, and a tap on a disabled button throws.
  EXPECT_THROW(phone->Tap("btnSend"), std::invalid_argument);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(InfoScreenTest, TheReturnKeySendsTheTextAsItStandsOncePerPress) {
  auto screen = Open();
  // The cell is set up again on every reload.
  for (int i = 0; i < 3; ++i) {
    // Repeated set-up must not add up: a return key hooked once per reload would send several
    // requests for one press.
    Table(*screen)->ReloadData();
  }
  const char* texts[] = {"  kari@example.net ", "", "  "};
  for (const char* text : texts) {
    // Each reply is a refusal on purpose. A success would take the sign-up row away, and the next
    // round would have no field to type in.
    server.Enqueue(ScriptedReply(200, R"({"Success":false,"Messages":[{"Text":"No"}]})"));
    phone->Type("txtEmailOrMobile", text);
    Keyboard().TapReturnKey();
    // Closed at the end of each round, so one visible alert here means exactly one from this
    // press.
    ASSERT_EQ(phone->VisibleAlerts().size(), 1u);
    phone->TapAlertButton(0);
  }
  const auto requests = server.Requests();
  // Three presses, three requests: the empty and the blank text are sent as well, though the send
  // button would be disabled for both.
  ASSERT_EQ(requests.size(), 3u);
  // Blanks are encoded and not trimmed: two leading spaces become "++", the trailing one "+", and
  // the at sign "%40". The closing "&" shows where the value ends.
  EXPECT_TRUE(requests[0].Target.starts_with("/subscribe?contact=++kari%40example.net+&"))
      << requests[0].Target;
  EXPECT_TRUE(requests[1].Target.starts_with("/subscribe?contact=&")) << requests[1].Target;
  EXPECT_TRUE(requests[2].Target.starts_with("/subscribe?contact=++&")) << requests[2].Target;
}

TEST_F(InfoScreenTest, ASuccessfulSignUpIsStoredAndLeavesTheVideoRow) {
  auto screen = Open();
  server.Enqueue(ScriptedReply(200, R"({"Success":true,"Messages":[]})"));
  phone->Type("txtEmailOrMobile", " 91234567");
  phone->Tap("btnSend");

  ASSERT_EQ(server.Requests().size(), 1u);
  // The plus sign is the typed leading space in encoded form, not part of the number.
  EXPECT_TRUE(server.Requests()[0].Target.starts_with("/subscribe?contact=+91234567&"));
  const auto waiting = platform::LocalizedString(TextKeys::WaitingTextKey);
  // By now the overlay has come and gone, so the journal is the place to see that it was shown at
  // all.
  EXPECT_TRUE(phone->Journal().Contains("overlay", "show indeterminate | " + waiting));
  EXPECT_TRUE(phone->Journal().Contains("overlay", "hide | " + waiting));
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  EXPECT_TRUE(phone->VisibleAlerts().empty());
  EXPECT_EQ(Hub().NewsletterState.load(), NewsletterState::SignedUp);
  EXPECT_EQ(StoredState(), 2);
  EXPECT_EQ(screen->TableStateForTesting(), NewsletterState::SignedUp);
  EXPECT_EQ(Rows(*screen), videoOnly);
}

// The refusals themselves are tested once, with the request this screen shares.
TEST_F(InfoScreenTest, ARefusalShowsItsMessagesInOneAlertAndKeepsTheSignUp) {
  auto screen = Open();
  phone->Type("txtEmailOrMobile", "kari@example.net");
  server.Enqueue(ScriptedReply(200, R"({"Success":false,"Messages":[{"Text":"A"},{"Text":"B"}]})"));
  phone->Tap("btnSend");
  const auto alerts = phone->VisibleAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->Title(), platform::LocalizedString(AlertHelper::MessageAlertTitleKey));
  // The texts are joined in order with nothing between them: "A" and "B" give "AB".
  EXPECT_EQ(alerts[0]->Message(), "AB");
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  phone->TapAlertButton(0);
  EXPECT_EQ(Rows(*screen), offeredRows);
  EXPECT_EQ(Outlet<platform::UITextField>(*SignUpCell(*screen), "txtEmailOrMobile")->Text(),
            "kari@example.net");
  EXPECT_EQ(Hub().NewsletterState.load(), NewsletterState::Offered);
  // The key itself is looked for, because a missing integer reads as 0, which is also the offered
  // state; the number alone would not show that nothing was written.
  EXPECT_FALSE(Defaults().HasKey(DefaultsKeys::NewsletterStateKey));
}

TEST_F(InfoScreenTest, NoThanksIsStoredAtOnceWithoutARequest) {
  auto screen = Open();
  phone->Tap("btnNoThanks");
  EXPECT_EQ(Hub().NewsletterState.load(), NewsletterState::Declined);
  EXPECT_EQ(StoredState(), 1);
  EXPECT_EQ(Rows(*screen), videoOnly);
  EXPECT_TRUE(server.Requests().empty());
  // The button has gone together with its row, not merely been disabled.
  EXPECT_FALSE(phone->FindView("btnSend"));
}

TEST_F(InfoScreenTest, OnlyTheVideoRowIsDeselectedAtOnce) {
  auto screen = Open();
  // The newsletter row's middle is its field, so the tap lands on its header.
  const std::pair<const char*, bool> cases[] = {
      {"labHeader", true},
      {InfoTexts::CellIdB, false},
      {InfoTexts::CellIdC, true},
  };
  for (const auto& [row, staysSelected] : cases) {
    SCOPED_TRACE(row);
    phone->Tap(row);
    // Asks whether some row is selected, not which one, so the order of the cases matters. The
    // header's tap leaves a selection, the video row's tap must end with none, and the last tap
    // makes one again.
    EXPECT_EQ(Table(*screen)->IndexPathForSelectedRow().has_value(), staysSelected);
  }
}

TEST_F(InfoScreenTest, TheScreenHearsTheCellOnlyWhileItIsVisibleAndThenOnce) {
  auto screen = Open();
  auto center = platform::NSNotificationCenter::DefaultCenter();
  EXPECT_EQ(center->ObserverCount(NotificationNames::NewsletterSendNotification), 1u);

  // Another screen covers it: a send is not seen.
  Navigation()->PushViewController(std::make_shared<platform::UIViewController>(), true);
  // The covered screen is still alive, held by the navigation stack and by this test, so the count
  // falls to zero because it stopped observing and not because it was destroyed.
  EXPECT_EQ(center->ObserverCount(NotificationNames::NewsletterSendNotification), 0u);
  EXPECT_EQ(center->ObserverCount(NotificationNames::NewsletterDeclinedNotification), 0u);
  SignUpCell(*screen)->Send();
  EXPECT_TRUE(server.Requests().empty());

  phone->TapBackButton();
  ASSERT_EQ(phone->TopViewController(), screen);
  server.Enqueue(ScriptedReply(200, R"({"Success":true})"));
  phone->Type("txtEmailOrMobile", "kari@example.net");
  phone->Tap("btnSend");
  // Exactly one request shows that the screen observes again after coming back, and that it did
  // not register twice.
  EXPECT_EQ(server.Requests().size(), 1u);

  // A send without its text is ignored.
  center->PostNotification(NotificationNames::NewsletterSendNotification, nullptr, {});
  // Lets any work the post may have started finish first; a request sent late would otherwise
  // escape the count.
  phone->RunUntilIdle();
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(InfoScreenTest, ASignUpThatEndsAfterTheScreenIsGoneIsStillKept) {
  auto screen = Open();
  server.Enqueue(ScriptedReply(200, R"({"Success":true})"));
  phone->Type("txtEmailOrMobile", "kari@example.net");
  // Sent without waiting for the reply; the user goes back at once, and the overlay goes too.
  SignUpCell(*screen)->Send();
  // Popped before the phone is run until idle, so that the reply is still to be dealt with when
  // the screen goes.
  Navigation()->PopViewController(false);
  // Without this the test would keep the screen alive, and the stored state could still be the
  // work of a living screen.
  screen.reset();
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  phone->RunUntilIdle();
  // Checked a second time because the end of the request must not bring an overlay back.
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  EXPECT_EQ(server.Requests().size(), 1u);
  // The success is in the defaults although no screen was left to receive it.
  EXPECT_EQ(StoredState(), 2);
  EXPECT_TRUE(phone->VisibleAlerts().empty());
}

} // namespace
} // namespace zelvor::test
