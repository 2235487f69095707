// The runner as a person drives it: names on screen, taps, help, the command line, replayed
// demos, the summary and screenshots.
#include "app/InterfaceDescription.h"
#include "app/ScenarioRunner.h"
#include "core/ConvertHelper.h"
#include "foundation/Application.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"
#include "tests/scenarios/PlayDemo.h"
#include "tests/scenarios/RunnerFixture.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace zelvor::test {
namespace {

using RunnerUseTest = RunnerFixture;

// Brings the app to the map with a known position and address. The geocoder's answer is set before
// the fix that makes the app ask for it, and the part after the bar becomes the area name. The
// text ends in a newline, so tests can append further steps directly.
constexpr const char* MapAfterFix = "launch\ntap-alert 0\ngrant contacts\ngrant location\n"
                                    "geocode Zelvorveien 7 | 0000 Zelvik\n"
                                    "fix 59.91273 10.74609 12\n";

TEST_F(RunnerUseTest, EveryViewOnScreenHasItsOwnNameAndASharedOneIsRefused) {
  // The first screen is chosen before launch, so that the app starts on the call area instead of
  // the map.
  ASSERT_TRUE(InterfaceDescription::SetFirstScreen("call-area"));
  ASSERT_TRUE(Play("launch\ngrant location\nfix 59.91273 10.74609 12\nwait 3s\nshow\n"))
      << out.str();
  std::set<std::string> names;
  for (const auto& named : phone->NamedViews()) {
    // insert reports false in its second member when the name is already in the set, which exposes
    // a duplicate. The lookup after it checks the way back, from name to the same view.
    EXPECT_TRUE(names.insert(named.Name).second) << named.Name << " twice";
    EXPECT_EQ(phone->ViewNamed(named.Name), named.View) << named.Name;
  }
  EXPECT_TRUE(Has("label row0.labLabel: \"My position is")) << out.str();
  EXPECT_TRUE(Has("label row1.labLabel: Accuracy: 12 m")) << out.str();

  // Both rows contain a view called labLabel, so the listing puts row0. or row1. before it. The
  // bare name is refused with the full names to choose from, instead of tapping whichever comes
  // first.
  EXPECT_FALSE(Play("tap labLabel\n"));
  EXPECT_TRUE(Has("'labLabel' is shared by 2 views: tap one of row0.labLabel, row1.labLabel"))
      << out.str();
}

TEST_F(RunnerUseTest, ATapLandsOnTheFrontmostViewAtTheCentre) {
  ASSERT_TRUE(Play(std::string(MapAfterFix) + "tap btnSettings\n")) << out.str();
  // The icon's control lies over it: the tap reaches it and the settings page opens.
  EXPECT_TRUE(Has("tap: btnSettings (reaches btnSettingsOver)")) << out.str();
  // Opening the settings page shows up as one URL handed to the phone.
  EXPECT_EQ(phone->OpenedUrls().size(), 1u);

  // The call button's centre, by point.
  const auto button = phone->ViewNamed("btn113Call");
  ASSERT_TRUE(button);
  // Half the width and height is the centre in the button's own coordinates; tap-at expects window
  // coordinates, hence the conversion. Taking it from the live frame keeps the test independent of
  // the layout.
  const auto centre =
      button->ConvertPointToWindow({button->Frame().Width() / 2, button->Frame().Height() / 2});
  ASSERT_TRUE(Play("tap-at " + std::to_string(centre.X) + " " + std::to_string(centre.Y) + "\n"))
      << out.str();
  EXPECT_TRUE(Has("(btn113Call)")) << out.str();
  EXPECT_EQ(phone->VisibleAlerts().size(), 1u) << "the notice before the call";
}

// An error ends its play but leaves the app running, so the map is set up once and the cases
// follow on the same phone. Coordinates must be finite: both nan and the overflowing 1e999 are
// refused before a view is looked for.
TEST_F(RunnerUseTest, BadTapsAreErrorsNotCrashes) {
  const std::pair<const char*, const char*> cases[] = {
      {"tap-at 5000 5000\n", "nothing at 5000,5000 takes touches"},
      {"tap-at nan 3\n", "not a number for x: 'nan'"},
      {"tap-at 1e999 3\n", "not a number for x"},
      {"tap-at 1\n", "usage: tap-at X Y"},
      {"tap \x01\xff\n", "no view"},
      {"\xff\xfe\x00 launch\n", "unknown step"},
      {"screenshot /nonexistent-folder/x.svg\n", "cannot write the screenshot"},
  };
  ASSERT_TRUE(Play(MapAfterFix)) << out.str();
  for (const auto& [script, message] : cases) {
    out.str("");
    EXPECT_FALSE(Play(script)) << script;
    EXPECT_TRUE(Has(message)) << script << "\n" << out.str();
  }
}

TEST_F(RunnerUseTest, HelpListsEveryStepAndAMistypedOneNamesTheClosest) {
  // Help needs no launched app.
  ASSERT_TRUE(Play("help\n"));
  for (const char* step : {"launch", "tap NAME", "tap-at X Y", "outlets", "screenshot FILE.svg",
                           "require-fresh", "help", "fix LATITUDE LONGITUDE ACCURACY"}) {
    // The newline and two blanks tie the match to the start of a list entry, and the blank behind
    // it to the end of the step's usage. A mention inside another step's description would not
    // count.
    EXPECT_TRUE(Has("\n  " + std::string(step) + " ")) << step << "\n" << out.str();
  }
  // The first three are a small slip away from a real step: a doubled letter, two swapped letters,
  // a missing letter. Nothing is close to xyzzy, so that message points to help instead of
  // guessing.
  const std::pair<const char*, const char*> cases[] = {
      {"tapp x\n", "unknown step 'tapp' (did you mean 'tap'?)"},
      {"shwo\n", "(did you mean 'show'?)"},
      {"lunch\n", "(did you mean 'launch'?)"},
      {"xyzzy\n", "unknown step 'xyzzy'; help lists the steps"},
  };
  for (const auto& [script, message] : cases) {
    out.str("");
    EXPECT_FALSE(Play(script));
    EXPECT_TRUE(Has(message)) << script << "\n" << out.str();
  }
}

// help with a step tells how that one is written; a mistyped view name names the closest, as a
// mistyped step does.
TEST_F(RunnerUseTest, HelpForOneStepAndAMistypedViewNamesTheClosest) {
  // Emptied first, because starts_with below looks at the very beginning of the stream.
  out.str("");
  ASSERT_TRUE(Play("help tap\nhelp fix\n")) << err.str();
  EXPECT_TRUE(out.str().starts_with("tap NAME ")) << out.str();
  EXPECT_TRUE(Has("\nfix LATITUDE LONGITUDE ACCURACY ")) << out.str();
  EXPECT_FALSE(Has("steps (one a line")) << "one step, not the list";
  // View names are looked up on the current screen, so the app has to be on the map before the
  // mistyped names are tried.
  ASSERT_TRUE(Play(MapAfterFix)) << err.str();
  // Some refusals depend on the kind of view: btn113Call is on screen, but scroll accepts only a
  // table or scroll view and its message says so.
  ExpectEachRefused({
      {"help tapp\n", "unknown step 'tapp' (did you mean 'tap'?)"},
      {"help tap show\n", "usage: help [STEP]"},
      {"tap btn113Cal\n", "no view 'btn113Cal' on screen (did you mean 'btn113Call'?)"},
      {"tap-segment segMent 0\n", "no segmented control 'segMent' on screen"},
      {"scroll btn113Call 10\n", "no table or scroll view 'btn113Call' on screen"},
      {"tap xyzzy\n", "no view 'xyzzy' on screen"},
  });
  // The refusals above left "did you mean" in the error stream, so it is emptied before checking
  // that xyzzy brings no suggestion.
  err.str("");
  EXPECT_FALSE(Play("tap xyzzy\n"));
  EXPECT_FALSE(Has("did you mean")) << err.str();
}

// show prints what the picture draws of a text that is not UTF-8: each bad part as U+FFFD.
TEST_F(RunnerUseTest, ShowRepairsATextThatIsNotUtf8AsThePictureDoes) {
  // The second geocode replaces the address, and another fix makes the app ask for it. The byte ff
  // cannot occur in UTF-8, and c3 opens a two-byte sequence that the line end cuts short, so two
  // replacement characters are expected.
  ASSERT_TRUE(Play(std::string(MapAfterFix) + "geocode x | 0000 Zel\xffvik\xc3\n" +
                   "fix 59.8 10.7 12\nshow\n"))
      << err.str();
  EXPECT_TRUE(Has("label labAreaName: 0000 Zel\xef\xbf\xbdvik\xef\xbf\xbd\n")) << out.str();
}

TEST_F(RunnerUseTest, InteractiveUseGreetsPromptsAndGoesOnAfterAnError) {
  std::istringstream in("launch\nfly\noutlets\n");
  // The last argument turns on interactive use, with its greeting and prompt. The play carries on
  // to outlets after the bad second line, yet still returns false because a step failed.
  EXPECT_FALSE(runner->Play(in, "stdin", true));
  EXPECT_TRUE(Has("help for every step")) << out.str();
  EXPECT_TRUE(Has("zelvor> ")) << out.str();
  EXPECT_TRUE(Has("stdin:2: error: unknown step 'fly'")) << out.str();
  EXPECT_TRUE(Has("outlets:\n")) << out.str();
}

TEST_F(RunnerUseTest, QuitAndExitEndThePlayWhereTheyStand) {
  for (const char* step : {"quit", "exit"}) {
    for (const bool interactive : {true, false}) {
      out.str("");
      err.str("");
      // The steps after the quit line are traps: 'fly' would cause an error if it were played.
      // Both streams are emptied for each round so that no earlier text can match.
      std::istringstream in("show\n" + std::string(step) + "\nfly\nshow\n");
      EXPECT_TRUE(runner->Play(in, "stdin", interactive)) << step;
      EXPECT_TRUE(Has("summary: ended at line 2; 2 steps")) << step << "\n" << out.str();
      EXPECT_FALSE(Has("fly")) << step << "\n" << err.str();
      // For quit the stream must stand at 5 + 4 + 1 = 10, just behind that line's newline. The
      // runner therefore has to read line by line, without reading ahead, and leave the rest to
      // whoever owns the stream.
      EXPECT_EQ(in.tellg(), std::streampos(std::string("show\n").size() + std::strlen(step) + 1))
          << "nothing after " << step << " is read";
    }
    // An extra word turns the step into a usage error, so the play does not end as a success.
    EXPECT_FALSE(Play(std::string(step) + " now\n"));
    EXPECT_TRUE(Has(std::string("usage: ") + step)) << err.str();
  }
  std::istringstream in("help\n");
  runner->Play(in, "stdin", true);
  EXPECT_TRUE(Has("End with quit (or exit) or Ctrl-D.")) << out.str();
  EXPECT_TRUE(Has("\n  quit ")) << out.str();
}

TEST_F(RunnerUseTest, ThePlayEndsWithASummary) {
  ASSERT_TRUE(PlayDemo(*runner, "emergency-call.txt")) << out.str();
  // Lines and steps are counted separately: 26 lines hold 24 steps, since a line without a step
  // still counts as a line.
  EXPECT_TRUE(Has("summary: played 26 lines; 24 steps, 2 alerts, 1 call dialled, 1 URL opened, "
                  "6 contacts changed"))
      << out.str();
  out.str("");
  // The failing step is included in the count, giving 2 steps. The alerts are back at 0 after the
  // demo's 2, so the totals cover one play and not the runner's whole life.
  EXPECT_FALSE(Play("wait 1s\nwait x\n"));
  EXPECT_TRUE(Has("summary: stopped at line 2; 2 steps, 0 alerts,")) << out.str();
  out.str("");
  // A count of one takes the singular: "1 line; 1 step".
  EXPECT_TRUE(Play("wait 1s\n"));
  EXPECT_TRUE(Has("summary: played 1 line; 1 step,")) << out.str();
}

TEST_F(RunnerUseTest, ThePrintOutIsReadable) {
  // The tap brings up the notice before the call, and show then prints it on one line: title, text
  // and the buttons in brackets, separated by bars.
  ASSERT_TRUE(Play(std::string(MapAfterFix) + "tap btn113Call\nshow\n")) << out.str();
  EXPECT_TRUE(Has("label labAreaName: 0000 Zelvik\n")) << out.str();
  EXPECT_TRUE(Has("button btn113Call: image Call113Image\n")) << out.str();
  EXPECT_TRUE(Has("alert: Emergency | During the call")) << out.str();
  EXPECT_TRUE(Has("| [OK]\n")) << out.str();
}

TEST_F(RunnerUseTest, ShowPrintsSegmentsSwitchesAnglesAndDisabledControls) {
  ASSERT_TRUE(Play(MapAfterFix)) << out.str();
  // The controls are added by hand to the view of the running screen, so the checks do not depend
  // on which controls the app itself uses. Their accessibility identifiers are the names that
  // show, outlets and tap work with.
  const auto root = phone->TopViewController()->View();
  auto segments =
      std::make_shared<platform::UISegmentedControl>(platform::CGRect::Make(10, 200, 200, 30), 2);
  segments->SetAccessibilityIdentifier("segTabs");
  segments->SetTitle("Here", 0);
  segments->SetTitle("Stored", 1);
  segments->SetSelectedSegmentIndex(1);
  auto toggle = std::make_shared<platform::UISwitch>(platform::CGRect::Make(10, 240, 51, 31));
  toggle->SetAccessibilityIdentifier("swiReception");
  toggle->SetOn(true);
  auto arrow = std::make_shared<platform::UIImageView>(platform::CGRect::Make(10, 280, 40, 40));
  arrow->SetAccessibilityIdentifier("imgArrow");
  arrow->SetImage(platform::UIImage::ImageNamed("DistanceImage"));
  // The transform takes radians; a quarter of pi must be printed as 45°.
  arrow->SetTransform(platform::CGAffineTransform::MakeRotation(std::numbers::pi / 4));
  auto button = std::make_shared<platform::UIButton>(platform::CGRect::Make(10, 330, 80, 30));
  button->SetAccessibilityIdentifier("btnSend");
  button->SetTitle("Send", platform::UIControlStateNormal);
  button->SetEnabled(false);
  // The element type is spelled out because the four pointers have different types, from which a
  // plain braced list cannot deduce a common one.
  for (const auto& view :
       std::initializer_list<std::shared_ptr<platform::UIView>>{segments, toggle, arrow, button}) {
    root->AddSubview(view);
  }
  ASSERT_TRUE(Play("show\noutlets\n"));
  // The last entry, indented by two blanks, comes from outlets; the others come from show.
  for (const char* line :
       {"segmented segTabs: [Here] [Stored], selected 1 (Stored)\n", "switch swiReception: on\n",
        "image imgArrow: image DistanceImage, rotated 45°\n", "button btnSend: Send (disabled)\n",
        "  swiReception (switch)\n"}) {
    EXPECT_TRUE(Has(line)) << line << "\n" << out.str();
  }
  // Disabling has three effects: show still prints the button and marks it, outlets leaves it out,
  // and tap refuses it by name.
  EXPECT_FALSE(Has("  btnSend (button)")) << "a disabled control is not one to tap";
  EXPECT_FALSE(Play("tap btnSend\n"));
  EXPECT_TRUE(Has("'btnSend' does not take touches")) << out.str();
}

TEST_F(RunnerUseTest, AScreenshotOfTheMapDrawsThePositionAndTheCallButton) {
  const auto file = phone->DataFolder() / "map.svg";
  ASSERT_TRUE(Play(std::string(MapAfterFix) + "screenshot " + file.string() + "\n")) << out.str();
  std::ifstream in(file);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  // The degrees are split into whole degrees and minutes: 0.91273 × 60 = 54.764 and 0.74609 × 60 =
  // 44.765, rounded to three decimals.
  for (const char* text : {"59 degrees 54.764 minutes north", "10 degrees 44.765 minutes east",
                           "Accuracy: 12 metres", "0000 Zelvik"}) {
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  }
  std::ifstream image(ResourcesFolder() / "images" / "Call113Image.svg");
  const std::string bytes((std::istreambuf_iterator<char>(image)),
                          std::istreambuf_iterator<char>());
  // Without this an unreadable image would give an empty text, and the search below would be
  // satisfied by the bare data prefix.
  ASSERT_FALSE(bytes.empty());
  // The picture carries the image inside itself, byte for byte, so the SVG can be viewed without
  // the resources folder.
  EXPECT_NE(svg.find("data:image/svg+xml;base64," + core::ConvertHelper::Base64Encode(bytes)),
            std::string::npos);
  // minidom raises an exception on malformed XML, which ends Python with a non-zero status. The
  // test needs python3 on the path.
  const std::string check = "python3 -c 'import sys, xml.dom.minidom; "
                            "xml.dom.minidom.parse(sys.argv[1])' " +
                            file.string();
  EXPECT_EQ(std::system(check.c_str()), 0) << "not well-formed XML";
}

TEST_F(RunnerUseTest, HostileTextsStayWellFormedInTheScreenshot) {
  const auto file = phone->DataFolder() / "alert.svg";
  // The area's name is the geocoder's second line, from outside the app.
  ASSERT_TRUE(Play(std::string(MapAfterFix) +
                   "geocode x | <&>\"'\x01\xff]]>\n"
                   "fix 59.8 10.7 12\nscreenshot " +
                   file.string() + "\n"))
      << out.str();
  const std::string check = "python3 -c 'import sys, xml.dom.minidom; "
                            "xml.dom.minidom.parse(sys.argv[1])' " +
                            file.string();
  EXPECT_EQ(std::system(check.c_str()), 0) << "not well-formed XML";
}

// The built program, as a person starts it: exit status, standard output and error.
struct ProgramRun {
  // Stays at -1 when the program did not exit by itself, for example when a signal ended it, so it
  // cannot be mistaken for an exit status.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program through the shell, which splits the arguments into words, and collects both
// streams through files in a temporary folder. Standard input is /dev/null, so a start without a
// scenario meets the end of input instead of waiting at a terminal.
ProgramRun Start(const std::string& arguments) {
  const TempFolder folder("run");
  const auto outFile = folder / "out";
  const auto errFile = folder / "err";
  const std::string command = std::string(ZELVOR_RUNNER) + " " + arguments + " </dev/null >" +
                              outFile.string() + " 2>" + errFile.string();
  ProgramRun run;
  const int status = std::system(command.c_str());
  // system returns a wait status and not the exit code itself, so the code has to be unpacked
  // before it can be compared with 1 or 2.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  run.out = read(outFile);
  run.err = read(errFile);
  return run;
}

TEST(RunnerCommandLineTest, BadArgumentsAreNamedOnStandardErrorWithStatusTwo) {
  // A real scenario, so that a refusal can only come from the argument under test. It also serves
  // as an existing path that is not a folder.
  const std::string demo = (ResourcesFolder() / "scenarios" / "demo.txt").string();
  const std::string folder = ResourcesFolder().string();
  // The data folder itself may be missing as long as its parent exists; a missing parent is taken
  // for a typing mistake and named in the message.
  const std::pair<std::string, std::string> cases[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"--data", "--data needs a value"},
      {"--first", "--first needs a value"},
      {"--first settings", "--first takes map or call-area, not 'settings'"},
      {"--fresh " + demo + " " + demo, "one scenario at a time"},
      {"--fresh " + folder, "is a folder, not a scenario file"},
      {"--fresh /nonexistent/scenario.txt", "cannot read the scenario '/nonexistent/scenario.txt'"},
      {"--fresh --data /tmp/x " + demo, "--fresh and --data exclude each other"},
      {"--data " + demo + " " + demo, "--data names '" + demo + "', which is not a folder"},
      {"--data /dev/null " + demo, "--data names '/dev/null', which is not a folder"},
      {"--fresh --resources /nonexistent/resources " + demo,
       "--resources names '/nonexistent/resources', which is not a folder"},
      {"--fresh --resources " + demo + " " + demo,
       "--resources names '" + demo + "', which is not a folder"},
      {"--data /nonexistent/mistyped/data " + demo,
       "--data names '/nonexistent/mistyped/data', but the folder it would be in, "
       "'/nonexistent/mistyped', does not exist"},
      {"--fresh --screenshots " + demo + " " + demo,
       "--screenshots names '" + demo + "', which is not a folder"},
  };
  for (const auto& [arguments, message] : cases) {
    const ProgramRun run = Start(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_TRUE(run.err.starts_with("zelvor: ")) << arguments << "\n" << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << arguments << "\n" << run.err;
    // Arguments are checked before anything is played, so standard output stays empty.
    EXPECT_TRUE(run.out.empty()) << arguments << "\n" << run.out;
  }
  // A step's error, too, is on standard error, and the play ends with status 1.
  const TempFolder badFolder("bad-step");
  const auto bad = badFolder / "scenario.txt";
  std::ofstream(bad) << "launch\nfly\n";
  const ProgramRun stopped = Start("--fresh " + bad.string());
  EXPECT_EQ(stopped.status, 1);
  // The search starts at the line number because the temporary scenario's path stands before it.
  EXPECT_NE(stopped.err.find(":2: error: unknown step 'fly'"), std::string::npos) << stopped.err;
  EXPECT_EQ(stopped.out.find("error:"), std::string::npos) << stopped.out;
  EXPECT_NE(stopped.out.find("summary: stopped at line 2"), std::string::npos) << stopped.out;
  // A play that stops before it draws leaves no screenshot folder behind.
  const auto shots = badFolder / "shots";
  // The script does launch before it fails, so the folder must be created with the first picture
  // and not at the start.
  EXPECT_EQ(Start("--fresh --screenshots " + shots.string() + " " + bad.string()).status, 1);
  EXPECT_FALSE(std::filesystem::exists(shots));
  const ProgramRun help = Start("--help");
  // Asking for help is not an error: it exits with 0 and prints the usage to standard output.
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: zelvor")) << help.out;
}

TEST(RunnerCommandLineTest, AFirstRunDemoOverAUsedFolderSaysWhyItStops) {
  const TempFolder temp("replay");
  const auto data = temp / "data";
  const std::string demo = (ResourcesFolder() / "scenarios" / "emergency-call.txt").string();
  // The first run needs a data folder that does not exist yet; the program creates it and leaves
  // the used state there for the second run.
  std::filesystem::remove_all(data);
  const ProgramRun first = Start("--data " + data.string() + " " + demo);
  EXPECT_EQ(first.status, 0) << first.out;
  const ProgramRun second = Start("--data " + data.string() + " " + demo);
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("the app's first run, which is over in " + data.string() +
                            ": play it with --fresh"),
            std::string::npos)
      << second.err;
  // Without the early stop the replay would fail later at a first-run alert that no longer
  // appears, with an error that hides the real reason.
  EXPECT_EQ(second.err.find("no alert is shown"), std::string::npos);
  // Removing the folder also takes away the parent of "shots", so the next run has to create both
  // levels for its pictures.
  std::filesystem::remove_all(data);
  const ProgramRun screenshots =
      Start("--fresh --screenshots " + (data / "shots").string() + " " + demo);
  EXPECT_EQ(screenshots.status, 0);
  // Picture names start with a running number, followed by the name of the view controller on
  // screen.
  EXPECT_TRUE(std::filesystem::exists(data / "shots" / "01-MainViewController.svg"));
  std::filesystem::remove_all(data);
}

} // namespace
} // namespace zelvor::test
