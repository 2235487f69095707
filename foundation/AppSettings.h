/*
 * Declares the settings object that the rest of the app reaches through the core::SettingsStore
 * interface. Keys gives the name under which each property is stored, and every property in the
 * class overrides a getter and setter of that interface. The class adds no fields, so the state
 * lives in the user defaults and the keychain and is shared by all instances. Instance gives the
 * common object, and ResetAll puts the stored properties back to their neutral values through it.
 */
#pragma once

#include "core/SettingsStore.h"

#include <memory>

namespace zelvor {

// The app's settings over the user defaults, one key per stored property; the registration PIN
// lives in the keychain instead, since it is a secret.
class AppSettings final : public core::SettingsStore {
public:
  // The 28 keys; all distinct, and distinct from every other key of the app.
  struct Keys {
    // These texts are the stored names. Changing one cuts the app off from the value already saved
    // under the old name, so the constant may be renamed freely but its text may not. Two equal
    // texts would make two properties overwrite each other.
    static constexpr const char* IsMobileRegistered = "Settings.IsMobileRegistered";
    static constexpr const char* SpareInt1 = "Settings.SpareInt1";
    static constexpr const char* MobileNumber = "Settings.MobileNumber";
    static constexpr const char* SpareText1 = "Settings.SpareText1";
    static constexpr const char* SpareText2 = "Settings.SpareText2";
    static constexpr const char* SpareInt2 = "Settings.SpareInt2";
    static constexpr const char* SpareText3 = "Settings.SpareText3";
    static constexpr const char* SpareInt3 = "Settings.SpareInt3";
    static constexpr const char* SpareText4 = "Settings.SpareText4";
    // Names an entry in the keychain, not in the user defaults, so removing or listing defaults
    // keys does not reach it.
    static constexpr const char* Pin = "Settings.Pin";
    static constexpr const char* SpareNumber1 = "Settings.SpareNumber1";
    static constexpr const char* SpareInt4 = "Settings.SpareInt4";
    static constexpr const char* SpareNumber2 = "Settings.SpareNumber2";
    static constexpr const char* SpareInt5 = "Settings.SpareInt5";
    static constexpr const char* SpareNumber3 = "Settings.SpareNumber3";
    static constexpr const char* SpareInt6 = "Settings.SpareInt6";
    static constexpr const char* SpareNumber4 = "Settings.SpareNumber4";
    static constexpr const char* SpareInt7 = "Settings.SpareInt7";
    static constexpr const char* SpareNumber5 = "Settings.SpareNumber5";
    static constexpr const char* SpareInt8 = "Settings.SpareInt8";
    static constexpr const char* SpareNumber6 = "Settings.SpareNumber6";
    static constexpr const char* SpareInt9 = "Settings.SpareInt9";
    static constexpr const char* SpareInt10 = "Settings.SpareInt10";
    static constexpr const char* SpareNumber7 = "Settings.SpareNumber7";
    static constexpr const char* SpareInt11 = "Settings.SpareInt11";
    static constexpr const char* SpareNumber8 = "Settings.SpareNumber8";
    static constexpr const char* SpareText5 = "Settings.SpareText5";
    static constexpr const char* SpareText6 = "Settings.SpareText6";
  };

  // Creates the object on first use and returns the same one from then on, typed as the interface.
  static std::shared_ptr<core::SettingsStore> Instance();
  // Clears every stored property: flags to false, numbers to 0, texts to the empty text.
  static void ResetAll();

  bool IsMobileRegistered() const override;
  void SetIsMobileRegistered(bool value) override;
  int SpareInt1() const override;
  void SetSpareInt1(int value) override;
  // Text is not declared here; it comes from the base class, which is why the definitions write
  // AppSettings::Text for the return type.
  Text MobileNumber() const override;
  void SetMobileNumber(Text value) override;
  Text SpareText1() const override;
  void SetSpareText1(Text value) override;
  Text SpareText2() const override;
  void SetSpareText2(Text value) override;
  int SpareInt2() const override;
  void SetSpareInt2(int value) override;
  Text SpareText3() const override;
  void SetSpareText3(Text value) override;
  int SpareInt3() const override;
  void SetSpareInt3(int value) override;
  Text SpareText4() const override;
  void SetSpareText4(Text value) override;
  // Gives 0 when nothing is stored, and also when the stored text is not entirely a number that
  // fits an int, so 0 can't serve as a distinguishable PIN.
  int Pin() const override;
  // Stored as decimal text without leading zeros. A caller that shows the PIN at a fixed width has
  // to pad it again.
  void SetPin(int value) override;
  double SpareNumber1() const override;
  void SetSpareNumber1(double value) override;
  int SpareInt4() const override;
  void SetSpareInt4(int value) override;
  double SpareNumber2() const override;
  void SetSpareNumber2(double value) override;
  int SpareInt5() const override;
  void SetSpareInt5(int value) override;
  double SpareNumber3() const override;
  void SetSpareNumber3(double value) override;
  int SpareInt6() const override;
  void SetSpareInt6(int value) override;
  double SpareNumber4() const override;
  void SetSpareNumber4(double value) override;
  int SpareInt7() const override;
  void SetSpareInt7(int value) override;
  double SpareNumber5() const override;
  void SetSpareNumber5(double value) override;
  int SpareInt8() const override;
  void SetSpareInt8(int value) override;
  double SpareNumber6() const override;
  void SetSpareNumber6(double value) override;
  int SpareInt9() const override;
  void SetSpareInt9(int value) override;
  int SpareInt10() const override;
  void SetSpareInt10(int value) override;
  double SpareNumber7() const override;
  void SetSpareNumber7(double value) override;
  int SpareInt11() const override;
  void SetSpareInt11(int value) override;
  double SpareNumber8() const override;
  void SetSpareNumber8(double value) override;
  Text SpareText5() const override;
  void SetSpareText5(Text value) override;
  Text SpareText6() const override;
  void SetSpareText6(Text value) override;
  // True when the device is not a tablet; setting them changes nothing.
  bool PhoneLayoutA() const override;
  void SetPhoneLayoutA(bool value) override;
  bool PhoneLayoutB() const override;
  void SetPhoneLayoutB(bool value) override;
};

} // namespace zelvor
