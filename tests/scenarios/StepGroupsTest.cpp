// Each group of steps on its own table, without the runner: which steps it brings, and what its
// steps do to the phone and print.
#include "app/LifeCycleSteps.h"
#include "app/LookSteps.h"
#include "app/PlayJournal.h"
#include "app/SettingsSteps.h"
#include "app/TouchSteps.h"
#include "app/WorldSteps.h"
#include "platform/base/Journal.h"
#include "platform/contacts/ABPerson.h"
#include "platform/location/CLGeocoder.h"
#include "platform/location/CLLocationManager.h"
#include "platform/telephony/CTCarrier.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "tests/scenarios/StepGroupFixture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace zelvor::test {
namespace {

using StepGroupsTest = StepGroupFixture;

// The names the table's help lists.
std::set<std::string> Names(const StepTable& steps) {
  // The set sorts the names and merges equal ones, so the order of the help lines does not matter
  // here and a name listed twice would not show. A line such as "type NAME [TEXT ...]" is cut at
  // its first space and gives "type"; a line without a space is taken whole.
  std::set<std::string> names;
  for (const auto& line : steps.HelpLines()) {
    names.insert(line.substr(0, line.find(' ')));
  }
  return names;
}

// Each set is compared for equality, so a step added to a group, dropped from it or moved to
// another has to be changed here too.
TEST_F(StepGroupsTest, EachGroupBringsItsOwnSteps) {
  PlayJournal journal(phone->Settings());
  // The groups share no base type that the array could name. A shared_ptr<void> still destroys the
  // object as the type it was made with, so one signature serves all five factories.
  const std::pair<std::function<std::shared_ptr<void>(StepTable&)>, std::set<std::string>>
      groups[] = {
          {[&](StepTable& t) { return std::make_shared<LifeCycleSteps>(t, *phone); },
           {"activate", "background", "foreground", "launch", "require-fresh", "resign", "restart",
            "terminate", "wait"}},
          {[&](StepTable& t) { return std::make_shared<SettingsSteps>(t, *phone, output); },
           {"defaults", "extra-service"}},
          {[&](StepTable& t) { return std::make_shared<WorldSteps>(t, *phone, output); },
           {"call", "carrier", "contact-add", "deny", "fix", "geocode", "grant", "heading", "radio",
            "services"}},
          {[&](StepTable& t) { return std::make_shared<TouchSteps>(t, *phone); },
           {"back", "dismiss", "return", "scroll", "tap", "tap-alert", "tap-at", "tap-link",
            "tap-segment", "toolbar", "type"}},
          {[&](StepTable& t) { return std::make_shared<LookSteps>(t, *phone, output, journal); },
           {"contacts", "notifications", "outlets", "screenshot", "show", "urls"}},
      };
  for (const auto& [make, names] : groups) {
    // Every group gets an empty table, so the names read from it are that group's alone. The table
    // is declared before the group and therefore outlives it.
    StepTable table;
    const auto group = make(table);
    EXPECT_EQ(Names(table), names);
  }
}

// The steps run in one sequence on one phone, each starting from the state the one before it left,
// so their order matters.
TEST_F(StepGroupsTest, TheLifeCycleStepsMoveTheAppAndTheClock) {
  LifeCycleSteps lifeCycle(steps, *phone);
  const auto state = [] {
    return platform::UIApplication::SharedApplication()->ApplicationState();
  };
  // The message ends in a space because the name is followed by a space and then by the step's
  // usage text, which is empty for launch.
  EXPECT_EQ(ErrorOf("launch now"), "usage: launch ");
  PlayLine("launch");
  EXPECT_EQ(state(), platform::UIApplicationState::Active);
  PlayLine("resign");
  EXPECT_EQ(state(), platform::UIApplicationState::Inactive);
  PlayLine("activate");
  PlayLine("background");
  EXPECT_EQ(state(), platform::UIApplicationState::Background);
  PlayLine("foreground");
  EXPECT_EQ(state(), platform::UIApplicationState::Active);
  // Only the difference counts, since the steps before may have moved the clock already. It must
  // be exactly 1500 ms, which works because the phone's clock is moved by the step and does not
  // follow real time.
  const auto before = phone->GetClock()->Uptime();
  PlayLine("wait 1.5s");
  EXPECT_EQ(phone->GetClock()->Uptime() - before, std::chrono::milliseconds(1500));
  EXPECT_EQ(ErrorOf("wait"), "usage: wait DURATION");
  PlayLine("restart");
  EXPECT_TRUE(phone->IsAppRunning());
  PlayLine("terminate");
  EXPECT_FALSE(phone->IsAppRunning());
  EXPECT_EQ(out.str(), "") << "the phone's journal tells of them, not the steps";
}

// An empty string from ErrorOf means that the step played, so the first and last checks are passes
// and the middle one is the refusal, compared in full with the folder it names.
TEST_F(StepGroupsTest, RequireFreshPassesOnlyBeforeTheAppsFirstRun) {
  LifeCycleSteps lifeCycle(steps, *phone);
  // The owner's configuration is no trace of a run.
  std::ofstream(phone->DataFolder() / "config.json") << "{}";
  EXPECT_EQ(ErrorOf("require-fresh"), "");
  PlayLine("launch");
  EXPECT_EQ(ErrorOf("require-fresh"), "this scenario plays the app's first run, which is over "
                                      "in " +
                                          phone->DataFolder().string() + ": play it with --fresh");
  // A folder the phone cannot list holds no run either.
  const TempFolder gone("require-fresh");
  platform::PhoneOptions options;
  options.DataFolder = gone.Path() / "data";
  // The old phone is destroyed before the new one is made; a plain assignment would make the new
  // one first and have both alive for a moment. The steps of lifeCycle were made for the old phone
  // and are not played after this.
  phone.reset();
  phone = MakePhone(options);
  // The folder goes only after the phone was made with it, so that the step looks for a folder
  // that was there and has since vanished.
  std::filesystem::remove_all(gone.Path() / "data");
  // The steps of the new phone, in a table of their own: a table takes each name once.
  steps = StepTable();
  LifeCycleSteps again(steps, *phone);
  EXPECT_EQ(ErrorOf("require-fresh"), "");
}

// No app is launched in this test: the steps act on the phone itself, and the checks read the
// phone's own objects.
TEST_F(StepGroupsTest, TheWorldStepsReachThePhoneAndSayWhatTheAppCannotFeel) {
  WorldSteps world(steps, *phone, output);
  PlayLine("fix 59.9 10.7 12");
  EXPECT_TRUE(Printed("note: the app is not running: the fix does not reach it\n")) << out.str();
  // The two spaces between the words come out as one in the name, unlike the quoted value in the
  // defaults test further down.
  PlayLine("carrier Telia  Norge");
  EXPECT_EQ(phone->Telephony().Carrier()->CarrierName(), "Telia Norge");
  // The word none clears the value: the name becomes nullopt, not the text "none".
  PlayLine("carrier none");
  EXPECT_EQ(phone->Telephony().Carrier()->CarrierName(), std::nullopt);
  PlayLine("radio none");
  EXPECT_EQ(phone->Telephony().RadioAccessTechnology(), std::nullopt);
  EXPECT_EQ(ErrorOf("radio LTE 5G"), "usage: radio TECHNOLOGY|none");
  EXPECT_EQ(ErrorOf("call ringing"), "usage: call dialing|incoming|connected|disconnected");
  EXPECT_EQ(ErrorOf("services maybe"), "usage: services on|off");
  EXPECT_EQ(ErrorOf("grant camera"), "usage: grant contacts|location|notifications");
  // The bars split the text into address lines. Each is trimmed and its inner runs of spaces
  // shrink to one, so "0000  Zelvik" becomes "0000 Zelvik"; the blank piece after the last bar
  // stays as an empty line.
  PlayLine("geocode  Zelvorveien 7 |0000  Zelvik|  ");
  // It stays nullopt if the lookup never answers, and the comparison below then fails instead of
  // passing on an empty list.
  std::optional<std::vector<std::string>> lines;
  phone->Location().Lookup(
      platform::CLLocation(59.9, 10.7),
      [&](const platform::CLGeocoder::Placemarks& placemarks, const std::optional<std::string>&) {
        lines = placemarks->at(0)
                    .AddressDictionary["FormattedAddressLines"]
                    .get<std::vector<std::string>>();
      });
  // The phone has to run its pending work before lines is read, so that the lookup's answer has
  // arrived.
  phone->RunUntilIdle();
  EXPECT_EQ(lines, (std::vector<std::string>{"Zelvorveien 7", "0000 Zelvik", ""}));
  // Quotes keep "Anne Marie" together as the first name, and the empty pair holds the place of the
  // last name, so the number is still read as a number. The composite name has no space left over
  // from the missing part.
  PlayLine("contact-add \"Anne Marie\" \"\" \"+47 22 33 44 55\"");
  ASSERT_EQ(phone->Contacts().People().size(), 1u);
  EXPECT_EQ(phone->Contacts().People()[0]->CompositeName(), "Anne Marie");
  // A result of 0 from find means that the message begins with this text; an empty message would
  // give npos and fail. "Ola" stands third, where the numbers begin, and the refused line must
  // leave the count of people at one.
  EXPECT_EQ(ErrorOf("contact-add Kari Nordmann Ola").find("not a phone number: 'Ola'"), 0u);
  EXPECT_EQ(phone->Contacts().People().size(), 1u);
}

// The two kinds of access differ: an answer about notifications changes the settings at once,
// while one about location is only kept, so the status is still undetermined at the end.
TEST_F(StepGroupsTest, AnAnswerBeforeTheAppAsksIsKeptForItsQuestion) {
  WorldSteps world(steps, *phone, output);
  PlayLine("deny location");
  EXPECT_TRUE(Printed("note: the app has not asked for location access yet")) << out.str();
  PlayLine("deny notifications");
  EXPECT_EQ(phone->Settings().NotificationTypesGranted, 0u);
  PlayLine("grant notifications");
  EXPECT_EQ(phone->Settings().NotificationTypesGranted, 7u);
  EXPECT_EQ(phone->Location().Status(), platform::kCLAuthorizationStatusNotDetermined);
}

TEST_F(StepGroupsTest, AnAlertButtonIsTappedOnlyWhenTheAlertHasIt) {
  TouchSteps touch(steps, *phone);
  EXPECT_EQ(ErrorOf("type"), "usage: type NAME [TEXT ...]");
  phone->Launch();
  // The first launch greets with an alert.
  ASSERT_EQ(phone->VisibleAlerts().size(), 1u);
  // Indices start at 0, so the count itself is the first index past the last button: with two
  // buttons, 0 and 1 exist and 2 is refused.
  const auto buttons = phone->VisibleAlerts().back()->ButtonTitles().size();
  EXPECT_EQ(ErrorOf("tap-alert " + std::to_string(buttons)),
            "the alert has no button " + std::to_string(buttons));
  // A negative number is refused as a word that is no index, with another message than an index
  // that is too high. Neither refusal may close the alert, which the next check confirms.
  EXPECT_EQ(ErrorOf("tap-alert -1"), "not a button index: '-1'");
  EXPECT_EQ(phone->VisibleAlerts().size(), 1u);
  PlayLine("tap-alert 0");
  EXPECT_TRUE(phone->VisibleAlerts().empty());
  EXPECT_EQ(ErrorOf("tap-alert 0"), "no alert is shown");
}

TEST_F(StepGroupsTest, ShowPrintsTheDiallerTheJournalFollows) {
  PlayJournal journal(phone->Settings());
  LookSteps look(steps, *phone, output, journal);
  PlayLine("show");
  EXPECT_EQ(out.str(), "screen:\n  app: not running\n");
  // The entry is handed to the journal directly, so the dialler line is tested without an app that
  // opens the address. The number shown, 113, comes from the entry's text.
  journal.Take(platform::JournalEntry{0, "url", "opened tel:113"});
  // Emptying the output lets the second show be compared as a whole.
  out.str("");
  PlayLine("show");
  EXPECT_EQ(out.str(), "screen:\n  app: not running\n  dialler: calling 113, not connected yet; "
                       "the network goes on with call connected | call disconnected\n");
  EXPECT_EQ(ErrorOf("screenshot a.svg"), "the app is not running: there is no screen to draw");
}

// Numbers count drawings, not show steps. The show before the launch draws nothing and uses no
// number, so the two after it give 01 and 02; had it counted, a file 03 would exist.
TEST_F(StepGroupsTest, EachShowDrawsANumberedScreenshotIntoTheFolder) {
  PlayJournal journal(phone->Settings());
  LookSteps look(steps, *phone, output, journal);
  const TempFolder shots("look-steps");
  look.SetScreenshotFolder(shots.Path().string());
  // Without the app there is nothing to draw.
  PlayLine("show");
  phone->Launch();
  PlayLine("show");
  PlayLine("show");
  EXPECT_TRUE(std::filesystem::exists(shots / "01-MainViewController.svg"));
  EXPECT_TRUE(std::filesystem::exists(shots / "02-MainViewController.png"));
  EXPECT_FALSE(std::filesystem::exists(shots / "03-MainViewController.svg"));
  EXPECT_TRUE(Printed("screenshot: " + (shots / "02-MainViewController.svg").string() + "\n"));
}

// Two groups can share the table because their names do not overlap: contact-add comes from one,
// the three lists from the other.
TEST_F(StepGroupsTest, TheListsPrintWhatThePhoneHolds) {
  PlayJournal journal(phone->Settings());
  LookSteps look(steps, *phone, output, journal);
  WorldSteps world(steps, *phone, output);
  PlayLine("contact-add Kari \"\" 22334455 113");
  PlayLine("contacts");
  PlayLine("urls");
  PlayLine("notifications");
  // What follows the # is left open, so the text is checked in two pieces around it.
  EXPECT_NE(out.str().find("contacts:\n  #"), std::string::npos) << out.str();
  // The headings must follow each other directly, which shows that the list of urls is empty.
  EXPECT_TRUE(Printed(" \"Kari\": 22334455, 113\nurls:\nnotifications:\n")) << out.str();
  EXPECT_EQ(ErrorOf("urls all"), "usage: urls ");
}

TEST_F(StepGroupsTest, TheSettingsStepsPrintAndSetTheDefaults) {
  SettingsSteps settings(steps, *phone, output);
  EXPECT_EQ(ErrorOf("defaults"), "the app is not running");
  EXPECT_EQ(out.str(), "");
  // Without a running app the mode is reported as plainly on; the same step on a running app,
  // below, is reported as waiting for the next launch or restart.
  PlayLine("extra-service on");
  EXPECT_TRUE(InterfaceDescription::ExtraServiceMode());
  EXPECT_TRUE(Printed("extra-service mode: on\n")) << out.str();
  phone->Launch();
  PlayLine("extra-service off");
  EXPECT_TRUE(Printed("extra-service mode: off from the next launch or restart\n")) << out.str();
  // The quotes keep both spaces inside the value, while the extra spaces between the words and the
  // comment after the # are dropped.
  PlayLine("defaults   set  UserNumber   \"1 1  3\"  # with its spaces");
  PlayLine("defaults");
  EXPECT_TRUE(Printed("defaults (the keys the app reads; defaults set KEY VALUE sets one):\n"
                      "  UserNumberEnabled = (not set)  (a switch: on or off)\n"
                      "  UserNumber = \"1 1  3\"  (text)\n"))
      << out.str();
  // The last line has as many words as a valid set, so it is the word get that is refused, not the
  // count.
  for (const char* wrong : {"defaults set UserNumber", "defaults list", "defaults get a b"}) {
    EXPECT_EQ(ErrorOf(wrong), "usage: defaults [set KEY VALUE]") << wrong;
  }
}

} // namespace
} // namespace zelvor::test
