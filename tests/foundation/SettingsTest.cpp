/*
 * Tests the app's settings and the defaults store below them: what missing keys, null texts and
 * oversized numbers read as, what a reset clears, and which values do not live in the defaults at
 * all. Most settings go through the defaults into defaults.json, the PIN goes to the keychain, and
 * the phone layout flags come from the device. Some tests read the file itself, to see what has
 * been written out and what must stay out of it.
 */
#include "foundation/AppSettings.h"
#include "foundation/DefaultsKeys.h"
#include "foundation/UserDefaultsStore.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Keychain.h"
#include "platform/base/NSUserDefaults.h"
#include "tests/support/AppFixture.h"

#include <set>
#include <string>

namespace zelvor::test {
namespace {

class SettingsTest : public AppFixture {
protected:
  // Reads the file as it stands on disk, past the defaults object, so a value held only in memory
  // does not show up here.
  std::string DefaultsFile() {
    return platform::AtomicFile::Read(phone->DataFolder() / "defaults.json").Text;
  }
};

TEST_F(SettingsTest, UserDefaultsStoreNullVersusEmptyAndMissingKeys) {
  EXPECT_FALSE(UserDefaultsStore::GetString("never").has_value());
  EXPECT_EQ(UserDefaultsStore::GetInt("never"), 0);
  EXPECT_EQ(UserDefaultsStore::GetDouble("never"), 0.0);
  EXPECT_FALSE(UserDefaultsStore::GetBool("never"));
  // A null text is stored as an empty one, so it does not remove the key. Only a key that was not
  // written reads as null.
  UserDefaultsStore::SetString(std::nullopt, "text");
  EXPECT_EQ(UserDefaultsStore::GetString("text"), std::optional<std::string>(""));
  // Every write reaches the file at once.
  UserDefaultsStore::SetInt(7, "int");
  // Looks for the exact JSON text with its one space, so a change in the file's formatting fails
  // here too.
  EXPECT_NE(DefaultsFile().find("\"int\": 7"), std::string::npos);
  // Written through the platform object, because the value, 2 to the power of 40, is too large for
  // a 32-bit int. Reading it as an int gives 0, the same as for a missing key.
  platform::NSUserDefaults::StandardUserDefaults()->SetInteger(1LL << 40, "big");
  EXPECT_EQ(UserDefaultsStore::GetInt("big"), 0);
}

TEST_F(SettingsTest, ResetAllClearsTheSettingsAndNothingElse) {
  auto settings = AppSettings::Instance();
  // One setting of each kind, so that the reset is seen to reach flags, texts, doubles, ints and
  // the PIN, which is kept apart in the keychain.
  settings->SetIsMobileRegistered(true);
  settings->SetMobileNumber(std::string("+4791234567"));
  settings->SetPin(4321);
  settings->SetSpareNumber8(2.5);
  settings->SetSpareText6(std::string("x"));
  settings->SetSpareInt11(9);
  const char* others[] = {DefaultsKeys::UserNumberKey, DefaultsKeys::StoredTimestampKey,
                          DefaultsKeys::NewsletterStateKey, DefaultsKeys::MemberPromptDeclinedKey,
                          DefaultsKeys::InfoAlertShownKey};
  for (const char* key : others) {
    // All of them get a text, whatever they hold in the app, as only their survival matters here.
    UserDefaultsStore::SetString("kept", key);
  }
  UserDefaultsStore::SetDouble(59.5, DefaultsKeys::StoredLatitudeKey);

  AppSettings::ResetAll();
  EXPECT_FALSE(settings->IsMobileRegistered());
  // After the reset a text reads as empty, not as null.
  EXPECT_EQ(settings->MobileNumber(), std::optional<std::string>(""));
  EXPECT_EQ(settings->Pin(), 0);
  EXPECT_EQ(settings->SpareNumber8(), 0.0);
  EXPECT_EQ(settings->SpareText6(), std::optional<std::string>(""));
  EXPECT_EQ(settings->SpareInt11(), 0);
  EXPECT_TRUE(settings->PhoneLayoutA());
  for (const char* key : others) {
    EXPECT_EQ(UserDefaultsStore::GetString(key), std::optional<std::string>("kept")) << key;
  }
  EXPECT_EQ(UserDefaultsStore::GetDouble(DefaultsKeys::StoredLatitudeKey), 59.5);
}

TEST_F(SettingsTest, SettingsKeysAreDistinctFromEachOtherAndFromTheAppsKeys) {
  using K = AppSettings::Keys;
  // A set drops repeated strings, so it has 28 entries only if no two keys are equal. A new
  // setting must be added to this list and to the count below.
  const std::set<std::string> keys = {
      K::IsMobileRegistered, K::SpareInt1,    K::MobileNumber, K::SpareText1,   K::SpareText2,
      K::SpareInt2,          K::SpareText3,   K::SpareInt3,    K::SpareText4,   K::Pin,
      K::SpareNumber1,       K::SpareInt4,    K::SpareNumber2, K::SpareInt5,    K::SpareNumber3,
      K::SpareInt6,          K::SpareNumber4, K::SpareInt7,    K::SpareNumber5, K::SpareInt8,
      K::SpareNumber6,       K::SpareInt9,    K::SpareInt10,   K::SpareNumber7, K::SpareInt11,
      K::SpareNumber8,       K::SpareText5,   K::SpareText6};
  EXPECT_EQ(keys.size(), 28u);
  for (const char* key : {DefaultsKeys::UserNumberEnabledKey, DefaultsKeys::UserNumberKey,
                          DefaultsKeys::StoredLatitudeKey, DefaultsKeys::StoredLongitudeKey,
                          DefaultsKeys::StoredAccuracyKey, DefaultsKeys::StoredTimestampKey,
                          DefaultsKeys::NewsletterStateKey, DefaultsKeys::MemberPromptDeclinedKey,
                          DefaultsKeys::InfoAlertShownKey}) {
    // With a shared key, writing a setting would overwrite a value the app keeps for itself.
    EXPECT_EQ(keys.count(key), 0u) << key;
  }
}

TEST_F(SettingsTest, ThePinLivesInTheKeychainOnlyAndAWriteReplacesIt) {
  auto settings = AppSettings::Instance();
  EXPECT_EQ(settings->Pin(), 0);
  settings->SetPin(4321);
  // The second write meets an existing entry and must replace it, not fail or leave the first
  // value.
  settings->SetPin(8765);
  EXPECT_EQ(settings->Pin(), 8765);
  // Neither the PIN nor even its key name may reach the defaults file.
  EXPECT_EQ(DefaultsFile().find("8765"), std::string::npos);
  EXPECT_EQ(DefaultsFile().find(AppSettings::Keys::Pin), std::string::npos);
  EXPECT_EQ(platform::Keychain::Default()->GetItem(AppSettings::Keys::Pin),
            std::optional<std::string>("8765"));
  // An entry that is not a number reads as no PIN.
  platform::Keychain::Default()->SetItem(AppSettings::Keys::Pin, "12x");
  // The whole text has to be a number, so "12x" is not read as 12. The result 0 is also what an
  // unset PIN gives, so callers cannot tell the two apart.
  EXPECT_EQ(settings->Pin(), 0);
}

TEST_F(SettingsTest, PhoneLayoutFollowsTheDeviceAndIgnoresWrites) {
  auto settings = AppSettings::Instance();
  // The setters accept a value and drop it, so both getters still answer for the phone.
  settings->SetPhoneLayoutA(false);
  settings->SetPhoneLayoutB(false);
  EXPECT_TRUE(settings->PhoneLayoutA());
  EXPECT_TRUE(settings->PhoneLayoutB());
  // Changed after the settings object was fetched: the getters ask the device each time and keep
  // no earlier answer.
  phone->Settings().Idiom = platform::UIUserInterfaceIdiom::Pad;
  EXPECT_FALSE(settings->PhoneLayoutA());
  EXPECT_FALSE(settings->PhoneLayoutB());
}

} // namespace
} // namespace zelvor::test
