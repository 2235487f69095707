/*
 * Checks two steps that together decide what the call area shows. A parameterised test fills a
 * DisplayInputs from each StateCase and compares the DisplayState that State() computes. Plain
 * tests then hand states to ZelvorTableViewSource::RowsOf and compare the table rows it returns,
 * turned into short strings by Describe. The two halves share no data: the row tests name their
 * states directly, so they also run without any inputs.
 */
#include "screens/callarea/DisplayState.h"
#include "screens/callarea/CallAreaTexts.h"
#include "screens/callarea/ZelvorTableViewSource.h"

#include "tests/support/StateNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zelvor::test {
namespace {

// The cases below fill this by position, so the order of the fields is part of the table. Two
// bools or two accuracy classes in the wrong places still compile and only change what is tested.
// PrintTo has to stay in the same namespace, because GoogleTest finds it through the type of its
// argument.
struct StateCase {
  bool reception;
  AccuracyClass current;
  bool stored;
  AccuracyClass storedClass;
  bool call;
  SelectedTab tab;
  DisplayState expected;
};

// A failing case names its inputs.
void PrintTo(const StateCase& c, std::ostream* out) {
  *out << "{reception " << c.reception << ", current " << c.current << ", stored " << c.stored
       << ", stored class " << c.storedClass << ", call " << c.call << ", tab " << c.tab
       << ", expected " << c.expected << "}";
}

class DisplayStateTest : public ::testing::TestWithParam<StateCase> {};

// Each case starts from a fresh DisplayInputs and sets six fields, so no value carries over from
// the case before.
TEST_P(DisplayStateTest, TheFirstMatchingRowGivesTheState) {
  const StateCase& c = GetParam();
  DisplayInputs inputs;
  inputs.Reception = c.reception;
  inputs.CurrentAccuracyClass = c.current;
  inputs.HasStoredPosition = c.stored;
  inputs.StoredAccuracyClass = c.storedClass;
  inputs.InCall = c.call;
  inputs.SelectedTab = c.tab;
  EXPECT_EQ(inputs.State(), c.expected);
}

using C = AccuracyClass;
// These short names are for the tab column only. The tab is independent of the stored flag: a case
// may hold the Stored tab with nothing stored, as the first one does.
constexpr SelectedTab Stored = SelectedTab::Stored;
constexpr SelectedTab Current = SelectedTab::Current;

// Each row reads reception, current class, stored flag, stored class, call, tab, expected state.
// For example, reception with a Good current fix, a Rough stored position, no call and the Stored
// tab gives StoredRoughStoredTab: the stored class wins over the better current one. GoogleTest
// numbers the cases by position from 0, so a case added in the middle shifts the numbers in the
// later test names.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DisplayStateTest,
    ::testing::Values(
        // Nothing stored: the current fix decides.
        StateCase{false, C::None, false, C::None, false, Stored, DisplayState::NoReceptionNoFix},
        StateCase{false, C::Rough, false, C::None, false, Current,
                  DisplayState::NoReceptionRoughFix},
        StateCase{true, C::Rough, false, C::None, false, Stored, DisplayState::RoughFix},
        StateCase{true, C::Rough, false, C::None, true, Stored, DisplayState::RoughFixInCall},
        StateCase{false, C::Good, false, C::None, false, Stored, DisplayState::NoReceptionGoodFix},
        StateCase{true, C::Good, false, C::None, false, Stored, DisplayState::GoodFix},
        StateCase{true, C::Good, false, C::None, true, Current, DisplayState::GoodFixInCall},
        // Stored: the current fix plays no part.
        StateCase{false, C::None, true, C::Rough, false, Stored,
                  DisplayState::NoReceptionStoredRough},
        StateCase{true, C::Good, true, C::Rough, false, Stored, DisplayState::StoredRoughStoredTab},
        StateCase{true, C::None, true, C::Rough, false, Current,
                  DisplayState::StoredRoughCurrentTab},
        StateCase{true, C::Rough, true, C::Rough, true, Stored,
                  DisplayState::StoredRoughStoredTabInCall},
        StateCase{true, C::Good, true, C::Rough, true, Current,
                  DisplayState::StoredRoughCurrentTabInCall},
        StateCase{false, C::Good, true, C::Good, false, Current,
                  DisplayState::NoReceptionStoredGood},
        StateCase{true, C::None, true, C::Good, false, Stored, DisplayState::StoredGoodStoredTab},
        StateCase{true, C::None, true, C::Good, false, Current, DisplayState::StoredGoodCurrentTab},
        StateCase{true, C::Rough, true, C::Good, true, Stored,
                  DisplayState::StoredGoodStoredTabInCall},
        StateCase{true, C::Rough, true, C::Good, true, Current,
                  DisplayState::StoredGoodCurrentTabInCall},
        // No state fits: reception without a usable fix, a call without reception.
        StateCase{true, C::None, false, C::None, false, Stored, DisplayState::None},
        StateCase{true, C::None, false, C::None, true, Stored, DisplayState::None},
        StateCase{false, C::Good, false, C::None, true, Stored, DisplayState::None},
        StateCase{false, C::Good, true, C::Good, true, Stored, DisplayState::None}));

