#pragma once

#include "foundation/HubStates.h"

namespace zelvor {

// What the call-area screen's information table shows: one value for reception, the current
// fix's accuracy class, a stored position and its class, a running call and the chosen tab.
enum class DisplayState : int {
  None = -1,
  NoReceptionNoFix = 0,
  NoReceptionRoughFix = 1,
  RoughFix = 2,
  RoughFixInCall = 3,
  NoReceptionGoodFix = 4,
  GoodFix = 5,
  GoodFixInCall = 6,
  NoReceptionStoredRough = 7,
  StoredRoughStoredTab = 8,
  StoredRoughCurrentTab = 9,
  StoredRoughStoredTabInCall = 10,
  StoredRoughCurrentTabInCall = 11,
  NoReceptionStoredGood = 12,
  StoredGoodStoredTab = 13,
  StoredGoodCurrentTab = 14,
  StoredGoodStoredTabInCall = 15,
  StoredGoodCurrentTabInCall = 16,
};

// What the display state follows.
struct DisplayInputs {
  bool Reception = false;
  AccuracyClass CurrentAccuracyClass = AccuracyClass::None;
  bool HasStoredPosition = false;
  AccuracyClass StoredAccuracyClass = AccuracyClass::None;
  bool InCall = false;
  zelvor::SelectedTab SelectedTab = zelvor::SelectedTab::Stored;

  // The state these inputs give; None when no state fits them (reception without a usable fix
  // and nothing stored, or a call without reception).
  DisplayState State() const;
};

} // namespace zelvor
