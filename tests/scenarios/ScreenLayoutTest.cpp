// Every screen the demos show, the call-area screen in every state of its table and the
// developer screen's longest lines, laid out and checked for what a person could not read: cut
// texts, overlapping controls.
#include "app/InterfaceDescription.h"
#include "app/ScreenshotWriter.h"
#include "foundation/AppDelegate.h"
#include "platform/sim/Phone.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "screens/callarea/DisplayState.h"
#include "screens/callarea/ZelvorViewController.h"
#include "screens/mapscreen/MainViewController.h"
#include "tests/scenarios/PlayDemo.h"
#include "tests/scenarios/RunnerFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/StateNames.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zelvor::test {
namespace {

class ScreenLayoutTest : public RunnerFixture {
protected:
  // Plays the lines one by one and checks the screen after each.
  void PlayChecked(const std::string& script, const std::string& name) {
    std::istringstream in(script);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      ASSERT_NO_THROW(runner->PlayLine(line)) << name << ":" << number << ": " << line << "\n"
                                              << out.str();
      phone->RunUntilIdle();
      Note();
      const auto faults = LayoutCheck::Faults(*phone);
      EXPECT_TRUE(faults.empty()) << name << ":" << number << " after '" << line << "'\n"
                                  << LayoutCheck::Describe(faults);
      if (phone->IsAppRunning()) {
        CheckDrawnText(name + ":" + std::to_string(number) + " after '" + line + "'");
      }
    }
  }

  // Every line the picture draws keeps its ink within the frame it is drawn in, up and down as
  // across, and draws no character as a box.
  void CheckDrawnText(const std::string& where) {
    constexpr double Slack = 0.5;
    for (const auto& drawn : ScreenshotWriter::Lines(*phone)) {
      EXPECT_FALSE(drawn.Boxes) << where << ": \"" << drawn.Text << "\" draws boxes";
      if (drawn.Ink.Width() <= 0.0 || drawn.Ink.Height() <= 0.0) {
        continue;
      }
      const auto& ink = drawn.Ink;
      const auto& frame = drawn.Frame;
      EXPECT_TRUE(ink.Origin.X >= frame.Origin.X - Slack &&
                  ink.Origin.Y >= frame.Origin.Y - Slack &&
                  ink.Origin.X + ink.Width() <= frame.Origin.X + frame.Width() + Slack &&
                  ink.Origin.Y + ink.Height() <= frame.Origin.Y + frame.Height() + Slack)
          << where << ": \"" << drawn.Text << "\" leaves its frame: ink "
          << fmt::format("{:g},{:g} {:g}x{:g}", ink.Origin.X, ink.Origin.Y, ink.Width(),
                         ink.Height())
          << " in "
          << fmt::format("{:g},{:g} {:g}x{:g}", frame.Origin.X, frame.Origin.Y, frame.Width(),
                         frame.Height());
    }
  }

  // The state the screen on top showed when checked, and the panels over it.
  void Note() {
    for (const auto& panel : phone->Panels()) {
      panels.insert(panel.Message.empty() ? panel.Title : panel.Title + ": " + panel.Message);
    }
    if (!phone->IsAppRunning() || AppDelegate::Current() == nullptr) {
      return;
    }
    const auto top = phone->TopViewController();
    const std::string name =
        top && top->IsViewLoaded() ? top->View()->AccessibilityIdentifier() : "";
    if (const auto callArea = std::dynamic_pointer_cast<ZelvorViewController>(top);
        callArea && name == ZelvorViewController::ClassName) {
      displayStates.insert(callArea->DisplayStateForTesting());
    } else if (name == MainViewController::ClassName) {
      indicatorStates.insert(Hub().LocationIndicatorState.load());
    }
  }

  std::set<DisplayState> displayStates;
  std::set<std::string> panels;
  std::set<LocationIndicatorState> indicatorStates;
};

// A script played from launch on a screen of its own, and what it must bring on the way.
template <class State> struct Road {
  std::string Name;
  const char* FirstScreen;
  std::string Script;
  std::vector<State> Reaches = {};
};

template <class State> std::ostream& operator<<(std::ostream& out, const Road<State>& road) {
  return out << road.Name;
}

// One fresh runner for each case of a table.
template <class Case>
class ScreenLayoutCaseTest : public ScreenLayoutTest, public testing::WithParamInterface<Case> {
protected:
  // Plays the road and checks that it brought each state it should, seen as it holds them.
  template <class State> void PlayRoad(const Road<State>& road, const std::set<State>& seen) {
    InterfaceDescription::SetFirstScreen(road.FirstScreen);
    PlayChecked(road.Script, road.Name);
    for (const auto& state : road.Reaches) {
      EXPECT_TRUE(seen.contains(state)) << "never checked: " << state;
    }
  }
};