using Row = ZelvorTableViewSource::Row;
using T = CallAreaTexts;
using S = DisplayState;

// Flattens each row to "identifier(variant) height", so a mismatch prints as readable text. A
// CellIdC row with variant 1 and height 74 becomes "CellIdC(1) 74".
std::vector<std::string> Describe(const std::vector<Row>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) {
    // The cast drops any fraction, so heights are compared in whole units.
    out.push_back(std::string(row.ReuseIdentifier) + "(" + std::to_string(row.Variant) + ") " +
                  std::to_string(static_cast<int>(row.Height)));
  }
  return out;
}

// Vectors compare element by element, so the order of the rows counts as much as their content.
// The parentheses around V{...} keep the preprocessor from taking the commas in the braces as
// separators between macro arguments.
TEST(TableRowsTest, EachStateHasItsRowsAndHeights) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Describe(ZelvorTableViewSource::RowsOf(S::NoReceptionNoFix)),
            (V{"CellIdB(0) 55", "CellIdA(0) 98"}));
  // Rough and Good fixes without reception share the same four kinds of row and differ in two
  // variants: the small text is -1 for Rough and 0 for Good, the small info 0 and 1.
  EXPECT_EQ(Describe(ZelvorTableViewSource::RowsOf(S::NoReceptionRoughFix)),
            (V{"CellIdC(0) 74", "CellIdSmallText(-1) 70", "CellIdButton(0) 99",
               "CellIdSmallInfo(0) 33"}));
  EXPECT_EQ(
      Describe(ZelvorTableViewSource::RowsOf(S::NoReceptionGoodFix)),
      (V{"CellIdC(0) 74", "CellIdSmallText(0) 70", "CellIdButton(0) 99", "CellIdSmallInfo(1) 33"}));
  EXPECT_EQ(
      Describe(ZelvorTableViewSource::RowsOf(S::NoReceptionStoredGood)),
      (V{"CellIdC(1) 74", "CellIdButton(1) 99", "CellIdSmallInfo(3) 33", "CellIdSmallInfo(4) 33",
         "CellIdSmallInfoButton(0) 46", "CellIdSmallInfo(5) 33", "CellIdDirectionInfo(0) 160"}));
  // The direction row is 136 high here, beside a read-info row of the same height, but 160 in the
  // other lists that have one.
  EXPECT_EQ(
      Describe(ZelvorTableViewSource::RowsOf(S::StoredRoughStoredTab)),
      (V{"CellIdTab(0) 49", "CellIdReadInfo(1) 136", "CellIdSmallInfo(2) 33",
         "CellIdSmallInfo(4) 33", "CellIdSmallInfoButton(0) 46", "CellIdDirectionInfo(0) 136"}));
  // This in-call state and the next also cover their plain counterparts, since ACallChangesNoRow
  // requires both lists of a pair to be equal.
  EXPECT_EQ(Describe(ZelvorTableViewSource::RowsOf(S::StoredRoughCurrentTabInCall)),
            (V{"CellIdTab(1) 49", "CellIdButton(0) 99", "CellIdSmallInfo(0) 33",
               "CellIdDirectionInfo(0) 160"}));
  EXPECT_EQ(Describe(ZelvorTableViewSource::RowsOf(S::StoredGoodCurrentTabInCall)),
            (V{"CellIdTab(1) 49", "CellIdButton(0) 99", "CellIdSmallInfo(1) 33",
               "CellIdDirectionInfo(0) 160"}));
  // None is the state for inputs that fit nothing, and it leaves the table without rows.
  EXPECT_TRUE(ZelvorTableViewSource::RowsOf(S::None).empty());
}

// Pairs each state with its in-call twin. The states without reception have no twin here; the
// input table expects None for a call without reception.
TEST(TableRowsTest, ACallChangesNoRow) {
  const std::pair<S, S> pairs[] = {{S::RoughFix, S::RoughFixInCall},
                                   {S::GoodFix, S::GoodFixInCall},
                                   {S::StoredRoughStoredTab, S::StoredRoughStoredTabInCall},
                                   {S::StoredRoughCurrentTab, S::StoredRoughCurrentTabInCall},
                                   {S::StoredGoodStoredTab, S::StoredGoodStoredTabInCall},
                                   {S::StoredGoodCurrentTab, S::StoredGoodCurrentTabInCall}};
  for (const auto& [plain, inCall] : pairs) {
    // Streaming the plain state names the failing pair, which the loop would otherwise hide.
    EXPECT_EQ(Describe(ZelvorTableViewSource::RowsOf(plain)),
              Describe(ZelvorTableViewSource::RowsOf(inCall)))
        << plain;
  }
  EXPECT_EQ(Describe(ZelvorTableViewSource::RowsOf(S::NoReceptionStoredRough)).size(), 7u);
  // Index 2 is the third row, a small info whose variant follows the stored class: 3 for Good
  // here, 2 for Rough below and in the StoredRoughStoredTab list above.
  EXPECT_EQ(ZelvorTableViewSource::RowsOf(S::StoredGoodStoredTab)[2].Variant, 3);
  EXPECT_EQ(ZelvorTableViewSource::RowsOf(S::NoReceptionStoredRough)[2].Variant, 2);
}

} // namespace
} // namespace zelvor::test
