#pragma once

#include "foundation/HubStates.h"

namespace zelvor {

// What the call-area screen's information table shows: one value for reception, the current
// fix's accuracy class, a stored position and its class, a running call and the chosen tab.
// The stored tab is segment 0, the current tab 1.
struct DisplayState {
  static constexpr int None = -1;
  static constexpr int NoReceptionNoFix = 0;
  static constexpr int NoReceptionRoughFix = 1;
  static constexpr int RoughFix = 2;
  static constexpr int RoughFixInCall = 3;
  static constexpr int NoReceptionGoodFix = 4;
  static constexpr int GoodFix = 5;
  static constexpr int GoodFixInCall = 6;
  static constexpr int NoReceptionStoredRough = 7;
  static constexpr int StoredRoughStoredTab = 8;
  static constexpr int StoredRoughCurrentTab = 9;
  static constexpr int StoredRoughStoredTabInCall = 10;
  static constexpr int StoredRoughCurrentTabInCall = 11;
  static constexpr int NoReceptionStoredGood = 12;
  static constexpr int StoredGoodStoredTab = 13;
  static constexpr int StoredGoodCurrentTab = 14;
  static constexpr int StoredGoodStoredTabInCall = 15;
  static constexpr int StoredGoodCurrentTabInCall = 16;

  struct Inputs {
    bool Reception = false;
    AccuracyClass CurrentAccuracyClass = AccuracyClass::None;
    bool HasStoredPosition = false;
    AccuracyClass StoredAccuracyClass = AccuracyClass::None;
    bool InCall = false;
    int SelectedTab = 0;
  };

  // The state the inputs give; None when no state fits them (reception without a usable fix
  // and nothing stored, or a call without reception).
  static int From(const Inputs& inputs);
};

} // namespace zelvor
