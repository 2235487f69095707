/*
 * Checks how settings, keychain items and bundle strings travel between memory and files in the
 * phone's data folder. Many of the tests write through one object and read through a second one
 * opened on the same file, so they see what reached the disk and not what the first object
 * remembers. The journal shows how damage and failed writes are reported, and a write hook makes
 * writes fail on demand.
 */
#include "platform/base/AtomicFile.h"
#include "platform/base/Keychain.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSUserDefaults.h"
#include "tests/support/PhoneFixture.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace zelvor::test {
namespace {

using platform::NSUserDefaults;

class StorageTest : public PhoneFixture {};

TEST_F(StorageTest, DefaultsReadTypedValuesAndMissingKeys) {
  NSUserDefaults defaults(phone->DataFolder() / "d.json");
  EXPECT_FALSE(defaults.StringForKey("missing").has_value());
  EXPECT_EQ(defaults.IntegerForKey("missing"), 0);
  EXPECT_EQ(defaults.DoubleForKey("missing"), 0.0);
  EXPECT_FALSE(defaults.BoolForKey("missing"));

  // An empty string is a stored value: reading it gives "" and not the nullopt of a missing key.
  defaults.SetString("", "empty");
  defaults.SetInteger(42, "int");
  defaults.SetDouble(59.5, "double");
  defaults.SetBool(true, "flag");
  // NaN is unequal to itself, so the check below has to use isnan instead of EXPECT_EQ.
  defaults.SetDouble(std::nan(""), "nan");
  EXPECT_EQ(defaults.StringForKey("empty"), std::optional<std::string>(""));
  EXPECT_EQ(defaults.IntegerForKey("int"), 42);
  // Numbers convert between types when read: 42 reads as 42.0, and 59.5 read as an integer loses
  // its fraction and gives 59.
  EXPECT_EQ(defaults.DoubleForKey("int"), 42.0);
  EXPECT_EQ(defaults.DoubleForKey("double"), 59.5);
  EXPECT_EQ(defaults.IntegerForKey("double"), 59);
  EXPECT_TRUE(defaults.BoolForKey("flag"));
  EXPECT_TRUE(std::isnan(defaults.DoubleForKey("nan")));
}

// Numbers in the file beyond what a 64-bit integer holds read as 0, never as a wrapped value.
TEST_F(StorageTest, DefaultsReadHugeStoredNumbersAsZero) {
  const auto file = phone->DataFolder() / "d.json";
  // The first column is raw JSON text. 9223372036854775807 is the largest 64-bit integer and is
  // kept, while one more reads as 0. The last case has its own quotes, so it is stored as a
  // string.
  const std::pair<const char*, std::int64_t> cases[] = {
      {"18446744073709551615", 0},
      {"9223372036854775808", 0},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"1e300", 0},
      {"\"1e999\"", 0},
  };
  for (const auto& [stored, expected] : cases) {
    SCOPED_TRACE(stored);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next line reads it. Truncation removes the previous case.
    std::ofstream(file, std::ios::trunc) << "{\"n\": " << stored << "}";
    EXPECT_EQ(NSUserDefaults(file).IntegerForKey("n"), expected);
  }
}

TEST_F(StorageTest, DefaultsPersistOnlyWhatWasSynchronised) {
  const auto file = phone->DataFolder() / "d.json";
  {
    NSUserDefaults defaults(file);
    defaults.SetString("kept", "a");
    ASSERT_TRUE(defaults.Synchronize());
    // Set after the last Synchronize, so it lives in memory alone and goes when the object does;
    // destruction does not save.
    defaults.SetString("lost", "b");
  }
  NSUserDefaults reread(file);
  EXPECT_EQ(reread.StringForKey("a"), std::optional<std::string>("kept"));
  EXPECT_FALSE(reread.HasKey("b"));
  // No temporary file may stay beside the real one after a successful save.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(StorageTest, DamagedDefaultsFileReadsEmptyAndIsReported) {
  const auto file = phone->DataFolder() / "d.json";
  // The text breaks off inside "true", so it is not valid JSON and even the key "a" is not
  // recovered.
  std::ofstream(file) << "{\"a\": tru";
  NSUserDefaults defaults(file);
  EXPECT_FALSE(defaults.HasKey("a"));
  EXPECT_EQ(phone->Journal().Texts("defaults").size(), 1u);
}

