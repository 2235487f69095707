/*
 * Turns the inputs into one table state by ruling out cases in order. A call without reception
 * goes first, so the no-reception states further down need not ask about a call. What is left
 * splits on whether a position is stored, and then on its class or the current fix's.
 */
#include "screens/callarea/DisplayState.h"

namespace zelvor {

DisplayState DisplayInputs::State() const {
  using enum DisplayState;
  const DisplayInputs& in = *this;
  if (!in.Reception && in.InCall) {
    return None;
  }
  if (!in.HasStoredPosition) {
    switch (in.CurrentAccuracyClass) {
    case AccuracyClass::None:
      return in.Reception ? None : NoReceptionNoFix;
    case AccuracyClass::Rough:
      return !in.Reception ? NoReceptionRoughFix : in.InCall ? RoughFixInCall : RoughFix;
    case AccuracyClass::Good:
      return !in.Reception ? NoReceptionGoodFix : in.InCall ? GoodFixInCall : GoodFix;
    default:
      return None;
    }
  }
  // With a stored position the current fix plays no part.
  const bool good = in.StoredAccuracyClass == AccuracyClass::Good;
  if (!good && in.StoredAccuracyClass != AccuracyClass::Rough) {
    return None;
  }
  if (!in.Reception) {
    return good ? NoReceptionStoredGood : NoReceptionStoredRough;
  }
  // The tab counts only with reception and a stored position: a rough one on the current tab
  // during a call gives StoredRoughCurrentTabInCall.
  const bool currentTab = in.SelectedTab == zelvor::SelectedTab::Current;
  if (good) {
    return in.InCall ? (currentTab ? StoredGoodCurrentTabInCall : StoredGoodStoredTabInCall)
                     : (currentTab ? StoredGoodCurrentTab : StoredGoodStoredTab);
  }
  return in.InCall ? (currentTab ? StoredRoughCurrentTabInCall : StoredRoughStoredTabInCall)
                   : (currentTab ? StoredRoughCurrentTab : StoredRoughStoredTab);
}

} // namespace zelvor
