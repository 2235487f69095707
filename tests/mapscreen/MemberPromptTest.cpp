// The member prompt against a real sign-up server on the loopback interface.
#include "foundation/AlertHelper.h"
#include "foundation/TextKeys.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "screens/info/InfoTexts.h"
#include "screens/mapscreen/MemberViewController.h"
#include "tests/support/MapScreenFixture.h"
#include "tests/support/LoopbackServer.h"

#include <fstream>

namespace zelvor::test {
namespace {

// Runs the prompt over a launched map screen, with the sign-up address pointing at the test's own
// server. Replies are queued on that server before the register button is pressed, and the results
// are read from the screen, the journal and the stored defaults.
class MemberPromptTest : public MapScreenFixture {
protected:
  void SetUp() override {
    MapScreenFixture::SetUp();
    // The address ends in "contact=", so the encoded text follows it directly. The file is written
    // before OpenPrompt launches the app.
    const nlohmann::json config = {{"SignUpAddress", server.Url("/subscribe?contact=")}};
    std::ofstream(phone->DataFolder() / "config.json") << config.dump();
  }

  // The map screen with the prompt presented over it.
  std::shared_ptr<MemberViewController> OpenPrompt() {
    LaunchWith(true, true);
    map = Screen();
    // Asked for directly, so no position fix is needed to bring the prompt up.
    map->MaybeShowMemberScreen();
    auto member = std::dynamic_pointer_cast<MemberViewController>(phone->TopViewController());
    // ASSERT works only in functions that return void, so a failed cast is recorded here and the
    // caller receives null.
    EXPECT_TRUE(member);
    return member;
  }

  // Reads the stored flag, which an accepted sign-up sets just as the don't-ask-again button does.
  bool Declined() { return Defaults().BoolForKey(DefaultsKeys::MemberPromptDeclinedKey); }

  std::shared_ptr<platform::UITextField> Field() {
    return std::dynamic_pointer_cast<platform::UITextField>(phone->FindView("txtEmailOrMobile"));
  }

  // Gives no value both when the button is not found and when it has no title; either way a
  // comparison with the expected text fails.
  std::optional<std::string> Title(const std::string& button) {
    auto view = std::dynamic_pointer_cast<platform::UIButton>(phone->FindView(button));
    return view ? view->CurrentTitle() : std::nullopt;
  }

  // The register button's action, even while an overlay covers the prompt.
  void PressRegister() {
    auto button = std::dynamic_pointer_cast<platform::UIButton>(phone->FindView("btnRegister"));
    ASSERT_TRUE(button);
    // The event goes straight to the control and leaves the reply pending, so a test can act while
    // the overlay is still up. After phone->Tap the sign-up has already finished when the next
    // line runs.
    button->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
  }

