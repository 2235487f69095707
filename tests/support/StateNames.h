/*
 * Turns state values into readable words when they are streamed. Each operator hands its value and
 * a list of names to one shared helper, which picks the name by position, so a list must follow
 * the numeric order of its enum. The operators sit in the enums' own namespace, where
 * argument-dependent lookup finds them from any other namespace.
 */
#pragma once

// The app's numbered states by name, for test messages and parameters.
#include "foundation/HubStates.h"

#include <cstddef>
#include <ostream>

namespace zelvor {

// Declaring these with a fixed underlying type is enough to stream them without their full
// definitions; the type must match the one in the definition.
enum class CellPosition : int;
enum class DisplayState : int;
enum class RegistrationFormState : int;
enum class SmallInfoKind : int;

namespace test {
// The name, or the number for a value without one.
template <class State, std::size_t N>
std::ostream& PrintState(std::ostream& out, State state, const char* const (&names)[N],
                         int first = 0) {
  const int value = static_cast<int>(state);
  // N comes from the list itself, so a longer list widens the range. With four names from 0, 3
  // prints the last name and 4 prints as a number.
  if (value >= first && value - first < static_cast<int>(N)) {
    return out << names[value - first];
  }
  return out << value;
}
} // namespace test

inline std::ostream& operator<<(std::ostream& out, LocationIndicatorState state) {
  return test::PrintState(out, state, {"Idle", "Denied", "Searching", "Fix"});
}
inline std::ostream& operator<<(std::ostream& out, AccuracyClass value) {
  return test::PrintState(out, value, {"None", "Rough", "Good"});
}
inline std::ostream& operator<<(std::ostream& out, NewsletterState state) {
  return test::PrintState(out, state, {"Offered", "Declined", "SignedUp"});
}
inline std::ostream& operator<<(std::ostream& out, SelectedTab tab) {
  return test::PrintState(out, tab, {"Stored", "Current"});
}
inline std::ostream& operator<<(std::ostream& out, RegistrationFormState state) {
  return test::PrintState(out, state, {"EnterNumber", "EnterPin", "Registered"});
}
inline std::ostream& operator<<(std::ostream& out, SmallInfoKind kind) {
  return test::PrintState(out, kind,
                          {"None", "CurrentRoughAccuracy", "CurrentGoodAccuracy",
                           "StoredRoughAccuracy", "StoredGoodAccuracy", "StoredAge", "Distance"},
                          -1);
}
// Counting starts at -1, so 0 prints "NoReceptionNoFix" and 16 the last name; a name left out
// would shift all later ones.
inline std::ostream& operator<<(std::ostream& out, DisplayState state) {
  return test::PrintState(
      out, state,
      {"None", "NoReceptionNoFix", "NoReceptionRoughFix", "RoughFix", "RoughFixInCall",
       "NoReceptionGoodFix", "GoodFix", "GoodFixInCall", "NoReceptionStoredRough",
       "StoredRoughStoredTab", "StoredRoughCurrentTab", "StoredRoughStoredTabInCall",
       "StoredRoughCurrentTabInCall", "NoReceptionStoredGood", "StoredGoodStoredTab",
       "StoredGoodCurrentTab", "StoredGoodStoredTabInCall", "StoredGoodCurrentTabInCall"},
      -1);
}
inline std::ostream& operator<<(std::ostream& out, CellPosition position) {
  return test::PrintState(out, position, {"None", "Current", "Stored"}, -1);
}

} // namespace zelvor