using MapScreenDemoLayoutTest = ScreenLayoutCaseTest<const char*>;

TEST_P(MapScreenDemoLayoutTest, ShowsEveryTextWhole) {
  PlayChecked(DemoText(GetParam()), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Demos, MapScreenDemoLayoutTest,
                         testing::Values("emergency-call.txt", "member-prompt.txt", "demo.txt"),
                         CaseNames());

// The area name is the geocoder's line: a long one, or one long word, wraps under the
// coordinates and still shows whole beside the settings button.
using AreaNameLayoutTest = ScreenLayoutCaseTest<const char*>;

TEST_P(AreaNameLayoutTest, ALongAreaNameShowsWholeOnTheMapScreen) {
  PlayChecked(fmt::format("launch\ntap-alert 0\ngrant contacts\ngrant location\n"
                          "geocode Zelvorveien 7 | {} | Norway\nfix 59.91273 10.74609 12\n"
                          "wait 2s\n",
                          GetParam()),
              GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Areas, AreaNameLayoutTest,
    testing::Values("0000 Zelvik", "1234 Sankt Olavs gate ved Nasjonalteatret, Frogner bydel",
                    "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch"),
    CaseNames());

// An area name is the geocoder's reply, from outside: one of a megabyte is laid out no further
// than the label shows, its last line cut with an ellipsis.
TEST_F(ScreenLayoutTest, AnAreaNameOfAMegabyteShowsItsFirstLinesCut) {
  std::string name;
  while (name.size() < 1'000'000) {
    name += "Sankt Olavs gate ved Nasjonalteatret ";
  }
  ASSERT_TRUE(Play("launch\ntap-alert 0\ngrant contacts\ngrant location\ngeocode Zelvorveien 7 | " +
                   name + "| Norway\nfix 59.91273 10.74609 12\nwait 2s\n"))
      << err.str();
  auto label = std::dynamic_pointer_cast<platform::UILabel>(phone->FindView("labAreaName"));
  ASSERT_TRUE(label);
  ASSERT_GT(label->Text().size(), 1'000'000u);
  const auto layout = label->LaidOutText();
  EXPECT_EQ(layout.Lines.size(), static_cast<std::size_t>(label->NumberOfLines()));
  EXPECT_FALSE(layout.Whole);
  const std::string svg = ScreenshotWriter::Svg(*phone);
  EXPECT_NE(svg.find("<tspan>\u2026</tspan>"), std::string::npos) << "cut with an ellipsis";
  std::size_t drawn = 0;
  for (auto at = svg.find("Sankt"); at != std::string::npos; at = svg.find("Sankt", at + 1)) {
    ++drawn;
  }
  EXPECT_LE(drawn, 6u) << "only what shows is drawn";
}

TEST_F(ScreenLayoutTest, TheExtraServiceDemoShowsEveryTextWhole) {
  PlayChecked(DemoText("extra-service.txt"), "extra-service.txt");
}

// The developer screen names the radio as the system does; its longest names and a call's
// lines still show whole.
TEST_F(ScreenLayoutTest, TheDeveloperScreenFitsEveryRadioNameAndACall) {
  std::string script = "extra-service on\nlaunch\ngrant contacts\ngrant location\n"
                       "carrier Zelvnet\ntap btnInfo\n"
                       "tap btnReceptionToggle\n";
  for (const char* radio :
       {"CTRadioAccessTechnologyWCDMA", "CTRadioAccessTechnologyHSDPA",
        "CTRadioAccessTechnologyeHRPD", "CTRadioAccessTechnologyCDMAEVDORevB"}) {
    script += std::string("radio ") + radio + "\ntap btnUpdateReception\n";
  }
  script += "call incoming\ncall connected\ncall disconnected\ntap btnUpdateReception\n"
            "call dialing\n";
  PlayChecked(script, "developer screen");
}

TEST_F(ScreenLayoutTest, TheCallAreaDemoShowsEveryTextWhole) {
  InterfaceDescription::SetFirstScreen("call-area");
  PlayChecked(DemoText("call-area.txt"), "call-area.txt");
}

// Each script brings the call-area screen through some of its table's states, and the screens
// behind its buttons; together they reach every state.
using D = DisplayState;
const Road<DisplayState> CallAreaRoads[] = {
    {"no reception: no fix, rough fix, good fix; then reception and a call",
     "call-area",
     "launch\ngrant location\nradio none\nwait 3s\nfix 59.91273 10.74609 500\nwait 3s\n"
     "fix 59.91273 10.74609 12\nwait 3s\nradio LTE\nfix 59.91273 10.74609 500\nwait 3s\n"
     "call connected\nwait 3s\nfix 59.91273 10.74609 12\nwait 3s\ncall disconnected\n"
     "wait 3s\n",
     {D::NoReceptionNoFix, D::NoReceptionRoughFix, D::RoughFix, D::RoughFixInCall,
      D::NoReceptionGoodFix, D::GoodFix, D::GoodFixInCall}},
    {"a rough position stored: both tabs, a call, no reception, the confirmation",
     "call-area",
     "launch\ngrant location\nradio none\nheading 45\nfix 59.91273 10.74609 500\nwait 3s\n"
     "tap btnButton\nwait 3s\nfix 59.92273 10.75609 500\nwait 3s\nradio LTE\nwait 3s\n"
     "tap-segment segSegmentedControl 1\nwait 3s\ncall connected\nwait 3s\n"
     "tap-segment segSegmentedControl 0\nwait 3s\ncall disconnected\nwait 3s\n"
     "tap btnButton\nwait 1s\nback\nradio none\nwait 3s\n",
     {D::NoReceptionNoFix, D::NoReceptionRoughFix, D::NoReceptionStoredRough,
      D::StoredRoughStoredTab, D::StoredRoughCurrentTab, D::StoredRoughStoredTabInCall,
      D::StoredRoughCurrentTabInCall}},
    {"a good position stored: both tabs, a call, no reception, the information screens",
     "call-area",
     "launch\ngrant location\nradio none\nheading 45\nfix 59.91273 10.74609 12\nwait 3s\n"
     "tap btnButton\nwait 3s\nfix 59.91274 10.74609 12\nwait 3s\nradio LTE\nwait 3s\n"
     "tap-segment segSegmentedControl 1\nwait 3s\ncall connected\nwait 3s\n"
     "tap-segment segSegmentedControl 0\nwait 3s\ncall disconnected\nwait 3s\n"
     "radio none\nwait 3s\ntap btnInfoView\nwait 1s\ntap btnLegal\nwait 1s\ntap btnBack\n"
     "wait 1s\ntap btnReceptionToggle\nwait 1s\ntap btnDebugHome\nwait 1s\n",
     {D::NoReceptionNoFix, D::NoReceptionGoodFix, D::NoReceptionStoredGood, D::StoredGoodStoredTab,
      D::StoredGoodCurrentTab, D::StoredGoodStoredTabInCall, D::StoredGoodCurrentTabInCall}},
    {"a stored position far away before the compass answers, and after a restart before the "
     "first fix, with and without reception",
     "call-area",
     "launch\ngrant location\nradio none\nfix 59.91273 10.74609 12\nwait 3s\ntap btnButton\n"
     "wait 3s\nfix -33.8688 151.2093 12\nwait 3h\nradio LTE\nwait 3s\nrestart\nwait 3s\n"
     "radio none\nwait 3s\n",
     {D::NoReceptionNoFix, D::NoReceptionGoodFix, D::NoReceptionStoredGood,
      D::StoredGoodStoredTab}},
};

using CallAreaStateLayoutTest = ScreenLayoutCaseTest<Road<DisplayState>>;

TEST_P(CallAreaStateLayoutTest, EveryStateOnTheWayFits) { PlayRoad(GetParam(), displayStates); }

INSTANTIATE_TEST_SUITE_P(Roads, CallAreaStateLayoutTest, testing::ValuesIn(CallAreaRoads),
                         CaseNames());

TEST(ScreenLayoutTablesTest, TheCallAreaRoadsReachEveryStateOfTheTable) {
  std::set<DisplayState> reached;
  for (const auto& road : CallAreaRoads) {
    reached.insert(road.Reaches.begin(), road.Reaches.end());
  }
  for (int state = static_cast<int>(DisplayState::NoReceptionNoFix);
       state <= static_cast<int>(DisplayState::StoredGoodCurrentTabInCall); ++state) {
    EXPECT_TRUE(reached.contains(static_cast<DisplayState>(state)))
        << "no road reaches " << static_cast<DisplayState>(state);
  }
}

// The longest coordinates a fix can bring (three-digit degrees, minutes just below 60, signs on
// both) and a far stored position, on both screens.
using LongestPositionLayoutTest = ScreenLayoutCaseTest<Road<DisplayState>>;

TEST_P(LongestPositionLayoutTest, TheLongestPositionTextsFit) {
  PlayRoad(GetParam(), displayStates);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LongestPositionLayoutTest,
    testing::Values(
        Road<DisplayState>{"map", "map",
                           "launch\ntap-alert 0\ngrant contacts\ngrant location\nfix -89.9999899 "
                           "-179.9999899 99999\nwait 2s\nfix -0.9999899 -0.9999899 12\nwait 2s\n"},
        Road<DisplayState>{
            "call-area", "call-area",
            "launch\ngrant location\nradio none\nheading 45\nfix -89.9999899 -179.9999899 99999\n"
            "wait 3s\ntap btnButton\nwait 3s\nfix 89.9999899 179.9999899 12\nwait 3s\nradio LTE\n"
            "wait 3s\ntap-segment segSegmentedControl 1\nwait 3s\n"
            "tap-segment segSegmentedControl 0\nwait 3s\n"}),
    CaseNames());

// The map screen as a person finds it once the phone knows where it is, with the settings
// given changed in the system's settings before it starts again.
// In the extra-service mode the app shows no first-run alert.
std::string MapWithFix(const std::string& settings, bool extraService = false) {
  return std::string(extraService ? "extra-service on\nlaunch\n" : "launch\ntap-alert 0\n") +
         "grant contacts\ngrant location\n" + settings +
         "restart\nfix 59.91273 10.74609 12\nwait 2s\n";
}

// The own number the button dials stands whole above it, up to the longest the settings take,
// in both modes.
struct OwnNumber {
  const char* Name;
  bool ExtraService;
  const char* Number;
};

using OwnNumberLayoutTest = ScreenLayoutCaseTest<OwnNumber>;

TEST_P(OwnNumberLayoutTest, TheUsersOwnNumberShowsWholeAboveTheCallButton) {
  const auto& c = GetParam();
  PlayChecked(MapWithFix(fmt::format("defaults set UserNumberEnabled on\n"
                                     "defaults set UserNumber \"{}\"\n",
                                     c.Number),
                         c.ExtraService),
              c.Name);
  auto label = phone->FindView("labUserDefinedNumber");
  ASSERT_TRUE(label) << out.str();
  EXPECT_EQ(std::dynamic_pointer_cast<platform::UILabel>(label)->Text(), c.Number);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OwnNumberLayoutTest,
    testing::Values(OwnNumber{"short number", false, "+47 22 33 44 55"},
                    OwnNumber{"longest number", false, "+999 999 999 999 999"},
                    OwnNumber{"extra-service mode, short number", true, "+47 22 33 44 55"},
                    OwnNumber{"extra-service mode, longest number", true, "+999 999 999 999 999"}),
    CaseNames());

// In the extra-service mode the registered number is read out whole.
using RegisteredNumberLayoutTest = ScreenLayoutCaseTest<const char*>;

TEST_P(RegisteredNumberLayoutTest, TheRegisteredNumberShowsWhole) {
  const char* number = GetParam();
  PlayChecked(MapWithFix(fmt::format("defaults set Settings.IsMobileRegistered on\n"
                                     "defaults set Settings.MobileNumber \"{}\"\n",
                                     number),
                         true),
              number);
  auto label = std::dynamic_pointer_cast<platform::UILabel>(phone->FindView("labVeskInfo"));
  ASSERT_TRUE(label) << out.str();
  EXPECT_NE(label->Text().find(number), std::string::npos) << label->Text();
}

INSTANTIATE_TEST_SUITE_P(Numbers, RegisteredNumberLayoutTest,
                         testing::Values("91234567", "+47 912 34 567"), CaseNames());

// With reception and a stored position, the stored tab's rows, down to the direction to it,
// all stand above the call buttons without scrolling.
TEST_F(ScreenLayoutTest, TheStoredTabShowsEveryRowAboveTheCallButtons) {
  InterfaceDescription::SetFirstScreen("call-area");
  PlayChecked("launch\ngrant location\nradio none\nheading 45\nfix 59.91273 10.74609 12\n"
              "wait 3s\ntap btnButton\nwait 3s\nfix 59.92273 10.75609 12\nwait 3s\n"
              "radio LTE\nwait 3s\n",
              "stored tab");
}

// The longest place lines a person may meet: letters with marks, Greek, Cyrillic, Japanese,
// long streets.
struct Place {
  const char* Name;
  const char* Line;
};

const Place LongPlaces[] = {
    {"letters with marks", "\xc3\x86\xc3\xb8\xc3\xa5veien 123 | 7010 J\xc3\x86REN FJELLSJ\xc3\x98 "
                           "PREST\xc3\x98Y \xc3\x85sg\xc3\xa5rdstrand | Norge"},
    {"Greek", "\xce\x9b\xce\xb5\xcf\x89\xcf\x86\xcf\x8c\xcf\x81\xce\xbf\xcf\x82 "
              "\xce\x92\xce\xb1\xcf\x83\xce\xb9\xce\xbb\xce\xaf\xcf\x83\xcf\x83\xce\xb7\xcf\x82 "
              "\xce\xa3\xce\xbf\xcf\x86\xce\xaf\xce\xb1\xcf\x82 123 | 106 75 "
              "\xce\x97\xcf\x81\xce\xac\xce\xba\xce\xbb\xce\xb5\xce\xb9\xce\xbf "
              "\xce\x9a\xcf\x81\xce\xae\xcf\x84\xce\xb7\xcf\x82 | "
              "\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1"},
    {"Cyrillic",
     "\xd1\x83\xd0\xbb\xd0\xb8\xd1\x86\xd0\xb0 \xd0\x9a\xd1\x80\xd0\xb0\xd1\x81\xd0\xbd\xd0\xbe"
     "\xd0\xb0\xd1\x80\xd0\xbc\xd0\xb5\xd0\xb9\xd1\x81\xd0\xba\xd0\xb0\xd1\x8f 17 | 683000 "
     "\xd0\x9f\xd0\xb5\xd1\x82\xd1\x80\xd0\xbe\xd0\xbf\xd0\xb0\xd0\xb2\xd0\xbb\xd0\xbe\xd0\xb2"
     "\xd1\x81\xd0\xba-\xd0\x9a\xd0\xb0\xd0\xbc\xd1\x87\xd0\xb0\xd1\x82\xd1\x81\xd0\xba\xd0\xb8"
     "\xd0\xb9 | \xd0\xa0\xd0\xbe\xd1\x81\xd1\x81\xd0\xb8\xd1\x8f"},
    {"Japanese", "\xe4\xb8\xb8\xe3\x81\xae\xe5\x86\x85\xe4\xb8\x80\xe4\xb8\x81\xe7\x9b\xae"
                 "9-1 | 100-0005 "
                 "\xe6\x9d\xb1\xe4\xba\xac\xe9\x83\xbd\xe5\x8d\x83\xe4\xbb\xa3\xe7\x94\xb0\xe5\x8c"
                 "\xba\xe4\xb8\xb8\xe3\x81\xae\xe5\x86\x85 | \xe6\x97\xa5\xe6\x9c\xac"},
    {"long streets",
     "Kong Christian den Fjerdes gate ved Nasjonalteatret 1234 | 1234 Sankt Olavs gate ved "
     "Nasjonalteatret, Frogner bydel | Norway"},
};

// The map screen in each state of its location indicator, with and without the user's own
// number (the longest the settings take), in the extra-service mode registered and not, with
// the longest place names: a fix, a far rough one and services off; location refused.
struct Mode {
  const char* Name;
  bool ExtraService;
  const char* Settings;
};

const Mode Modes[] = {
    {"plain", false, ""},
    {"own number", false,
     "defaults set UserNumberEnabled on\ndefaults set UserNumber \"+999 999 999 999 999\"\n"},
    {"extra service, not registered", true, ""},
    {"extra service, registered, own number", true,
     "defaults set Settings.IsMobileRegistered on\ndefaults set Settings.MobileNumber "
     "\"+47 912 34 567\"\ndefaults set UserNumberEnabled on\n"
     "defaults set UserNumber \"+999 999 999 999 999\"\n"},
};

using I = LocationIndicatorState;
// The extra-service mode asks for the same access on its first appearance: the same states.
const std::vector<I> WithFixReaches = {I::Idle, I::Searching, I::Fix};
const std::vector<I> RefusedReaches = {I::Idle, I::Denied, I::Searching};

std::vector<Road<I>> IndicatorRoads() {
  std::vector<Road<I>> roads;
  for (const Mode& mode : Modes) {
    for (const Place& place : LongPlaces) {
      const std::string name = std::string(mode.Name) + ", " + place.Name;
      const std::string start =
          std::string(mode.ExtraService ? "extra-service on\nlaunch\n" : "launch\ntap-alert 0\n") +
          "grant contacts\n" + mode.Settings + "restart\n";
      roads.push_back({name + ", a fix", "map",
                       start + "grant location\nwait 2s\ngeocode " + place.Line +
                           "\nfix 59.91273 10.74609 12\nwait 2s\nfix -89.9999899 -179.9999899 "
                           "99999\nwait 2s\nservices off\nwait 2s\n",
                       WithFixReaches});
      roads.push_back({name + ", location refused", "map",
                       start + "deny location\nwait 2s\nrestart\nwait 2s\n", RefusedReaches});
    }
  }
  return roads;
}

using IndicatorLayoutTest = ScreenLayoutCaseTest<Road<I>>;

TEST_P(IndicatorLayoutTest, TheMapScreenFitsInEveryIndicatorStateAndMode) {
  PlayRoad(GetParam(), indicatorStates);
}

INSTANTIATE_TEST_SUITE_P(ModesAndPlaces, IndicatorLayoutTest, testing::ValuesIn(IndicatorRoads()),
                         CaseNames());

TEST(ScreenLayoutTablesTest, TheMapScreenRoadsReachEveryIndicatorState) {
  std::set<I> reached;
  for (const auto& road : IndicatorRoads()) {
    reached.insert(road.Reaches.begin(), road.Reaches.end());
  }
  for (int state = static_cast<int>(I::Idle); state <= static_cast<int>(I::Fix); ++state) {
    EXPECT_TRUE(reached.contains(static_cast<I>(state)))
        << "no road reaches " << static_cast<I>(state);
  }
}

// The call-area screen with the longest place names, with and without reception, both tabs.
using CallAreaPlaceLayoutTest = ScreenLayoutCaseTest<Place>;

TEST_P(CallAreaPlaceLayoutTest, TheCallAreaFitsTheLongestPlaceNames) {
  InterfaceDescription::SetFirstScreen("call-area");
  PlayChecked(std::string("launch\ngrant location\nradio none\ngeocode ") + GetParam().Line +
                  "\nfix 59.91273 10.74609 12\nwait 3s\ntap btnButton\nwait 3s\nradio LTE\n"
                  "wait 3s\ntap-segment segSegmentedControl 1\nwait 3s\ncall connected\n"
                  "wait 3s\n",
              GetParam().Name);
}

INSTANTIATE_TEST_SUITE_P(Places, CallAreaPlaceLayoutTest, testing::ValuesIn(LongPlaces),
                         CaseNames());

// Every permission prompt and the alerts a person meets on the way through the app stand
// within the screen with their buttons' titles whole.
constexpr const char* ContactsPrompt = "Allow access to your contacts?";
constexpr const char* LocationPrompt = "Allow access to your location while you use the app?";
constexpr const char* FirstRunNotice =
    "Emergency: This app shows where you are and calls for help. When you call, your position is "
    "put in your contacts as the caller's name for the length of the call, so that you can read "
    "it out.";
constexpr const char* LocationDenied = "Emergency: The app may not use your location. Allow it in "
                                       "the system settings so that your position can be shown.";
constexpr const char* NoPositionYet = "Emergency: Your position is not known yet. Call anyway?";

const Road<std::string> PromptRoads[] = {
    {"map, location refused",
     "map",
     "launch\ntap-alert 0\ngrant contacts\ndeny location\nwait 2s\nrestart\n"
     "wait 2s\ntap-alert 0\ntap btn113Call\nwait 1s\ntap-alert 1\n",
     {ContactsPrompt, LocationPrompt, FirstRunNotice, LocationDenied, NoPositionYet}},
    {"map, contacts refused",
     "map",
     "launch\ntap-alert 0\ndeny contacts\ngrant location\nwait 2s\ntap btn113Call\n"
     "wait 1s\ntap-alert 0\nwait 1s\ncall connected\nwait 3s\ncall disconnected\n"
     "wait 3s\n",
     {ContactsPrompt, LocationPrompt, FirstRunNotice, NoPositionYet}},
    {"call-area, location refused",
     "call-area",
     "launch\ndeny location\nwait 2s\nrestart\nwait 2s\n",
     {LocationPrompt}},
    {"call-area, a stored position",
     "call-area",
     "launch\ngrant location\nradio none\nfix 59.91273 10.74609 12\nwait 3s\n"
     "tap btnButton\nwait 3s\nradio LTE\nwait 3s\ntap btnButton\nwait 1s\n",
     {LocationPrompt}},
};

using PromptLayoutTest = ScreenLayoutCaseTest<Road<std::string>>;

TEST_P(PromptLayoutTest, EveryPromptAndAlertFits) { PlayRoad(GetParam(), panels); }

INSTANTIATE_TEST_SUITE_P(Roads, PromptLayoutTest, testing::ValuesIn(PromptRoads), CaseNames());

// Both permission prompts, the first-run notice, the denied location and a call without a
// position.
TEST(ScreenLayoutTablesTest, ThePromptRoadsShowEveryPromptAndAlert) {
  std::set<std::string> shown;
  for (const auto& road : PromptRoads) {
    shown.insert(road.Reaches.begin(), road.Reaches.end());
  }
  EXPECT_TRUE(shown.contains(ContactsPrompt));
  EXPECT_TRUE(shown.contains(LocationPrompt));
  EXPECT_GE(shown.size(), 5u);
}

// The picture shows a label's text as the label sets it: its own line breaks, an ellipsis where
// the text is cut, bold runs in bold, disabled controls in grey, clipped at the frame's sides.
TEST_F(ScreenLayoutTest, TheScreenshotDrawsTextAsTheLabelSetsIt) {
  ASSERT_TRUE(Play("launch\n")) << out.str();
  auto window = phone->Window();
  ASSERT_TRUE(window);
  const auto font = platform::UIFont::SystemFontOfSize(14.0);
  const double twoWords = platform::TextMeasure::Width("alpha beta", *font) + 1;
  const auto label = [&](const std::string& text, int lines, double height) {
    auto made =
        std::make_shared<platform::UILabel>(platform::CGRect::Make(10, 300, twoWords, height));
    made->SetFont(font);
    made->SetNumberOfLines(lines);
    made->SetText(text);
    window->AddSubview(made);
    return made;
  };
  label("alpha beta gamma", 0, 60);
  label("delta epsilon zeta", 1, 20);
  auto bold = label("", 1, 20);
  platform::NSAttributedString runs("plain BOLD");
  runs.AddAttributes(
      {std::nullopt, platform::UIFont::FontWithName("HelveticaNeue-Bold", 14.0), std::nullopt},
      {6, 4});
  bold->SetAttributedText(runs);
  bold->SetFrame(platform::CGRect::Make(10, 300, 200, 20));
  auto greyed = label("greyed", 1, 20);
  greyed->SetEnabled(false);
  auto button = std::make_shared<platform::UIButton>(platform::CGRect::Make(10, 400, 100, 44));
  button->SetTitle("Off", platform::UIControlStateNormal);
  button->SetEnabled(false);
  window->AddSubview(button);

  const std::string svg = ScreenshotWriter::Svg(*phone);
  const auto near = [&](const std::string& text, const std::string& before) {
    const auto at = svg.find(text);
    return at != std::string::npos &&
           svg.substr(at < 400 ? 0 : at - 400, std::min<std::size_t>(at, 400)).find(before) !=
               std::string::npos;
  };
  EXPECT_NE(svg.find(">alpha beta</tspan></text>"), std::string::npos) << "wrapped at the space";
  EXPECT_NE(svg.find(">gamma</tspan></text>"), std::string::npos);
  EXPECT_NE(svg.find(">delta</tspan><tspan>\u2026</tspan>"), std::string::npos)
      << "a cut text ends in an ellipsis";
  EXPECT_EQ(svg.find("epsilon"), std::string::npos);
  EXPECT_TRUE(near(">BOLD</tspan>", "font-weight=\"bold\""));
  EXPECT_TRUE(near(">plain </tspan>", "font-weight=\"normal\""));
  EXPECT_TRUE(near(">greyed</tspan>", "fill=\"#8f8f94\""));
  EXPECT_TRUE(near(">Off</tspan>", "fill=\"#8f8f94\""));
  EXPECT_TRUE(near(">alpha beta</tspan>", "clip-path=\"url(#clip"));
}

// The system's permission prompt lies over the app as the person sees it, with its two answers,
// until the owner gives one.
TEST_F(ScreenLayoutTest, TheScreenshotDrawsAPermissionPromptWithItsAnswers) {
  const std::vector<std::pair<const char*, const char*>> prompts = {
      {"launch\ntap-alert 0\n", "Allow access to your contacts? Don't Allow Allow"},
      {"grant contacts\n",
       "Allow access to your location while you use the app? Don't Allow Allow"},
  };
  for (const auto& [steps, question] : prompts) {
    SCOPED_TRACE(question);
    ASSERT_TRUE(Play(steps)) << out.str();
    const std::string svg = ScreenshotWriter::Svg(*phone);
    const auto prompt = svg.find("id=\"prompt-");
    ASSERT_NE(prompt, std::string::npos) << "the prompt is drawn";
    // Its words as read: the texts without their tags, each line ending in one space.
    std::string words;
    bool inTag = true;
    for (std::size_t i = prompt; i < svg.size(); ++i) {
      if (svg[i] == '<') {
        inTag = true;
        if (svg.compare(i, 7, "</text>") == 0 && !words.ends_with(' ')) {
          words += ' ';
        }
      } else if (svg[i] == '>') {
        inTag = false;
      } else if (!inTag && svg[i] != '\n' && !(svg[i] == ' ' && words.ends_with(' '))) {
        words += svg[i];
      }
    }
    for (auto at = words.find("&apos;"); at != std::string::npos; at = words.find("&apos;")) {
      words.replace(at, 6, "'");
    }
    EXPECT_NE(words.find(question), std::string::npos) << words;
  }
  ASSERT_TRUE(Play("grant location\n")) << out.str();
  EXPECT_EQ(ScreenshotWriter::Svg(*phone).find("id=\"prompt-"), std::string::npos)
      << "answered, the prompt is gone";
}

// The searching row's spinner turns: each picture catches it where the phone's clock has
// brought it.
TEST_F(ScreenLayoutTest, TheSearchingRowsSpinnerTurnsWithTheClock) {
  InterfaceDescription::SetFirstScreen("call-area");
  ASSERT_TRUE(Play("launch\ngrant location\nradio none\nwait 1s\n")) << out.str();
  const auto angle = [&] {
    const std::string svg = ScreenshotWriter::Svg(*phone);
    const std::string mark = "class=\"turning\" transform=\"rotate(";
    const auto at = svg.find(mark);
    return at == std::string::npos
               ? std::string("none")
               : svg.substr(at + mark.size(), svg.find(')', at) - at - mark.size());
  };
  const std::string first = angle();
  ASSERT_NE(first, "none") << "the spinner is drawn turning";
  ASSERT_TRUE(Play("wait 250ms\n")) << err.str();
  EXPECT_NE(angle(), first);
}

// A text view's runs are drawn in their own fonts and colours with their spaces, its link as a
// link: in the link colour, underlined.
TEST_F(ScreenLayoutTest, TheRegistrationsReadMoreIsDrawnAsALink) {
  ASSERT_TRUE(Play("extra-service on\nlaunch\ngrant contacts\ngrant location\n"
                   "tap btnRegisterMobile\nwait 1s\n"))
      << err.str();
  const std::string svg = ScreenshotWriter::Svg(*phone);
  const auto link = svg.find(">Read more</tspan>");
  ASSERT_NE(link, std::string::npos) << "the link is drawn on its own run";
  const std::string tag = svg.substr(svg.rfind("<tspan", link), link - svg.rfind("<tspan", link));
  EXPECT_NE(tag.find("text-decoration=\"underline\""), std::string::npos) << tag;
  EXPECT_NE(tag.find("fill=\"#09387a\""), std::string::npos) << tag;
  EXPECT_NE(svg.find("font-size=\"15\""), std::string::npos) << "the runs' own font";
  EXPECT_NE(svg.find("call. </tspan>"), std::string::npos) << "the space before the link stays";
  // The view is as high as its lines: the text is whole inside it.
  auto text = std::dynamic_pointer_cast<platform::UITextView>(phone->FindView("textInfoText"));
  ASSERT_TRUE(text);
  const auto box = text->TextBox();
  const auto lines =
      platform::TextMeasure::BreakLines(text->AttributedText(), *text->Font(), box.Width(), 0);
  EXPECT_GE(box.Height() + 0.01,
            static_cast<double>(lines.size()) *
                platform::TextMeasure::LineHeight(platform::UIFont("System", 15.0)));
}

// The selected segment fills its end of the rounded outline, corners and all.
TEST_F(ScreenLayoutTest, TheSelectedSegmentKeepsTheRoundedCorners) {
  InterfaceDescription::SetFirstScreen("call-area");
  ASSERT_TRUE(Play("launch\ngrant location\nradio none\nfix 59.91273 10.74609 12\nwait 3s\n"
                   "tap btnButton\nwait 3s\nradio LTE\nwait 3s\n"))
      << err.str();
  const std::string svg = ScreenshotWriter::Svg(*phone);
  const auto control = svg.find("id=\"segSegmentedControl-");
  ASSERT_NE(control, std::string::npos);
  const auto fill = svg.find("clip-path=\"url(#clip", control);
  ASSERT_NE(fill, std::string::npos) << "the selected segment is clipped to the outline";
  const auto from = svg.find('#', fill) + 1;
  const std::string id = svg.substr(from, svg.find(')', from) - from);
  const auto clip = svg.find("<clipPath id=\"" + id + "\"><rect");
  ASSERT_NE(clip, std::string::npos) << id;
  EXPECT_NE(svg.substr(clip, 120).find("rx=\"4\""), std::string::npos) << svg.substr(clip, 120);
}

// As on the phone, the bar's background image covers the whole bar, whatever its own shape.
TEST_F(ScreenLayoutTest, TheScreenshotStretchesTheNavigationBarsImageOverTheBar) {
  InterfaceDescription::SetFirstScreen("call-area");
  ASSERT_TRUE(Play("launch\n")) << out.str();
  const std::string svg = ScreenshotWriter::Svg(*phone);
  const auto bar = svg.find("id=\"navigationBar-");
  ASSERT_NE(bar, std::string::npos) << "the call-area screen shows its navigation bar";
  const auto image = svg.find("<image ", bar);
  ASSERT_LT(image, svg.find("</g>", bar)) << "the bar draws its background image";
  const std::string tag = svg.substr(image, svg.find("/>", image) - image);
  EXPECT_NE(tag.find(fmt::format("width=\"{:g}\" height=\"{:g}\"",
                                 platform::UIScreen::MainScreen().Bounds().Width(),
                                 platform::UINavigationBar::Height)),
            std::string::npos)
      << tag.substr(0, 80);
  EXPECT_NE(tag.find("preserveAspectRatio=\"none\""), std::string::npos) << tag.substr(0, 80);
}

} // namespace
} // namespace zelvor::test
