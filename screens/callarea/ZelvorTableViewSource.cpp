/*
 * Turns one display state into the rows of the information table. RowsOf maps the state to
 * identifiers, variants and heights; the count, height and cell callbacks each build that list
 * again from state_, so they agree as long as the state stays the same between them.
 * CellForRowAtIndexPath dequeues a cell by the row's identifier and hands the variant to that
 * cell's own set-up method, with the hub where the cell needs it. SetState only stores the new
 * state: nothing here tells the table to ask again.
 */
#include "screens/callarea/ZelvorTableViewSource.h"

#include "screens/callarea/ButtonTableCell.h"
#include "screens/callarea/CallAreaTexts.h"
#include "screens/callarea/DirectionInfoTableCell.h"
#include "screens/callarea/DisplayState.h"
#include "screens/callarea/ReadInfoTableCell.h"
#include "screens/callarea/SmallInfoButtonTableCell.h"
#include "screens/callarea/SmallInfoTableCell.h"
#include "screens/callarea/SmallTextTableCell.h"
#include "screens/callarea/TabTableCell.h"
#include "screens/callarea/TopInfoDoubleTableCell.h"
#include "screens/callarea/TopInfoSpinnerTableCell.h"
#include "screens/callarea/TopInfoTableCell.h"

#include <cstring>

