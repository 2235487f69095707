/*
 * Declares the storage interface through which core code reaches persistent settings, as pairs of
 * a const getter and a setter. Each setting is read and written by itself, with no call that
 * groups several changes. RegistrationService calls the setters from a worker thread, so an
 * implementation has to allow for calls from a thread other than the application's own.
 */
#pragma once

#include <optional>
#include <string>

namespace zelvor::core {

// The settings the core library reads and writes without knowing where they live. The
// application implements it over its own storage.
class SettingsStore {
public:
  using Text = std::optional<std::string>;

  // Virtual, so that an implementation can be destroyed through a SettingsStore pointer.
  virtual ~SettingsStore() = default;

  // RegistrationService does not touch this flag: receiving a PIN stores the PIN and the number
  // only.
  virtual bool IsMobileRegistered() const = 0;
  virtual void SetIsMobileRegistered(bool value) = 0;
  // The members are pure virtual, so a pair added here must be added to every concrete
  // implementation too.
  virtual int SpareInt1() const = 0;
  virtual void SetSpareInt1(int value) = 0;
  // None and the empty text are different values of Text; an implementation that merges them loses
  // that difference for its callers.
  virtual Text MobileNumber() const = 0;
  virtual void SetMobileNumber(Text value) = 0;
  virtual Text SpareText1() const = 0;
  virtual void SetSpareText1(Text value) = 0;
  virtual Text SpareText2() const = 0;
  virtual void SetSpareText2(Text value) = 0;
  virtual int SpareInt2() const = 0;
  virtual void SetSpareInt2(int value) = 0;
  virtual Text SpareText3() const = 0;
  virtual void SetSpareText3(Text value) = 0;
  virtual int SpareInt3() const = 0;
  virtual void SetSpareInt3(int value) = 0;
  virtual Text SpareText4() const = 0;
  virtual void SetSpareText4(Text value) = 0;
  // 0 is also what RegistrationService stores when a readable reply carries no PIN, so it does not
  // prove that one was issued.
  virtual int Pin() const = 0;
  virtual void SetPin(int value) = 0;
  virtual double SpareNumber1() const = 0;
  virtual void SetSpareNumber1(double value) = 0;
  virtual int SpareInt4() const = 0;
  virtual void SetSpareInt4(int value) = 0;
  virtual double SpareNumber2() const = 0;
  virtual void SetSpareNumber2(double value) = 0;
  virtual int SpareInt5() const = 0;
  virtual void SetSpareInt5(int value) = 0;
  virtual double SpareNumber3() const = 0;
  virtual void SetSpareNumber3(double value) = 0;
  virtual int SpareInt6() const = 0;
  virtual void SetSpareInt6(int value) = 0;
  virtual double SpareNumber4() const = 0;
  virtual void SetSpareNumber4(double value) = 0;
  virtual int SpareInt7() const = 0;
  virtual void SetSpareInt7(int value) = 0;
  virtual double SpareNumber5() const = 0;
  virtual void SetSpareNumber5(double value) = 0;
  virtual int SpareInt8() const = 0;
  virtual void SetSpareInt8(int value) = 0;
  virtual double SpareNumber6() const = 0;
  virtual void SetSpareNumber6(double value) = 0;
  virtual int SpareInt9() const = 0;
  virtual void SetSpareInt9(int value) = 0;
  virtual int SpareInt10() const = 0;
  virtual void SetSpareInt10(int value) = 0;
  virtual double SpareNumber7() const = 0;
  virtual void SetSpareNumber7(double value) = 0;
  virtual int SpareInt11() const = 0;
  virtual void SetSpareInt11(int value) = 0;
  virtual double SpareNumber8() const = 0;
  virtual void SetSpareNumber8(double value) = 0;
  virtual Text SpareText5() const = 0;
  virtual void SetSpareText5(Text value) = 0;
  virtual Text SpareText6() const = 0;
  virtual void SetSpareText6(Text value) = 0;
  virtual bool PhoneLayoutA() const = 0;
  virtual void SetPhoneLayoutA(bool value) = 0;
  virtual bool PhoneLayoutB() const = 0;
  virtual void SetPhoneLayoutB(bool value) = 0;
};

} // namespace zelvor::core