// A settings write that fails says so, and the next launch finds the settings as they were.
TEST_F(StorageTest, AFailedSettingsWriteIsJournalled) {
  const auto folder = phone->DataFolder();
  auto defaults = NSUserDefaults::StandardUserDefaults();
  auto keychain = platform::Keychain::Default();
  defaults->SetString("1", "UserNumber");
  ASSERT_TRUE(defaults->Synchronize());
  ASSERT_TRUE(keychain->SetItem("pin", "1"));
  // Drops the entries of the successful writes, so those compared below come from the failing
  // ones.
  phone->Journal().Clear();
  // Returning false fails the write whatever the path or phase, so one hook covers both stores.
  platform::AtomicFile::SetWriteHook(
      [](const std::filesystem::path&, platform::AtomicFile::WritePhase) { return false; });
  defaults->SetString("2", "UserNumber");
  EXPECT_FALSE(defaults->Synchronize());
  EXPECT_FALSE(keychain->SetItem("pin", "2"));
  // The hook is static and would go on failing writes in later tests if it stayed set.
  platform::AtomicFile::SetWriteHook({});
  EXPECT_EQ(phone->Journal().Texts("defaults"), std::vector<std::string>{"save failed"});
  EXPECT_EQ(phone->Journal().Texts("keychain"),
            (std::vector<std::string>{"stored pin", "save failed"}));
  // New objects read the files themselves: both still hold "1", although "2" was set in memory
  // before the failed save.
  EXPECT_EQ(NSUserDefaults(folder / "defaults.json").StringForKey("UserNumber"),
            std::optional<std::string>("1"));
  EXPECT_EQ(platform::Keychain(folder / platform::Keychain::FileName).GetItem("pin"),
            std::optional<std::string>("1"));
}

TEST_F(StorageTest, DefaultsAreSafeFromSeveralThreads) {
  auto defaults = NSUserDefaults::StandardUserDefaults();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Each thread writes its own key, so the final values do not depend on scheduling: the last
    // pass stores 49. Reading key0 makes the threads also meet on one key. Each saves after its
    // last write, so the file must end up with all four.
    threads.emplace_back([defaults, t] {
      for (int i = 0; i < 50; ++i) {
        defaults->SetInteger(i, "key" + std::to_string(t));
        defaults->Synchronize();
        (void)defaults->IntegerForKey("key0");
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  NSUserDefaults reread(phone->DataFolder() / "defaults.json");
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(reread.IntegerForKey("key" + std::to_string(t)), 49);
  }
}

TEST_F(StorageTest, KeychainIsItsOwnOwnerOnlyFileAndUpdatesInPlace) {
  auto keychain = platform::Keychain::Default();
  EXPECT_FALSE(keychain->GetItem("pin").has_value());
  ASSERT_TRUE(keychain->SetItem("pin", "1234"));
  ASSERT_TRUE(keychain->SetItem("pin", "5678"));
  EXPECT_EQ(keychain->GetItem("pin"), std::optional<std::string>("5678"));

  const auto file = phone->DataFolder() / platform::Keychain::FileName;
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask leaves the permission bits alone; 0600 lets the owner read and write and gives group
  // and others nothing.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  platform::Keychain reread(file);
  EXPECT_EQ(reread.GetItem("pin"), std::optional<std::string>("5678"));
  // The secret never appears in the journal.
  for (const auto& entry : phone->Journal().Entries()) {
    EXPECT_EQ(entry.Text.find("5678"), std::string::npos);
  }
  EXPECT_TRUE(keychain->DeleteItem("pin"));
  EXPECT_FALSE(keychain->GetItem("pin").has_value());
}

TEST_F(StorageTest, BundleStringsAndInformationList) {
  const auto folder = phone->DataFolder() / "bundle";
  ASSERT_TRUE(platform::AtomicFile::Write(folder / "strings.json", R"({"HelloKey": "Hello"})"));
  ASSERT_TRUE(platform::AtomicFile::Write(folder / "Info.json", R"({"Version": "2.1"})"));
  platform::NSBundle bundle(folder);
  // A missing string comes back as its own key, so the caller has something to show, while a
  // missing information value comes back as nullopt.
  EXPECT_EQ(bundle.LocalizedString("HelloKey"), "Hello");
  EXPECT_EQ(bundle.LocalizedString("MissingKey"), "MissingKey");
  EXPECT_EQ(bundle.InfoValue("Version"), std::optional<std::string>("2.1"));
  EXPECT_FALSE(bundle.InfoValue("Other").has_value());
}

} // namespace
} // namespace zelvor::test