  LoopbackServer server;
  // Set by OpenPrompt; the tests compare the top screen with it and use it to ask for the prompt
  // again.
  std::shared_ptr<MainViewController> map;
};

TEST_F(MemberPromptTest, ShowsItsTextsAndATapBesideTheFieldClosesTheKeyboard) {
  auto member = OpenPrompt();
  ASSERT_TRUE(member);
  EXPECT_EQ(Text("labHeder"), platform::LocalizedString(InfoTexts::MemberHeaderKey));
  EXPECT_EQ(Field()->Placeholder(), platform::LocalizedString(InfoTexts::MemberPlaceholderKey));
  EXPECT_EQ(Title("btnRegister"), platform::LocalizedString(InfoTexts::MemberRegisterTitleKey));
  EXPECT_EQ(Title("btnAskMeLater"), platform::LocalizedString(InfoTexts::MemberAskLaterTitleKey));
  EXPECT_EQ(Title("btnDontAskMeAgain"),
            platform::LocalizedString(InfoTexts::MemberDontAskTitleKey));

  phone->Type("txtEmailOrMobile", "kari@example.net");
  EXPECT_TRUE(Field()->IsFirstResponder());
  // Below the buttons: the prompt's middle is its ask-later button.
  phone->TapAt(160, 500);
  // The tap may take only the focus: the prompt stays on top and the typed text is kept.
  ASSERT_EQ(phone->TopViewController(), member);
  EXPECT_FALSE(Field()->IsFirstResponder());
  EXPECT_EQ(Field()->Text(), "kari@example.net");
}

TEST_F(MemberPromptTest, SuccessfulSignUpSendsTheTrimmedTextAndDeclinesForGood) {
  auto member = OpenPrompt();
  server.Enqueue(ScriptedReply(200, R"({"Success":true,"Messages":[]})"));
  phone->Type("txtEmailOrMobile", "  kari@example.net \t");
  phone->Tap("btnRegister");

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The blanks and the tab at both ends are gone, the @ travels as %40, and the closing & shows
  // that more parameters follow the contact.
  EXPECT_TRUE(requests[0].Target.starts_with("/subscribe?contact=kari%40example.net&"))
      << requests[0].Target;
  const auto waiting = platform::LocalizedString(TextKeys::WaitingTextKey);
  // The overlay has come and gone by the time Tap returns, so the journal is asked instead of the
  // screen.
  EXPECT_TRUE(phone->Journal().Contains("overlay", "show indeterminate | " + waiting));
  EXPECT_TRUE(phone->Journal().Contains("overlay", "hide | " + waiting));
  EXPECT_TRUE(Declined());
  EXPECT_EQ(phone->TopViewController(), map);
  EXPECT_FALSE(map->ProgressForTesting().IsMemberScreenShown);
  EXPECT_TRUE(phone->VisibleAlerts().empty());

  // Never offered again, also not in a later run.
  map->SetMemberPromptCheckedForTesting(false);
  map->MaybeStartMemberFlow();
  EXPECT_EQ(phone->TopViewController(), map);
}

// The refusals themselves are tested once, with the request this prompt shares.
TEST_F(MemberPromptTest, AFailureShowsTheSignUpFailureInOneAlertAndKeepsThePromptOpen) {
  auto member = OpenPrompt();
  phone->Type("txtEmailOrMobile", "kari@example.net");
  // The server drops the connection, so the prompt has no answer at all to judge.
  server.Enqueue(ScriptedReply().Dropped());
  phone->Tap("btnRegister");
  const auto alerts = phone->VisibleAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->Title(), platform::LocalizedString(AlertHelper::MessageAlertTitleKey));
  EXPECT_EQ(alerts[0]->Message(), platform::LocalizedString(TextKeys::SignUpFailedTextKey));
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  phone->TapAlertButton(0);
  EXPECT_EQ(phone->TopViewController(), member);
  // The text survives the alert, so the user can press the button again without retyping it.
  EXPECT_EQ(Field()->Text(), "kari@example.net");
  EXPECT_FALSE(Declined());
}

TEST_F(MemberPromptTest, APromptThatGoesBeforeItsReplyTakesItsOverlayAlong) {
  auto member = OpenPrompt();
  // Refused first: an accepted sign-up is never offered again.
  for (const bool success : {false, true}) {
    SCOPED_TRACE(success ? "accepted" : "refused");
    // The first pass uses the prompt from OpenPrompt; the second finds member reset below and
    // opens a new one. That works only because a refused sign-up leaves the declined flag unset.
    if (!member) {
      map->MaybeShowMemberScreen();
      member = std::dynamic_pointer_cast<MemberViewController>(phone->TopViewController());
      ASSERT_TRUE(member);
    }
    server.Enqueue(success ? ScriptedReply(200, R"({"Success":true})")
                           : ScriptedReply(200, R"({"Success":false})"));
    phone->Type("txtEmailOrMobile", "kari@example.net");
    PressRegister();
    ASSERT_EQ(phone->VisibleOverlays().size(), 1u);
    // Closed before the reply has reached the main thread.
    member->DismissViewController(false);
    // Drops the test's own reference as well, so nothing here keeps the prompt alive until the
    // reply is handled.
    member.reset();
    EXPECT_TRUE(phone->VisibleOverlays().empty());
    phone->RunUntilIdle();
    EXPECT_TRUE(phone->VisibleOverlays().empty());
    EXPECT_TRUE(phone->VisibleAlerts().empty());
    // The reply still counts without its prompt: an accepted one sets the flag, a refused one
    // leaves it unset, and neither shows an alert.
    EXPECT_EQ(Declined(), success);
  }
}

TEST_F(MemberPromptTest, BlankTextSendsNothing) {
  auto member = OpenPrompt();
  // The last two entries are blanks outside ASCII: the no-break space, then the narrow no-break
  // space with the ideographic space. A trim that knew only spaces and tabs would send them.
  for (const char* text : {"", "   ", " \t ", "\u00A0", "\u202F\u3000"}) {
    phone->Type("txtEmailOrMobile", text);
    phone->Tap("btnRegister");
  }
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_FALSE(phone->Journal().Contains(
      "overlay", "show indeterminate | " + platform::LocalizedString(TextKeys::WaitingTextKey)));
  EXPECT_TRUE(phone->VisibleAlerts().empty());
  EXPECT_EQ(phone->TopViewController(), member);
}

TEST_F(MemberPromptTest, AskLaterClosesAndDontAskAgainDeclinesForGood) {
  OpenPrompt();
  phone->Tap("btnAskMeLater");
  EXPECT_EQ(phone->TopViewController(), map);
  EXPECT_FALSE(map->ProgressForTesting().IsMemberScreenShown);
  EXPECT_FALSE(Declined());

  // After ask-later the same call opens the prompt again; after don't-ask-again, at the end of the
  // test, it opens nothing.
  map->MaybeShowMemberScreen();
  // Stops the test here if no prompt came up, as the next tap needs its button.
  ASSERT_NE(phone->TopViewController(), map);
  phone->Tap("btnDontAskMeAgain");
  EXPECT_TRUE(Declined());
  EXPECT_EQ(phone->TopViewController(), map);
  EXPECT_TRUE(phone->Journal().Contains("screen", "dismiss MemberViewController"));
  map->MaybeShowMemberScreen();
  EXPECT_EQ(phone->TopViewController(), map);
}

TEST_F(MemberPromptTest, APromptWithoutItsMapScreenCallsNothingWhenItCloses) {
  LaunchWith(true, true);
  auto root = phone->TopViewController();
  for (const bool withParent : {false, true}) {
    SCOPED_TRACE(withParent ? "map screen released" : "never given a map screen");
    auto member = std::make_shared<MemberViewController>();
    if (withParent) {
      // The test's only reference to this screen ends with the block, before the prompt is
      // presented and closed.
      auto released = std::make_shared<MainViewController>();
      member->SetParent(released);
    }
    root->PresentViewController(member, true);
    phone->Tap("btnAskMeLater");
    EXPECT_EQ(phone->TopViewController(), root);
  }
}

TEST_F(MemberPromptTest, ASignUpThatEndsAfterThePromptIsGoneStillDeclinesAndTouchesNoView) {
  auto member = OpenPrompt();
  server.Enqueue(ScriptedReply(200, R"({"Success":true})"));
  phone->Type("txtEmailOrMobile", "kari@example.net");
  // Pressed without waiting for the reply; the system then closes the prompt.
  PressRegister();
  // With the test's reference gone first, the dismissal on the next line can end the prompt's life
  // while the reply is still outstanding.
  member.reset();
  phone->DismissPresentedScreen();
  // The overlay goes with the prompt, not only with the reply.
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  phone->RunUntilIdle();
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  // The sign-up was accepted, so it is stored although no prompt is left to report to.
  EXPECT_TRUE(Declined());
  EXPECT_EQ(phone->TopViewController(), map);
  EXPECT_TRUE(phone->VisibleAlerts().empty());
}

} // namespace
} // namespace zelvor::test
