// Every screen as a person reaches it with the runner, and what the phone's own system shows
// beside the app: permission prompts, the dialler, reminders, the settings page.
#include "app/InterfaceDescription.h"
#include "platform/base/NSUserDefaults.h"
#include "tests/scenarios/PlayDemo.h"
#include "tests/scenarios/RunnerFixture.h"

#include <filesystem>

namespace zelvor::test {
namespace {

using RunnerReachTest = RunnerFixture;

// The first run up to a position, in the only order the screen allows: each answer uncovers the
// next prompt. Scripts that need a running app with a fix start with it.
constexpr const char* FirstRunToFix = "launch\ntap-alert 0\ngrant contacts\ngrant location\n"
                                      "fix 59.91273 10.74609 12\n";

// Each text in the output, in this order.
::testing::AssertionResult InOrder(const std::string& printed,
                                   std::initializer_list<const char*> texts) {
  // Each search starts where the previous match began, so the order compared is that of the
  // beginnings. A text listed twice needs another text between the two to demand a second
  // occurrence.
  std::size_t at = 0;
  for (const char* text : texts) {
    at = printed.find(text, at);
    if (at == std::string::npos) {
      return ::testing::AssertionFailure() << "missing in order: " << text << "\n" << printed;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(RunnerReachTest, EveryScreenIsReachedWithTheRunner) {
  // One way through the app: the screen it starts on, the steps, and the top screens that the show
  // steps have to print, in that order.
  struct Road {
    const char* firstScreen;
    std::string script;
    std::initializer_list<const char*> tops;
  };
  const Road roads[] = {
      {"map", "launch\nshow\n", {"top: MainViewController"}},
      {"map",
       std::string(FirstRunToFix) + "background\nforeground\nshow\n",
       {"top: MemberViewController"}},
      // The extra-service mode shows the information and registration buttons.
      {"map",
       "extra-service on\nlaunch\ngrant contacts\ngrant location\ntap btnInfo\nshow\n"
       "tap btnLegal\nshow\nback\n"
       "tap btnReceptionToggle\nshow\nback\nback\nshow\ntap btnRegisterMobile\nshow\n",
       {"top: InfoViewController", "top: LegalInfoViewController", "top: DeveloperViewController",
        "top: MainViewController", "top: RegisterMobileController"}},
      {"call-area",
       "launch\ngrant location\nfix 59.91273 10.74609 12\nwait 3s\nshow\ntap btnInfoView\nshow\n",
       {"top: ZelvorViewController", "top: InfoViewController"}},
      // Without reception the table offers to store the position, then to remove it.
      {"call-area",
       "launch\nradio none\ngrant location\nfix 59.91273 10.74609 12\nwait 3s\n"
       "tap btnButton\ntap row4.btnButton\nshow\n",
       {"top: ConfirmDeleteViewController"}},
  };
  for (const auto& road : roads) {
    // The runner goes before the phone it was built on; SetUp then makes both anew. The streams
    // are emptied because the new runner writes to the same ones, and a top printed on an earlier
    // road would otherwise satisfy this one.
    runner.reset();
    phone.reset();
    out.str("");
    err.str("");
    SetUp();
    // Chosen before the script launches the app, and set for every road because the choice
    // outlasts the phone.
    ASSERT_TRUE(InterfaceDescription::SetFirstScreen(road.firstScreen));
    EXPECT_TRUE(Play(road.script)) << road.script << "\n" << out.str() << err.str();
    EXPECT_TRUE(InOrder(out.str(), road.tops)) << road.script;
    // TearDown resets the mode only after the last road, so a road that switched it on would
    // otherwise pass it to the next.
    InterfaceDescription::SetExtraServiceMode(false);
  }
}

TEST_F(RunnerReachTest, TheExtraServiceSwitchTakesEffectAtTheNextLaunch) {
  ASSERT_TRUE(Play("launch\nextra-service on\nshow\n")) << out.str();
  EXPECT_TRUE(Has("extra-service mode: on from the next launch or restart")) << out.str();
  // Checked before the restart below: the output is not emptied in between, and from then on it
  // does contain the button.
  EXPECT_FALSE(Has("btnRegisterMobile")) << "the running app keeps its mode";
  ASSERT_TRUE(Play("restart\ngrant contacts\ngrant location\nshow\noutlets\n")) << out.str();
  EXPECT_TRUE(Has("  btnRegisterMobile (button)")) << out.str();
  EXPECT_FALSE(Play("extra-service maybe\n"));
  EXPECT_TRUE(Has("usage: extra-service on|off")) << err.str();
}

TEST_F(RunnerReachTest, APermissionPromptIsShownWithTheStepsThatAnswerIt) {
  // The first outlets step meets the app's alert. Tapping it away uncovers the contacts prompt,
  // which then appears twice, once for show and once for the second outlets.
  ASSERT_TRUE(Play("launch\noutlets\ntap-alert 0\nshow\noutlets\n")) << out.str();
  const std::string contacts =
      "prompt: the app asks for access to the contacts: grant contacts | deny contacts";
  // Only what lies on top answers: the app's alert, then the system's prompt.
  EXPECT_TRUE(InOrder(out.str(), {"outlets:\n  none: an alert covers the screen\n",
                                  "screen:", contacts.c_str(), "outlets:",
                                  "  none: the system's prompt for access to the contacts covers "
                                  "the screen\n",
                                  contacts.c_str()}));
  // A button under a prompt cannot be tapped, so it is not listed either.
  EXPECT_FALSE(Has("btn113Call (button)")) << out.str();
  // Has() searches everything printed since the last emptying, so the check that the contacts
  // prompt is gone needs a fresh start.
  out.str("");
  ASSERT_TRUE(Play("grant contacts\nshow\n")) << out.str();
  EXPECT_FALSE(Has(contacts)) << "answered";
  EXPECT_TRUE(Has("prompt: the app asks for access to the location (when in use): "
                  "grant location | deny location"))
      << out.str();
  out.str("");
  ASSERT_TRUE(Play("grant location\nshow\n")) << out.str();
  EXPECT_FALSE(Has("prompt:")) << out.str();
}

// The system answers the notification prompt with the owner's choice, which the steps set
// before the app asks; refused, the app says that the reminders will not reach the person.
TEST_F(RunnerReachTest, TheNotificationPromptIsShownAndAnsweredByTheOwnersChoice) {
  // The call-area screen is the one that asks for notifications at launch.
  ASSERT_TRUE(InterfaceDescription::SetFirstScreen("call-area"));
  // Denying before the launch is no error: the answer is kept, with a note, and given when the app
  // asks.
  ASSERT_TRUE(Play("deny notifications\nlaunch\nshow\n")) << out.str() << err.str();
  EXPECT_TRUE(Has("note: the app has not asked to send notifications yet: the owner answers so "
                  "when it asks"))
      << out.str();
  EXPECT_TRUE(
      InOrder(out.str(), {"notifications: permission asked for badge, sound, alert",
                          "prompt: the app asks to send notifications: grant notifications | deny "
                          "notifications (the owner refuses them)",
                          "notifications: permission answered: none",
                          "alert: Notifications are off | Allow alerts, sounds and badges"}));
  out.str("");
  // The location prompt lies over the app's alert: it is answered first.
  ASSERT_TRUE(
      Play("grant location\ntap-alert 0\ntap-alert 0\ngrant notifications\nrestart\nshow\n"))
      << out.str() << err.str();
  // With the question already answered, a later grant works like a change in the system settings,
  // and the restart shows that the app now gets all three types.
  EXPECT_TRUE(Has("note: no notification prompt is shown: the answer changes the app's "
                  "access as the system settings would"))
      << out.str();
  EXPECT_TRUE(Has("(the owner allows them)")) << out.str();
  EXPECT_TRUE(Has("notifications: permission answered: badge, sound, alert")) << out.str();
  // Holds only because the output was emptied after the refused run, which did show this alert.
  EXPECT_FALSE(Has("alert: Notifications are off")) << out.str();
  EXPECT_FALSE(Play("grant reminders\n"));
  EXPECT_TRUE(Has("usage: grant contacts|location|notifications")) << err.str();
}

TEST_F(RunnerReachTest, AStepTheAppCannotReceiveSaysSo) {
  // A step that is valid but cannot reach the app succeeds with a note; it does not stop the play
  // as an error would.
  ASSERT_TRUE(Play("fix 59.9 10.7 12\n")) << out.str();
  EXPECT_TRUE(Has("note: the app is not running: the fix does not reach it")) << out.str();
  out.str("");
  // The app has not asked yet, since its own alert and the contacts prompt come first, so the
  // denial waits for the location question.
  ASSERT_TRUE(Play("launch\ndeny location\n")) << out.str();
  EXPECT_TRUE(Has("note: the app has not asked for location access yet")) << out.str();
  out.str("");
  // Asked now: the prepared answer was given; a fix no longer reaches the app.
  ASSERT_TRUE(Play("tap-alert 0\ngrant contacts\nfix 59.9 10.7 12\n")) << out.str();
  EXPECT_TRUE(Has("location: access denied")) << out.str();
  EXPECT_TRUE(Has("note: the app does not receive the fix: its location access is denied"))
      << out.str();
  out.str("");
  // The grant lifts the denial although no prompt is shown, so what now keeps the fix away is the
  // location services alone.
  ASSERT_TRUE(Play("grant location\nservices off\nfix 59.9 10.7 12\n")) << out.str();
  EXPECT_TRUE(Has("note: no location prompt is shown")) << out.str();
  EXPECT_TRUE(Has("note: the app does not receive the fix: location services are off"))
      << out.str();
  out.str("");
  // With access granted and services on, nothing holds the fix back, and no note may appear in the
  // emptied output.
  ASSERT_TRUE(Play("services on\nfix 59.9 10.7 12\n")) << out.str();
  EXPECT_FALSE(Has("note:")) << out.str();
}

TEST_F(RunnerReachTest, TheDiallerFollowsATelephoneUrlWithTheCallSteps) {
  // The tap on alert button 0 after the call button answers the notice about the contact; only
  // then is the telephone URL opened.
  ASSERT_TRUE(Play(std::string(FirstRunToFix) + "tap btn113Call\ntap-alert 0\nshow\n"))
      << out.str();
  // The dialler's line is printed twice: once right after the URL is opened and again with the
  // screen by the show step.
  EXPECT_TRUE(InOrder(out.str(),
                      {"url: opened tel:113\n",
                       "  dialler: calling 113, not connected yet; the network goes on with call "
                       "connected | call disconnected\n",
                       "screen:", "  dialler: calling 113, not connected yet"}));
  out.str("");
  ASSERT_TRUE(Play("call connected\nshow\n")) << out.str();
  EXPECT_TRUE(Has("  dialler: calling 113, connected; the network goes on with call "
                  "disconnected\n"))
      << out.str();
  out.str("");
  ASSERT_TRUE(Play("call disconnected\nshow\n")) << out.str();
  EXPECT_FALSE(Has("dialler:")) << out.str();
}

TEST_F(RunnerReachTest, AReminderThatFiresIsJournalledAtItsTime) {
  ASSERT_TRUE(InterfaceDescription::SetFirstScreen("call-area"));
  // The launch is at 0 s and the first wait puts the tap at 3 s. The reminders fire at 6 s and 13
  // s, 3 and 10 seconds after the tap; the second falls exactly on the end of the ten-second wait
  // and still counts.
  ASSERT_TRUE(Play("launch\ngrant location\nwait 3s\ntap btnCallRight\nwait 10s\n")) << out.str();
  EXPECT_TRUE(InOrder(
      out.str(), {"[    6.000s] notifications: fired: ", "[   13.000s] notifications: fired: "}));
  // A further reminder at the same distance of 7 seconds would come at 20 s, later than the 13 s
  // played so far.
  EXPECT_FALSE(Has("[   20.000s] notifications: fired")) << out.str();
  out.str("");
  // Each fires once; coming back to the app cancels the rest.
  ASSERT_TRUE(Play("wait 1s\nbackground\nforeground\nwait 1m\n")) << out.str();
  EXPECT_FALSE(Has("fired")) << out.str();
}

TEST_F(RunnerReachTest, DefaultsNamesTheKeysAndStoresEachAsItsKind) {
  // Keys without a value are listed too, each with the kind of value it takes.
  ASSERT_TRUE(Play("launch\ndefaults\n")) << out.str();
  EXPECT_TRUE(Has("  UserNumberEnabled = (not set)  (a switch: on or off)\n")) << out.str();
  EXPECT_TRUE(Has("  UserNumber = (not set)  (text)\n")) << out.str();
  // The quotes keep both spaces of the number, and what follows the # is a comment, not part of
  // the value.
  ASSERT_TRUE(Play("defaults set UserNumberEnabled on\n"
                   "defaults set UserNumber \"0123  456\"   # the owner's own number\n"
                   "defaults set Newsletter.State 1\n"))
      << err.str();
  // Kept for two checks: that each value has its own kind, a boolean, a text or a number, and that
  // the refused steps below leave all of them as they were.
  const auto values = platform::NSUserDefaults::StandardUserDefaults()->Snapshot();
  EXPECT_EQ(values["UserNumberEnabled"], true);
  EXPECT_EQ(values["UserNumber"], "0123  456");
  EXPECT_EQ(values["Newsletter.State"], 1);
  // Each refusal has its own reason: an unknown key, a value of the wrong kind, spaces without
  // quotes, an open quote, a fraction where a whole number belongs, and nan, which is not accepted
  // as a number.
  ExpectEachRefused({
      {"defaults set Bogus 1\n", "the app reads no default 'Bogus'; it reads: UserNumberEnabled, "
                                 "UserNumber, "},
      {"defaults set UserNumberEnabled maybe\n",
       "UserNumberEnabled holds a switch: on or off, not 'maybe'"},
      {"defaults set UserNumber 0123 456\n", "a value with spaces goes in quotes"},
      {"defaults set UserNumber \"0123\n", "the value's closing quote is missing"},
      {"defaults set Newsletter.State 1.5\n", "Newsletter.State holds a whole number, not '1.5'"},
      {"defaults set StoredPosition.Latitude nan\n", "holds a number, not 'nan'"},
  });
  EXPECT_EQ(platform::NSUserDefaults::StandardUserDefaults()->Snapshot(), values)
      << "a refused value changes nothing";
}

TEST_F(RunnerReachTest, AFixOutsideTheGlobeIsRefused) {
  // The limits themselves belong to the range, and so does an accuracy of 0.
  ASSERT_TRUE(Play("launch\nfix 90 180 0\nfix -90 -180 0\n")) << err.str();
  ExpectEachRefused({
      {"fix 90.5 10 5\n", "the latitude lies between -90 and 90, not 90.5"},
      {"fix -91 10 5\n", "the latitude lies between -90 and 90, not -91"},
      {"fix 59 180.1 5\n", "the longitude lies between -180 and 180, not 180.1"},
      {"fix 59 -200 5\n", "the longitude lies between -180 and 180, not -200"},
      {"fix 59 10 -1\n", "the accuracy is a radius in metres, 0 or more, not -1"},
  });
}

TEST_F(RunnerReachTest, AHeadingOffTheCompassIsRefusedWithItsLine) {
  // Both 0 and 360 are accepted, though they point the same way.
  ASSERT_TRUE(Play("launch\nheading 0\nheading 359.5\nheading 360\n")) << err.str();
  ExpectEachRefused({
      {"heading -1\n", "test:1: error: the heading lies between 0 and 360 degrees, not -1"},
      {"wait 1s\nheading 360.5\n",
       "test:2: error: the heading lies between 0 and 360 degrees, not 360.5"},
      {"heading 720\n", "the heading lies between 0 and 360 degrees, not 720"},
      {"heading 1e300\n", "the heading lies between 0 and 360 degrees, not 1e300"},
  });
}

TEST_F(RunnerReachTest, AContactTakesQuotedNamesAndNumbersThatAreNumbers) {
  // A quoted number with spaces stays one number. The empty quotes stand for a missing last name,
  // which leaves "Kari" without a trailing space in the list.
  ASSERT_TRUE(Play("contact-add \"Anne Marie\" \"van der Berg\" \"+47 22 33 44 55\" 113\n"
                   "contact-add Kari \"\" 22334455\ncontacts\n"))
      << out.str() << err.str();
  EXPECT_TRUE(Has("\"Anne Marie van der Berg\": +47 22 33 44 55, 113\n")) << out.str();
  EXPECT_TRUE(Has("\"Kari\": 22334455\n")) << out.str();
  // Everything after the last name has to be a number, so one bad word refuses the whole step. In
  // the last case the quoted pair is the first name and 113 is taken as the last name, which
  // leaves no number.
  ExpectEachRefused({
      {"contact-add Kari Nordmann Ola\n", "test:1: error: not a phone number: 'Ola'"},
      {"contact-add Kari Nordmann 113 Ola\n", "not a phone number: 'Ola'"},
      {"contact-add Kari Nordmann 11x3\n", "not a phone number: '11x3'"},
      {"contact-add \"Kari Nordmann 113\n", "the closing quote is missing"},
      {"contact-add Kari Nordmann\n", "usage: contact-add FIRST LAST NUMBER..."},
      {"contact-add \"Anne Marie\" 113\n", "usage: contact-add FIRST LAST NUMBER..."},
  });
  EXPECT_EQ(phone->Contacts().People().size(), 2u) << "a refused contact is not added";
}

TEST_F(RunnerReachTest, TheJournalNamesCodesAndSaysWhatWasTypedAndSwitched) {
  // Going to the background and back after the first fix brings up the member screen, whose text
  // field the type step needs. Both spaces in the typed text have to survive.
  ASSERT_TRUE(Play(std::string(FirstRunToFix) +
                   "call incoming\ncall disconnected\nbackground\nforeground\n"
                   "type txtEmailOrMobile kari  nordmann@example.net\n"))
      << out.str() << err.str();
  for (const char* named : {"authorisation status when in use", "call: call-1 incoming\n",
                            "type: txtEmailOrMobile \"kari  nordmann@example.net\""}) {
    EXPECT_TRUE(Has(named)) << named << "\n" << out.str();
  }
  // 4 is the system's code for access when in use; the journal has to print the words, not the
  // code.
  EXPECT_FALSE(Has("status 4")) << out.str();
  EXPECT_FALSE(Has("call: call-1 CTCallState")) << out.str();
  // The second part needs the extra-service mode from the first launch, hence a new phone. The
  // runner goes first because it was built on the old one.
  runner.reset();
  phone.reset();
  out.str("");
  SetUp();
  ASSERT_TRUE(Play("extra-service on\nlaunch\ngrant contacts\ngrant location\ntap btnInfo\n"
                   "tap btnReceptionToggle\n"
                   "tap swiReception\ntap swiReception\n"))
      << out.str() << err.str();
  // Two taps bring the switch back to where it began: it starts on, so the first tap turns it off.
  EXPECT_TRUE(
      InOrder(out.str(), {"tap: swiReception, switched off", "tap: swiReception, switched on"}));
  // The call-area screen asks for the notification types.
  runner.reset();
  phone.reset();
  out.str("");
  SetUp();
  ASSERT_TRUE(InterfaceDescription::SetFirstScreen("call-area"));
  ASSERT_TRUE(Play("launch\n")) << out.str() << err.str();
  EXPECT_TRUE(InOrder(out.str(), {"notifications: permission asked for badge, sound, alert\n",
                                  "notifications: permission answered: badge, sound, alert\n"}));
  // 7 is badge 1, sound 2 and alert 4 added together; the names are printed instead.
  EXPECT_FALSE(Has("types 7")) << out.str();
}

TEST_F(RunnerReachTest, AScreenshotIsAnSvgFile) {
  const auto folder = phone->DataFolder();
  ASSERT_TRUE(Play("launch\n"));
  // The ending alone decides, and it needs a name before it: ".svg" by itself is refused, and so
  // is "map.svg.txt".
  for (const std::string name : {"map.png", "map", ".svg", "map.svg.txt"}) {
    err.str("");
    EXPECT_FALSE(Play("screenshot " + (folder / name).string() + "\n")) << name;
    EXPECT_NE(err.str().find("a screenshot is an SVG file: its name ends in .svg"),
              std::string::npos)
        << name << "\n"
        << err.str();
    // The name is checked before anything is written, so a refused step leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
  }
  ASSERT_TRUE(Play("screenshot " + (folder / "map.svg").string() + "\n")) << err.str();
  EXPECT_TRUE(std::filesystem::exists(folder / "map.svg"));
}

TEST_F(RunnerReachTest, AMegabyteStepNameIsNamedShortly) {
  // 1 << 20 is 1,048,576 letters. The error quotes the first 40 and three dots, which keeps the
  // whole message under 200 characters.
  const std::string name(1 << 20, 'x');
  EXPECT_FALSE(Play(name + "\n"));
  EXPECT_NE(err.str().find("unknown step '" + std::string(40, 'x') + "...'; help lists"),
            std::string::npos);
  EXPECT_LT(err.str().size(), 200u);
  err.str("");
  // Two swapped letters are close enough to a known step for the runner to suggest it.
  EXPECT_FALSE(Play("requrie-fresh\n"));
  EXPECT_NE(err.str().find("(did you mean 'require-fresh'?)"), std::string::npos) << err.str();
}

TEST_F(RunnerReachTest, TheDemoScenariosPlayToTheEnd) {
  // PlayDemo also fails for a missing or empty file, so a demo added to this list under a wrong
  // name does not pass unnoticed.
  for (const char* name : {"extra-service.txt"}) {
    EXPECT_TRUE(PlayDemo(*runner, name)) << name << "\n" << out.str() << err.str();
  }
}

} // namespace
} // namespace zelvor::test