namespace zelvor {
namespace {

using T = CallAreaTexts;
using Row = ZelvorTableViewSource::Row;

// The rows with a stored position and reception, stored tab; the third row's variant follows
// the stored accuracy class. Above the call buttons they fill the table's height, no more:
// the sentence and the direction rows end where their labels and images do.
std::vector<Row> StoredTabRows(int storedAccuracyVariant) {
  // The heights add up to 49 + 136 + 33 + 33 + 46 + 136 = 433, which is what LoadView leaves the
  // table on a 568-point screen: 568 - 64 - 71. A taller row here makes the list scroll on such a
  // screen.
  return {{T::CellIdTab, 0, 49},
          {T::CellIdReadInfo, 1, 136},
          {T::CellIdSmallInfo, storedAccuracyVariant, 33},
          {T::CellIdSmallInfo, 4, 33},
          {T::CellIdSmallInfoButton, 0, 46},
          {T::CellIdDirectionInfo, 0, 136}};
}

// These rows add up to 478 points, so on a 568-point screen, with its 433-point table, the last of
// them is reached by scrolling.
std::vector<Row> NoReceptionStoredRows(int storedAccuracyVariant) {
  return {{T::CellIdC, 1, 74},
          {T::CellIdButton, 1, 99},
          {T::CellIdSmallInfo, storedAccuracyVariant, 33},
          {T::CellIdSmallInfo, 4, 33},
          {T::CellIdSmallInfoButton, 0, 46},
          {T::CellIdSmallInfo, 5, 33},
          {T::CellIdDirectionInfo, 0, 160}};
}

// The accuracy variant is 0 for a rough current fix and 1 for a good one; the stored lists use 2
// and 3 for the same row type.
std::vector<Row> CurrentTabRows(int currentAccuracyVariant) {
  return {{T::CellIdTab, 1, 49},
          {T::CellIdButton, 0, 99},
          {T::CellIdSmallInfo, currentAccuracyVariant, 33},
          {T::CellIdDirectionInfo, 0, 160}};
}

bool Is(const std::shared_ptr<platform::UITableViewCell>& cell, const char* identifier) {
  return cell->ReuseIdentifier() == identifier;
}

} // namespace

ZelvorTableViewSource::ZelvorTableViewSource(AppDelegate& hub, DisplayState state)
    : hub_(&hub), state_(state) {}

// An in-call state shares the rows of its counterpart without a call. Variant means something
// different for each identifier: a flag, a cell position, a kind of small info or a tab, as
// CellForRowAtIndexPath reads it.
std::vector<Row> ZelvorTableViewSource::RowsOf(DisplayState state) {
  switch (state) {
  case DisplayState::NoReceptionNoFix:
    return {{T::CellIdB, 0, 55}, {T::CellIdA, 0, 98}};
  case DisplayState::NoReceptionRoughFix:
    return {{T::CellIdC, 0, 74},
            {T::CellIdSmallText, -1, 70},
            {T::CellIdButton, 0, 99},
            {T::CellIdSmallInfo, 0, 33}};
  case DisplayState::RoughFix:
  case DisplayState::RoughFixInCall:
    return {{T::CellIdReadInfo, 0, 160}, {T::CellIdSmallInfo, 0, 33}};
  case DisplayState::NoReceptionGoodFix:
    return {{T::CellIdC, 0, 74},
            {T::CellIdSmallText, 0, 70},
            {T::CellIdButton, 0, 99},
            {T::CellIdSmallInfo, 1, 33}};
  case DisplayState::GoodFix:
  case DisplayState::GoodFixInCall:
    return {{T::CellIdReadInfo, 0, 160}, {T::CellIdSmallInfo, 1, 33}};
  case DisplayState::NoReceptionStoredRough:
    return NoReceptionStoredRows(2);
  case DisplayState::NoReceptionStoredGood:
    return NoReceptionStoredRows(3);
  case DisplayState::StoredRoughStoredTab:
  case DisplayState::StoredRoughStoredTabInCall:
    return StoredTabRows(2);
  case DisplayState::StoredGoodStoredTab:
  case DisplayState::StoredGoodStoredTabInCall:
    return StoredTabRows(3);
  case DisplayState::StoredRoughCurrentTab:
  case DisplayState::StoredRoughCurrentTabInCall:
    return CurrentTabRows(0);
  case DisplayState::StoredGoodCurrentTab:
  case DisplayState::StoredGoodCurrentTabInCall:
    return CurrentTabRows(1);
  // A state without a case gives an empty table: the count is 0 and no cell is made.
  default:
    return {};
  }
}

int ZelvorTableViewSource::NumberOfSectionsInTableView(platform::UITableView&) { return 1; }

int ZelvorTableViewSource::NumberOfRowsInSection(platform::UITableView&, int) {
  return static_cast<int>(RowsOf(state_).size());
}

double ZelvorTableViewSource::HeightForRowAtIndexPath(platform::UITableView&,
                                                      platform::NSIndexPath indexPath) {
  const auto rows = RowsOf(state_);
  const auto row = static_cast<std::size_t>(indexPath.Row);
  // The sign is tested on the original index, because a negative row turns into a huge value in
  // the cast. A row outside the list has height 0.
  return indexPath.Row >= 0 && row < rows.size() ? rows[row].Height : 0.0;
}

double ZelvorTableViewSource::HeightForHeaderInSection(platform::UITableView&, int) { return 0.0; }

void ZelvorTableViewSource::DidSelectRowAtIndexPath(platform::UITableView&, platform::NSIndexPath) {
}

std::shared_ptr<platform::UITableViewCell>
ZelvorTableViewSource::CellForRowAtIndexPath(platform::UITableView& tableView,
                                             platform::NSIndexPath indexPath) {
  const auto rows = RowsOf(state_);
  const auto index = static_cast<std::size_t>(indexPath.Row);
  // The hub is checked before any cell is set up, since several of the cells below take it by
  // reference.
  if (indexPath.Row < 0 || index >= rows.size() || hub_ == nullptr) {
    return nullptr;
  }
  const Row& row = rows[index];
  auto cell = tableView.DequeueReusableCell(row.ReuseIdentifier);
  if (!cell) {
    return nullptr;
  }
  // Anything but 0 counts as true, even -1. The row with -1 is a small text row, which takes the
  // variant as a cell position and not this flag.
  const bool flag = row.Variant != 0;
  // The static casts are unchecked: they hold only while LoadView registers the same cell class
  // under each identifier. Change a class there and its branch here together.
  if (Is(cell, T::CellIdA)) {
    std::static_pointer_cast<TopInfoTableCell>(cell)->Setup(flag);
  } else if (Is(cell, T::CellIdB)) {
    std::static_pointer_cast<TopInfoSpinnerTableCell>(cell)->Setup(flag);
  } else if (Is(cell, T::CellIdC)) {
    std::static_pointer_cast<TopInfoDoubleTableCell>(cell)->Setup(
        static_cast<CellPosition>(row.Variant));
  } else if (Is(cell, T::CellIdSmallText)) {
    std::static_pointer_cast<SmallTextTableCell>(cell)->Setup(
        *hub_, static_cast<CellPosition>(row.Variant));
  } else if (Is(cell, T::CellIdSmallInfo)) {
    std::static_pointer_cast<SmallInfoTableCell>(cell)->SetType(
        *hub_, static_cast<SmallInfoKind>(row.Variant));
  } else if (Is(cell, T::CellIdSmallInfoButton)) {
    std::static_pointer_cast<SmallInfoButtonTableCell>(cell)->Setup(flag);
  } else if (Is(cell, T::CellIdButton)) {
    std::static_pointer_cast<ButtonTableCell>(cell)->Setup(flag);
  } else if (Is(cell, T::CellIdReadInfo)) {
    std::static_pointer_cast<ReadInfoTableCell>(cell)->Setup(
        *hub_, static_cast<CellPosition>(row.Variant));
  } else if (Is(cell, T::CellIdTab)) {
    // The tab cell takes the number itself: 0 in the stored-tab list, 1 in the current-tab list.
    std::static_pointer_cast<TabTableCell>(cell)->Setup(row.Variant);
  } else if (Is(cell, T::CellIdDirectionInfo)) {
    std::static_pointer_cast<DirectionInfoTableCell>(cell)->Setup(*hub_, flag);
  }
  return cell;
}

} // namespace zelvor
