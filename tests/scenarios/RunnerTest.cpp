/*
 * Plays short scenario scripts through a ScenarioRunner on a simulated phone, then compares the
 * printed text, the error text and the phone's clock with what the script should cause. The play
 * tests share the fixture's phone, runner, out and err; a test that replaces the phone must
 * destroy the runner first. The parser tests further down need no phone and call ScenarioParser
 * directly. They pair accepted texts and their exact results with refused texts that must throw
 * StepError.
 */
#include "app/InterfaceDescription.h"
#include "app/ScenarioRunner.h"
#include "foundation/Application.h"
#include "tests/scenarios/PlayDemo.h"
#include "tests/scenarios/RunnerFixture.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest-spi.h>
#include <sstream>

namespace zelvor::test {
namespace {

using RunnerTest = RunnerFixture;

TEST_F(RunnerTest, TheDemoScenarioPlaysToTheEnd) {
  EXPECT_TRUE(PlayDemo(*runner, "demo.txt")) << out.str();
  const std::string printed = out.str();
  EXPECT_NE(printed.find("lifecycle: launch"), std::string::npos);
  EXPECT_NE(printed.find("app: active"), std::string::npos);
  EXPECT_NE(printed.find("UserNumber = \"113\""), std::string::npos) << printed;
  EXPECT_NE(printed.find("lifecycle: restart"), std::string::npos);
}

// A demo that is not there fails the test that plays it, instead of playing nothing and passing.
TEST_F(RunnerTest, AMissingDemoFailsTheTest) {
  // The macro passes only when its statement records exactly one non-fatal failure containing the
  // given text. The inner EXPECT_EQ must therefore hold: a result other than "" would add a second
  // failure.
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(DemoText("no-such-demo.txt"), ""), "no demo to play at");
  // Starts as true so that the false checked below can only come from PlayDemo.
  bool played = true;
  EXPECT_NONFATAL_FAILURE(played = PlayDemo(*runner, "no-such-demo.txt"), "no-such-demo.txt");
  EXPECT_FALSE(played);
  EXPECT_EQ(out.str(), "");
}

TEST_F(RunnerTest, ErrorsNameTheLineAndStopThePlay) {
  const std::pair<const char*, const char*> cases[] = {
      {"launch\n# comment\n\nfly away\nshow\n", "test:4: error: unknown step 'fly'"},
      {"wait\n", "test:1: error: usage: wait DURATION"},
      {"wait soon\n", "test:1: error: not a duration: 'soon'"},
      {"wait -1s\n", "test:1: error: not a duration: '-1s'"},
      {"launch extra\n", "test:1: error: usage: launch"},
      {"background\n", "test:1: error: the app is not running: cannot resign active"},
      {"defaults\n", "test:1: error: the app is not running"},
      {"launch\nlaunch\n", "test:2: error: the app is already running"},
  };
  for (const auto& [script, message] : cases) {
    out.str("");
    // The runner listens to the phone's journal, so it goes first.
    runner.reset();
    phone.reset();
    // Builds a new phone and runner by hand, because an earlier case may have launched the app,
    // and "background" expects one that is not running.
    SetUp();
    err.str("");
    EXPECT_FALSE(Play(script)) << script;
    // The error goes to the error stream alone; the summary stays with the play.
    EXPECT_NE(err.str().find(message), std::string::npos) << script << "\n" << err.str();
    EXPECT_EQ(out.str().find("error:"), std::string::npos) << script << "\n" << out.str();
    EXPECT_NE(out.str().find("summary: stopped at line"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("screen:"), std::string::npos) << "played on after the error";
  }
}

TEST_F(RunnerTest, WaitMovesThePhonesClock) {
  ASSERT_TRUE(Play("launch\nwait 1.5s\nwait 250ms\nwait 1m\n"));
  // 1.5 s + 0.25 s + 60 s = 61.75 s, or 61,750,000 microseconds. The match is exact, so launching
  // must not move the clock.
  EXPECT_EQ(phone->GetClock()->Uptime(), std::chrono::microseconds(61'750'000));
}

TEST_F(RunnerTest, ShowsWhatThePhoneJournalledBeforeItListened) {
  // A relaunch over damaged files: the phone reads them before the runner exists.
  runner.reset();
  phone.reset();
  const TempFolder temp("runner-damaged");
  const std::filesystem::path& folder = temp.Path();
  // Each temporary stream closes at the end of its statement, so both files are on disk before
  // MakePhone reads them. Neither text is complete JSON.
  std::ofstream(folder / "defaults.json") << "{\"UserNumber\": ";
  std::ofstream(folder / "keychain.json") << "[[[";
  platform::PhoneOptions options;
  options.DataFolder = folder;
  phone = MakePhone(options);
  // No step is played here: constructing the runner is enough to print the earlier journal
  // entries.
  runner = std::make_unique<ScenarioRunner>(*phone, out);
  EXPECT_NE(out.str().find("user defaults file is damaged"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("keychain file is damaged"), std::string::npos) << out.str();
  runner.reset();
  phone.reset();
  std::filesystem::remove_all(folder);
}

// Durations come back in microseconds, so 1.5m is 90 s, or 90,000,000. A unit without a number is
// refused.
TEST(RunnerParseTest, Durations) {
  EXPECT_EQ(ScenarioParser::ParseDuration("500ms"), 500'000);
  EXPECT_EQ(ScenarioParser::ParseDuration("2s"), 2'000'000);
  EXPECT_EQ(ScenarioParser::ParseDuration("1.5m"), 90'000'000);
  EXPECT_THROW(ScenarioParser::ParseDuration("ms"), StepError);
  EXPECT_THROW(ScenarioParser::ParseDuration("9999999h"), StepError);
  EXPECT_EQ(ScenarioParser::Split("tap  btn113Call # the call button"),
            (std::vector<std::string>{"tap", "btn113Call"}));
}

// The whole text must be one finite decimal number: trailing letters, a leading blank, a decimal
// comma, hexadecimal and the overflowing 1e999 are refused. An index takes digits alone, without a
// sign, and must not overflow.
TEST(RunnerParseTest, NumbersAndIndexesRefuseWhatIsNotOne) {
  EXPECT_EQ(ScenarioParser::ParseNumber("-33.8688", "the latitude"), -33.8688);
  EXPECT_EQ(ScenarioParser::ParseNumber("1e2", "the accuracy"), 100.0);
  for (const char* text : {"", "nan", "inf", "-inf", "1e999", "12m", "1,5", " 1", "0x10"}) {
    EXPECT_THROW(ScenarioParser::ParseNumber(text, "the heading"), StepError) << text;
  }
  EXPECT_EQ(ScenarioParser::ParseIndex("0", "a button index"), 0);
  EXPECT_EQ(ScenarioParser::ParseIndex("12", "a button index"), 12);
  for (const char* text : {"", "-1", "1.0", "+1", "one", "99999999999", "3 "}) {
    EXPECT_THROW(ScenarioParser::ParseIndex(text, "a button index"), StepError) << text;
  }
  // Caught by hand because the wording matters: the second argument becomes part of the message.
  // FAIL reports the case where nothing is thrown.
  try {
    ScenarioParser::ParseIndex("x", "a segment index");
    FAIL();
  } catch (const StepError& error) {
    EXPECT_EQ(std::string(error.what()), "not a segment index: 'x'");
  }
}

// A quote opens a quoted word only at the word's start, so O"Brien keeps its quote as a plain
// character. An empty pair gives an empty word, and a closing quote must be followed by a blank or
// the end.
TEST(RunnerParseTest, QuotedWordsKeepTheirBlanksAndAnUnclosedQuoteIsRefused) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"Kari Nordmann 113", {"Kari", "Nordmann", "113"}},
      {"  \"Anne Marie\"\t\"van der Berg\"  22334455 ", {"Anne Marie", "van der Berg", "22334455"}},
      {"\"\" Hansen \"+47 22 33 44 55\"", {"", "Hansen", "+47 22 33 44 55"}},
      {"O\"Brien x", {"O\"Brien", "x"}},
      {"", {}},
  };
  for (const auto& [text, words] : cases) {
    EXPECT_EQ(ScenarioParser::SplitQuoted(text), words) << text;
  }
  for (const char* text : {"\"Anne Marie", "Kari \"", "\"Anne\"Marie 113", "\"a\"\"b\""}) {
    EXPECT_THROW(ScenarioParser::SplitQuoted(text), StepError) << text;
  }
  // The length is passed because a plain C string would end at the zero byte and leave a valid
  // "a".
  EXPECT_THROW(ScenarioParser::SplitQuoted(std::string("\"a\"\0b", 5)), StepError);
}

// An accepted number is returned unchanged, punctuation included. At least one ASCII digit is
// required, so "+" fails, and so does the full-width digit one given as three UTF-8 bytes.
TEST(RunnerParseTest, APhoneNumberHasDigitsAndOnlyDialCharacters) {
  for (const char* number :
       {"113", "+47113", "+47 22 33 44 55", "(022) 33-44.55", "*31#113", "1,2;3"}) {
    EXPECT_EQ(ScenarioParser::ParsePhoneNumber(number), number);
  }
  for (const char* text : {"", "Ola", "+", "--", "113a", "22 33 x", "\xef\xbc\x91", "1\n2"}) {
    EXPECT_THROW(ScenarioParser::ParsePhoneNumber(text), StepError) << text;
  }
}

} // namespace
} // namespace zelvor::test
