/*
 * Gives tests a settings object held in memory, in which the phone number and the PIN read back as
 * written and the other properties are stubs. Each setter, kept or stub, raises one shared write
 * count. A test can therefore put start values straight into the public fields and afterwards see
 * whether the code under test wrote anything.
 */
#pragma once

#include "core/SettingsStore.h"

#include <atomic>

namespace zelvor::test {

// Settings in memory. Only what the registration client touches is kept; writes are counted so
// that tests can tell "left as it was" from "written with the same value".
class FakeSettings : public core::SettingsStore {
public:
  Text StoredNumber;
  int StoredPin = 0;
  // Only the count is atomic. StoredNumber and StoredPin are plain members, so read them once the
  // request that may write them has finished.
  std::atomic<int> Writes{0};

  Text MobileNumber() const override { return StoredNumber; }
  void SetMobileNumber(Text value) override {
    StoredNumber = std::move(value);
    ++Writes;
  }
  int Pin() const override { return StoredPin; }
  void SetPin(int value) override {
    StoredPin = value;
    ++Writes;
  }

// The getter returns a value-initialised Type, such as false or 0, even after a set, because the
// setter drops its argument and only counts the call.
#define ZELVOR_UNUSED_PROPERTY(Type, Name)                                                         \
  Type Name() const override { return Type{}; }                                                    \
  void Set##Name(Type) override { ++Writes; }
  ZELVOR_UNUSED_PROPERTY(bool, IsMobileRegistered)
  ZELVOR_UNUSED_PROPERTY(int, SpareInt1)
  ZELVOR_UNUSED_PROPERTY(Text, SpareText1)
  ZELVOR_UNUSED_PROPERTY(Text, SpareText2)
  ZELVOR_UNUSED_PROPERTY(int, SpareInt2)
  ZELVOR_UNUSED_PROPERTY(Text, SpareText3)
  ZELVOR_UNUSED_PROPERTY(int, SpareInt3)
  ZELVOR_UNUSED_PROPERTY(Text, SpareText4)
  ZELVOR_UNUSED_PROPERTY(double, SpareNumber1)
  ZELVOR_UNUSED_PROPERTY(int, SpareInt4)
  ZELVOR_UNUSED_PROPERTY(double, SpareNumber2)
  ZELVOR_UNUSED_PROPERTY(int, SpareInt5)
  ZELVOR_UNUSED_PROPERTY(double, SpareNumber3)
  ZELVOR_UNUSED_PROPERTY(int, SpareInt6)
  ZELVOR_UNUSED_PROPERTY(double, SpareNumber4)
  ZELVOR_UNUSED_PROPERTY(int, SpareInt7)
  ZELVOR_UNUSED_PROPERTY(double, SpareNumber5)
  ZELVOR_UNUSED_PROPERTY(int, SpareInt8)
  ZELVOR_UNUSED_PROPERTY(double, SpareNumber6)
  ZELVOR_UNUSED_PROPERTY(int, SpareInt9)
  ZELVOR_UNUSED_PROPERTY(int, SpareInt10)
  ZELVOR_UNUSED_PROPERTY(double, SpareNumber7)
  ZELVOR_UNUSED_PROPERTY(int, SpareInt11)
  ZELVOR_UNUSED_PROPERTY(double, SpareNumber8)
  ZELVOR_UNUSED_PROPERTY(Text, SpareText5)
  ZELVOR_UNUSED_PROPERTY(Text, SpareText6)
  ZELVOR_UNUSED_PROPERTY(bool, PhoneLayoutA)
  ZELVOR_UNUSED_PROPERTY(bool, PhoneLayoutB)
#undef ZELVOR_UNUSED_PROPERTY
};

} // namespace zelvor::test
