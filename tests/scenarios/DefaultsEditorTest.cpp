// The defaults editor on its own: what it shows of the stored defaults, what it stores, what it
// refuses, and a stored file the owner damaged or a write that fails.
#include "app/DefaultsEditor.h"
#include "app/ScenarioParser.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/NSUserDefaults.h"
#include "tests/scenarios/StepGroupFixture.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using Phase = platform::AtomicFile::WritePhase;
using nlohmann::json;

class DefaultsEditorTest : public StepGroupFixture {
protected:
  void TearDown() override {
    // A hook may hold references to locals of a test body that has already ended, so it is removed
    // before the base class takes the phone down.
    platform::AtomicFile::SetWriteHook({});
    StepGroupFixture::TearDown();
  }
  static json Stored() { return platform::NSUserDefaults::StandardUserDefaults()->Snapshot(); }
  // What the defaults file holds now.
  json OnDisk() const {
    std::ifstream in(phone->DataFolder() / "defaults.json");
    // With exceptions turned off, a missing or broken file gives a discarded value here where
    // parse would otherwise throw.
    return json::parse(in, nullptr, false);
  }
  // Tries to set the key and returns the refusal's text; an empty string means the value was
  // accepted. Only StepError is caught, so another exception fails the test.
  std::string RefusalOf(const std::string& key, const std::string& written) {
    try {
      Editor().Set(key, written);
    } catch (const StepError& error) {
      return error.what();
    }
    return {};
  }
  bool Shows(const std::string& line) {
    const auto lines = Editor().Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // A phone over a data folder of the test's own, whose defaults file holds the text.
  void StartOver(const std::string& defaultsText) {
    // The old phone goes first, then the file is written, then the new phone is made over it. The
    // stream is a temporary that closes at the end of its statement, so the whole text is on disk
    // before MakePhone runs.
    phone.reset();
    std::ofstream(folder.Path() / "defaults.json") << defaultsText;
    platform::PhoneOptions options;
    options.DataFolder = folder.Path();
    phone = MakePhone(options);
    phone->SetAppEntry(&Application::Main);
    phone->Launch();
  }
  // Made anew for each call, so that it works on the current phone even after StartOver has
  // replaced it.
  DefaultsEditor Editor() { return DefaultsEditor(*phone); }

  // Outlives the phone, whose files are in it.
  const TempFolder folder{"defaults-editor"};
};

TEST_F(DefaultsEditorTest, EachValueIsStoredAsItsKeysKindAndOutlivesARestart) {
  phone->Launch();
  // The rows run in order, and Newsletter.State has two, so the later one stays. Its value is the
  // largest 64-bit integer, which a detour through a double would round up to 9223372036854775808.
  // The two spaces in 0123  456 must survive, as must an empty text.
  const struct {
    const char* Key;
    std::string Written;
    json Expected;
  } cases[] = {
      {"UserNumberEnabled", "on", true},
      {"MemberPrompt.Declined", "true", true},
      {"Settings.IsMobileRegistered", "off", false},
      {"UserNumber", "\"0123  456\"", "0123  456"},
      {"Settings.MobileNumber", "\"\"", ""},
      {"StoredPosition.Timestamp", "\"\xc3\xa6 \xe2\x98\x8e\t\"", "\xc3\xa6 \xe2\x98\x8e\t"},
      {"Newsletter.State", "-3", -3},
      {"Newsletter.State", "9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"StoredPosition.Latitude", "-33.8688", -33.8688},
      {"StoredPosition.Longitude", "1e-300", 1e-300},
      {"StoredPosition.Accuracy", "12", 12.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefusalOf(c.Key, c.Written), "") << c.Key << " " << c.Written;
    EXPECT_EQ(Stored()[c.Key], c.Expected) << c.Key;
    EXPECT_EQ(OnDisk()[c.Key], c.Expected) << c.Key << ": saved at once";
  }
  // Taken after the loop because a key with two rows holds only its last value: comparing with the
  // table would expect -3 for Newsletter.State where 9223372036854775807 is stored.
  const json stored = Stored();
  phone->Restart();
  for (const auto& c : cases) {
    EXPECT_EQ(Stored()[c.Key], stored[c.Key]) << c.Key << " after the restart";
  }
  EXPECT_TRUE(Shows("UserNumber = \"0123  456\"  (text)"));
  EXPECT_TRUE(Shows("Newsletter.State = 9223372036854775807  (a whole number)"));
  EXPECT_TRUE(Shows("UserNumberEnabled = true  (a switch: on or off)"));
}

TEST_F(DefaultsEditorTest, AValueNotOfItsKeysKindIsRefusedAndChangesNothing) {
  phone->Launch();
  // A value is stored first, so that a refused one that overwrote or removed it would show in the
  // comparisons at the end.
  ASSERT_EQ(RefusalOf("UserNumber", "113"), "");
  const json before = Stored();
  const json onDisk = OnDisk();
  const std::string longKey(300, 'k');
  // The 300-character key is quoted back as its first 40 characters and three dots. The last key
  // is given its length, 12, to keep the zero byte after UserNumber; compared as a C string it
  // would pass for the real key. The message expected for it stops before that byte.
  const std::pair<std::string, std::string> unknownKeys[] = {
      {"Bogus", "the app reads no default 'Bogus'; it reads: UserNumberEnabled, UserNumber, "},
      {"usernumber", "the app reads no default 'usernumber'"},
      {"", "the app reads no default ''"},
      {longKey, "the app reads no default '" + std::string(40, 'k') + "...'; it reads"},
      {std::string("UserNumber\0x", 12), "the app reads no default 'UserNumber"},
  };
  for (const auto& [key, message] : unknownKeys) {
    EXPECT_EQ(RefusalOf(key, "1").find(message), 0u) << RefusalOf(key, "1");
  }
  // A refused value is quoted without its surrounding quotes, so "on " is reported as 'on '. The
  // unclosed value is cut at 40 characters, the quote and 39 digits. 99999999999999999999 does not
  // fit 64 bits and 1e999 is beyond a double. The 1 with a zero byte has its length given, as it
  // would otherwise be a plain 1.
  const struct {
    const char* Key;
    std::string Written;
    std::string Message;
  } refused[] = {
      {"UserNumberEnabled", "maybe", "UserNumberEnabled holds a switch: on or off, not 'maybe'"},
      {"UserNumberEnabled", "ON", "holds a switch: on or off, not 'ON'"},
      {"UserNumberEnabled", "1", "holds a switch: on or off, not '1'"},
      {"UserNumberEnabled", "\"on \"", "holds a switch: on or off, not 'on '"},
      {"UserNumberEnabled", "", "holds a switch: on or off, not ''"},
      {"UserNumber", "0123 456", "a value with spaces goes in quotes: defaults set UserNumber"},
      {"UserNumber", "0123\t456", "a value with spaces goes in quotes"},
      {"UserNumber", "\"0123", "the value's closing quote is missing: \"0123"},
      {"UserNumber", "\"", "the value's closing quote is missing"},
      {"UserNumber", "\"" + std::string(200, '1'),
       "the value's closing quote is missing: \"" + std::string(39, '1') + "..."},
      {"Newsletter.State", "1.5", "Newsletter.State holds a whole number, not '1.5'"},
      {"Newsletter.State", "99999999999999999999", "holds a whole number"},
      {"Newsletter.State", "+1", "holds a whole number, not '+1'"},
      {"Newsletter.State", "0x10", "holds a whole number"},
      {"Newsletter.State", "\"\"", "holds a whole number, not ''"},
      {"Newsletter.State", "\" 1\"", "holds a whole number, not ' 1'"},
      {"Newsletter.State", std::string("1\0", 2), "holds a whole number"},
      {"StoredPosition.Latitude", "nan", "holds a number, not 'nan'"},
      {"StoredPosition.Latitude", "inf", "holds a number, not 'inf'"},
      {"StoredPosition.Latitude", "1e999", "holds a number, not '1e999'"},
      {"StoredPosition.Latitude", "1,5", "holds a number"},
      {"StoredPosition.Latitude", "12m", "holds a number"},
      {"StoredPosition.Accuracy", "\"\"", "holds a number, not ''"},
  };
  for (const auto& c : refused) {
    const std::string refusal = RefusalOf(c.Key, c.Written);
    EXPECT_NE(refusal.find(c.Message), std::string::npos)
        << c.Key << " " << c.Written << ": " << refusal;
    // The bound holds for the 200-digit value as well, so a refusal cannot repeat a long input in
    // full.
    EXPECT_LT(refusal.size(), 200u) << c.Key << " " << c.Written;
  }
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(OnDisk(), onDisk);
}

TEST_F(DefaultsEditorTest, NothingIsShownOrStoredWhileTheAppIsNotRunning) {
  EXPECT_THROW(Editor().Lines(), StepError);
  EXPECT_EQ(RefusalOf("UserNumber", "113"), "the app is not running");
  phone->Launch();
  phone->Terminate();
  EXPECT_EQ(RefusalOf("UserNumber", "113"), "the app is not running");
  phone->Launch();
  // The app runs again here, which shows that the two refused values were not kept back and stored
  // at the next launch.
  EXPECT_FALSE(Stored().contains("UserNumber"));
}

// The owner may have put anything into the file: each value is shown as it is stored, and
// setting one key keeps the owner's other values.
TEST_F(DefaultsEditorTest, ValuesTheOwnerStoredOfAnotherKindAreShownAndKept) {
  // In this notation {1, 2} becomes the array [1,2], while {{"deg", 59}} becomes an object,
  // because its one element is a pair that starts with a string.
  const json owners = {{"UserNumberEnabled", "yes"},
                       {"UserNumber", 113},
                       {"Newsletter.State", {1, 2}},
                       {"StoredPosition.Latitude", {{"deg", 59}}},
                       {"Owner's own", nullptr}};
  StartOver(owners.dump());
  // The words in brackets name the kind the key should hold, not the kind of the stored value. A
  // key the app does not know, like the last one, is listed without them.
  EXPECT_TRUE(Shows("UserNumberEnabled = \"yes\"  (a switch: on or off)"));
  EXPECT_TRUE(Shows("UserNumber = 113  (text)"));
  EXPECT_TRUE(Shows("Newsletter.State = [1,2]  (a whole number)"));
  EXPECT_TRUE(Shows("StoredPosition.Latitude = {\"deg\":59}  (a number)"));
  EXPECT_TRUE(Shows("Owner's own = null"));
  ASSERT_EQ(RefusalOf("UserNumber", "112"), "");
  // The restart makes the checks below read what was saved when UserNumber was set, not what was
  // still in memory.
  phone->Restart();
  EXPECT_EQ(Stored()["UserNumber"], "112");
  EXPECT_EQ(Stored()["Owner's own"], nullptr);
  EXPECT_EQ(Stored()["Newsletter.State"], owners["Newsletter.State"]);
  EXPECT_TRUE(Shows("UserNumberEnabled = \"yes\"  (a switch: on or off)"));
}

// Text that is not UTF-8 is no text the settings page could hold; the app itself may still have
// stored some (a number typed into its own field), and the defaults are shown all the same.
TEST_F(DefaultsEditorTest, TextThatIsNotUtf8IsRefusedAndShownWhereTheAppStoredIt) {
  phone->Launch();
  // The bytes ff and fe do not occur in UTF-8, and c3 alone is the first half of a two-byte
  // character. Followed by a6 it is complete, and that value is accepted further down.
  EXPECT_EQ(RefusalOf("UserNumber", "11\xff\xfe"), "UserNumber holds text, not '11\xff\xfe'");
  EXPECT_EQ(RefusalOf("UserNumber", "\"\xc3\""), "UserNumber holds text, not '\xc3'");
  EXPECT_FALSE(Stored().contains("UserNumber"));
  // Storing directly goes round the editor's check. The bad byte is then shown as ef bf bd, the
  // UTF-8 form of the replacement character U+FFFD.
  platform::NSUserDefaults::StandardUserDefaults()->SetString("22\xff", "Settings.MobileNumber");
  EXPECT_TRUE(Shows("Settings.MobileNumber = \"22\xef\xbf\xbd\"  (text)"));
  EXPECT_EQ(RefusalOf("UserNumber", "\"\xc3\xa6\""), "");
  EXPECT_TRUE(Shows("UserNumber = \"\xc3\xa6\"  (text)"));
}

// A file that is no longer JSON is set aside by the phone; what the editor sets then is saved
// in a new one.
TEST_F(DefaultsEditorTest, AfterADamagedFileTheSetValueIsSavedAfresh) {
  // The text breaks off inside a string, so it does not parse. The key is still listed afterwards,
  // as not set, because the editor shows the keys it knows even without a value.
  StartOver("{\"UserNumber\": \"11");
  EXPECT_TRUE(Shows("UserNumber = (not set)  (text)"));
  ASSERT_EQ(RefusalOf("UserNumber", "\"+47 113\""), "");
  phone->Restart();
  EXPECT_EQ(Stored()["UserNumber"], "+47 113");
  EXPECT_EQ(OnDisk()["UserNumber"], "+47 113");
}

// The app ends before or after the write, or the write fails: after a relaunch the key holds
// the old value or the new one, never anything else, and a failed save is said, not passed over.
TEST_F(DefaultsEditorTest, AWriteThatEndsOrFailsLeavesTheOldValueOrTheNewAndIsSaid) {
  const struct {
    Phase At;
    bool Ends;
    const char* Expected;
  } cases[] = {
      {Phase::Before, true, "old"}, {Phase::After, true, "new"}, {Phase::Before, false, "old"}};
  phone->Launch();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.Ends ? "ended " : "failed ")
                                    << (c.At == Phase::Before ? "before" : "after"));
    // Each round starts from a saved old value, written while no hook is set, so the result does
    // not depend on the round before.
    ASSERT_EQ(RefusalOf("UserNumber", "old"), "");
    bool dead = false;
    // For an app that ends, dead stays true from the chosen phase on and each later call gets
    // false, as nothing more can be written. For a failed write only the chosen phase gets false.
    // With an end at After, the Before call still gets true, so the new value reaches the file.
    platform::AtomicFile::SetWriteHook([&](const std::filesystem::path& path, Phase now) {
      const bool here = path.filename() == "defaults.json" && now == c.At;
      dead = dead || (c.Ends && here);
      return !dead && !(here && !c.Ends);
    });
    const std::string refusal = RefusalOf("UserNumber", "new");
    // Removed before the restart, so that the phone's own writes go through again and no reference
    // to this round's locals is left behind.
    platform::AtomicFile::SetWriteHook({});
    // Only a failed write has to be reported; an app that has ended has nobody left to tell, so
    // its refusal text is not checked.
    if (!c.Ends) {
      EXPECT_EQ(refusal, "UserNumber could not be saved: the app reads the new value only until "
                         "it ends")
          << refusal;
    }
    // After a failed save the new value is still in memory. The restart drops it, and the last
    // check sees what the file holds.
    phone->Restart();
    EXPECT_EQ(Stored()["UserNumber"], c.Expected);
  }
}

} // namespace
} // namespace zelvor::test
