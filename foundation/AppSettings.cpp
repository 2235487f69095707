/*
 * Each stored property is a getter and setter pair that passes straight through to the user
 * defaults under its own key, with nothing cached in the object. Pin is the exception: it is kept
 * as decimal text in the default keychain, and reading it parses that text. The two PhoneLayout
 * flags are stored nowhere and come from the device on each call. ResetAll works through the
 * shared instance and its setters, so it reaches both stores. A new stored property therefore
 * needs a key, a pair of accessors and a line in ResetAll.
 */
#include "foundation/AppSettings.h"

#include "foundation/DeviceHelper.h"
#include "foundation/UserDefaultsStore.h"
#include "platform/base/Keychain.h"

#include <charconv>

namespace zelvor {

// The object is built on the first call, and C++ guarantees that a local static is initialised
// once even when threads race here. Callers get the interface type. AppSettings declares no fields
// of its own, so a second instance would read and write the same stored values.
std::shared_ptr<core::SettingsStore> AppSettings::Instance() {
  static const std::shared_ptr<core::SettingsStore> instance = std::make_shared<AppSettings>();
  return instance;
}

// Calls the setters with neutral values instead of removing keys, so a property added to the class
// keeps its old value after a reset until it gets a line here. The calls are independent of each
// other and their order carries no meaning. The PhoneLayout flags are left out because their
// setters do nothing.
void AppSettings::ResetAll() {
  const auto settings = Instance();
  settings->SetIsMobileRegistered(false);
  settings->SetSpareInt1(0);
  settings->SetMobileNumber(std::string());
  settings->SetSpareText1(std::string());
  settings->SetSpareText2(std::string());
  settings->SetSpareInt2(0);
  settings->SetSpareText3(std::string());
  settings->SetSpareInt3(0);
  settings->SetSpareText4(std::string());
  // This one goes to the keychain, where it leaves the text "0". Pin() also gives 0 for a missing
  // entry, so callers can't tell a cleared PIN from one that was never set.
  settings->SetPin(0);
  settings->SetSpareNumber1(0.0);
  settings->SetSpareInt4(0);
  settings->SetSpareNumber2(0.0);
  settings->SetSpareInt5(0);
  settings->SetSpareNumber3(0.0);
  settings->SetSpareInt6(0);
  settings->SetSpareNumber4(0.0);
  settings->SetSpareInt7(0);
  settings->SetSpareNumber5(0.0);
  settings->SetSpareInt8(0);
  settings->SetSpareNumber6(0.0);
  settings->SetSpareInt9(0);
  settings->SetSpareInt10(0);
  settings->SetSpareNumber7(0.0);
  settings->SetSpareInt11(0);
  settings->SetSpareNumber8(0.0);
  settings->SetSpareText5(std::string());
  settings->SetSpareText6(std::string());
}

// Reads the flag alone. Neither this nor its setter looks at MobileNumber or Pin, so code that
// changes the registration has to keep the three in step itself.
bool AppSettings::IsMobileRegistered() const {
  return UserDefaultsStore::GetBool(Keys::IsMobileRegistered);
}
void AppSettings::SetIsMobileRegistered(bool value) {
  UserDefaultsStore::SetBool(value, Keys::IsMobileRegistered);
}

// Getter and setter must name the same key, here and in the pairs below. A mismatch still
// compiles, and the getter then misses what the setter wrote.
int AppSettings::SpareInt1() const { return UserDefaultsStore::GetInt(Keys::SpareInt1); }
void AppSettings::SetSpareInt1(int value) { UserDefaultsStore::SetInt(value, Keys::SpareInt1); }

AppSettings::Text AppSettings::MobileNumber() const {
  return UserDefaultsStore::GetString(Keys::MobileNumber);
}
void AppSettings::SetMobileNumber(Text value) {
  // The store takes the value first and the key second. Both are texts here, so take care not to
  // swap them.
  UserDefaultsStore::SetString(value, Keys::MobileNumber);
}

AppSettings::Text AppSettings::SpareText1() const {
  return UserDefaultsStore::GetString(Keys::SpareText1);
}
void AppSettings::SetSpareText1(Text value) {
  UserDefaultsStore::SetString(value, Keys::SpareText1);
}

AppSettings::Text AppSettings::SpareText2() const {
  return UserDefaultsStore::GetString(Keys::SpareText2);
}
void AppSettings::SetSpareText2(Text value) {
  UserDefaultsStore::SetString(value, Keys::SpareText2);
}

int AppSettings::SpareInt2() const { return UserDefaultsStore::GetInt(Keys::SpareInt2); }
void AppSettings::SetSpareInt2(int value) { UserDefaultsStore::SetInt(value, Keys::SpareInt2); }

AppSettings::Text AppSettings::SpareText3() const {
  return UserDefaultsStore::GetString(Keys::SpareText3);
}
void AppSettings::SetSpareText3(Text value) {
  UserDefaultsStore::SetString(value, Keys::SpareText3);
}

int AppSettings::SpareInt3() const { return UserDefaultsStore::GetInt(Keys::SpareInt3); }
void AppSettings::SetSpareInt3(int value) { UserDefaultsStore::SetInt(value, Keys::SpareInt3); }

AppSettings::Text AppSettings::SpareText4() const {
  return UserDefaultsStore::GetString(Keys::SpareText4);
}
void AppSettings::SetSpareText4(Text value) {
  UserDefaultsStore::SetString(value, Keys::SpareText4);
}

// A missing or unreadable entry reads as 0.
int AppSettings::Pin() const {
  const auto stored = platform::Keychain::Default()->GetItem(Keys::Pin);
  if (!stored) {
    return 0;
  }
  int value = 0;
  // from_chars works on a pointer range and needs no terminating zero, so the end is computed from
  // the size.
  const char* last = stored->data() + stored->size();
  const auto [rest, error] = std::from_chars(stored->data(), last, value);
  // Both tests are needed. "12a4" parses as 12 without an error but stops at the "a", so rest
  // differs from last and the result is 0. An empty text or a number too large for an int sets the
  // error and gives 0 as well.
  return error == std::errc() && rest == last ? value : 0;
}

void AppSettings::SetPin(int value) {
  // to_string writes plain decimal digits, with a minus sign if needed, which is a form Pin()
  // reads back exactly. An int carries no leading zeros: a PIN typed as 0042 arrives as 42 and is
  // stored as "42".
  platform::Keychain::Default()->SetItem(Keys::Pin, std::to_string(value));
}

double AppSettings::SpareNumber1() const {
  return UserDefaultsStore::GetDouble(Keys::SpareNumber1);
}
void AppSettings::SetSpareNumber1(double value) {
  UserDefaultsStore::SetDouble(value, Keys::SpareNumber1);
}

int AppSettings::SpareInt4() const { return UserDefaultsStore::GetInt(Keys::SpareInt4); }
void AppSettings::SetSpareInt4(int value) { UserDefaultsStore::SetInt(value, Keys::SpareInt4); }

double AppSettings::SpareNumber2() const {
  return UserDefaultsStore::GetDouble(Keys::SpareNumber2);
}
void AppSettings::SetSpareNumber2(double value) {
  UserDefaultsStore::SetDouble(value, Keys::SpareNumber2);
}

int AppSettings::SpareInt5() const { return UserDefaultsStore::GetInt(Keys::SpareInt5); }
void AppSettings::SetSpareInt5(int value) { UserDefaultsStore::SetInt(value, Keys::SpareInt5); }

double AppSettings::SpareNumber3() const {
  return UserDefaultsStore::GetDouble(Keys::SpareNumber3);
}
void AppSettings::SetSpareNumber3(double value) {
  UserDefaultsStore::SetDouble(value, Keys::SpareNumber3);
}

int AppSettings::SpareInt6() const { return UserDefaultsStore::GetInt(Keys::SpareInt6); }
void AppSettings::SetSpareInt6(int value) { UserDefaultsStore::SetInt(value, Keys::SpareInt6); }

double AppSettings::SpareNumber4() const {
  return UserDefaultsStore::GetDouble(Keys::SpareNumber4);
}
void AppSettings::SetSpareNumber4(double value) {
  UserDefaultsStore::SetDouble(value, Keys::SpareNumber4);
}

int AppSettings::SpareInt7() const { return UserDefaultsStore::GetInt(Keys::SpareInt7); }
void AppSettings::SetSpareInt7(int value) { UserDefaultsStore::SetInt(value, Keys::SpareInt7); }

double AppSettings::SpareNumber5() const {
  return UserDefaultsStore::GetDouble(Keys::SpareNumber5);
}
void AppSettings::SetSpareNumber5(double value) {
  UserDefaultsStore::SetDouble(value, Keys::SpareNumber5);
}

int AppSettings::SpareInt8() const { return UserDefaultsStore::GetInt(Keys::SpareInt8); }
void AppSettings::SetSpareInt8(int value) { UserDefaultsStore::SetInt(value, Keys::SpareInt8); }

double AppSettings::SpareNumber6() const {
  return UserDefaultsStore::GetDouble(Keys::SpareNumber6);
}
void AppSettings::SetSpareNumber6(double value) {
  UserDefaultsStore::SetDouble(value, Keys::SpareNumber6);
}

int AppSettings::SpareInt9() const { return UserDefaultsStore::GetInt(Keys::SpareInt9); }
void AppSettings::SetSpareInt9(int value) { UserDefaultsStore::SetInt(value, Keys::SpareInt9); }

int AppSettings::SpareInt10() const { return UserDefaultsStore::GetInt(Keys::SpareInt10); }
void AppSettings::SetSpareInt10(int value) { UserDefaultsStore::SetInt(value, Keys::SpareInt10); }

double AppSettings::SpareNumber7() const {
  return UserDefaultsStore::GetDouble(Keys::SpareNumber7);
}
void AppSettings::SetSpareNumber7(double value) {
  UserDefaultsStore::SetDouble(value, Keys::SpareNumber7);
}

int AppSettings::SpareInt11() const { return UserDefaultsStore::GetInt(Keys::SpareInt11); }
void AppSettings::SetSpareInt11(int value) { UserDefaultsStore::SetInt(value, Keys::SpareInt11); }

double AppSettings::SpareNumber8() const {
  return UserDefaultsStore::GetDouble(Keys::SpareNumber8);
}
void AppSettings::SetSpareNumber8(double value) {
  UserDefaultsStore::SetDouble(value, Keys::SpareNumber8);
}

AppSettings::Text AppSettings::SpareText5() const {
  return UserDefaultsStore::GetString(Keys::SpareText5);
}
void AppSettings::SetSpareText5(Text value) {
  UserDefaultsStore::SetString(value, Keys::SpareText5);
}

AppSettings::Text AppSettings::SpareText6() const {
  return UserDefaultsStore::GetString(Keys::SpareText6);
}
void AppSettings::SetSpareText6(Text value) {
  UserDefaultsStore::SetString(value, Keys::SpareText6);
}

// Any device that does not report the pad idiom counts as a phone here, whether or not it reports
// the phone idiom.
bool AppSettings::PhoneLayoutA() const { return !DeviceHelper::IsPad(); }
// The interface demands a setter, but the value is dropped: after SetPhoneLayoutA(false) on a
// phone the getter still gives true.
void AppSettings::SetPhoneLayoutA(bool) {}
// Same test as PhoneLayoutA, so the two flags agree on every device.
bool AppSettings::PhoneLayoutB() const { return !DeviceHelper::IsPad(); }
void AppSettings::SetPhoneLayoutB(bool) {}

} // namespace zelvor
