/*
 * Builds a cell for each row in one pass and keeps the cells in a map by index path, which the
 * lookups then read. ReloadData moves the old cells to a pool by reuse identifier, then asks the
 * data source for counts and cells; the source can call DequeueReusableCell to take from that pool
 * before a prototype makes a new cell. Row counts stay as of the last load until the next one.
 */
#include "platform/ui/UITableView.h"

#include "platform/base/MainThread.h"

#include <algorithm>

namespace platform {

UITableViewCell::UITableViewCell(std::string reuseIdentifier)
    : reuseIdentifier_(std::move(reuseIdentifier)) {
  SetAccessibilityIdentifier(reuseIdentifier_);
}

void UITableView::SetDataSource(const std::shared_ptr<UITableViewDataSource>& dataSource) {
  RequireMainThread("UITableView");
  dataSource_ = dataSource;
}

void UITableView::SetDelegate(const std::shared_ptr<UITableViewDelegate>& delegate) {
  RequireMainThread("UITableView");
  delegate_ = delegate;
}

void UITableView::RegisterCellPrototype(const std::string& reuseIdentifier, CellFactory factory) {
  prototypes_[reuseIdentifier] = std::move(factory);
}

std::shared_ptr<UITableViewCell> UITableView::DequeueReusableCell(const std::string& identifier) {
  RequireMainThread("UITableView");
  auto& pooled = pool_[identifier];
  if (!pooled.empty()) {
    auto cell = pooled.back();
    pooled.pop_back();
    // Only cells from the pool are prepared; a new one comes straight from its prototype.
    cell->PrepareForReuse();
    return cell;
  }
  const auto prototype = prototypes_.find(identifier);
  return prototype == prototypes_.end() ? nullptr : prototype->second(identifier);
}

void UITableView::ReloadData() {
  RequireMainThread("UITableView");
  // Set even when there is no data source, so entering a window later does not load again; a
  // source set after that needs its own ReloadData.
  loaded_ = true;
  ++reloads_;
  selected_.reset();
  // The old rows' cells leave the table and wait for reuse.
  auto old = std::move(cells_);
  cells_.clear();
  for (auto& [path, cell] : old) {
    cell->RemoveFromSuperview();
    // Filed under the cell's own identifier, which is the one a later dequeue must ask for.
    pool_[cell->ReuseIdentifier()].push_back(cell);
  }
  rowsPerSection_.clear();
  const auto source = DataSource();
  if (!source) {
    return;
  }
  const auto delegate = Delegate();
  const int sections = std::max(source->NumberOfSectionsInTableView(*this), 0);
  // The running top edge of the next row. A header of 30 and two rows of 44 put the rows at 30 and
  // 74 and make the content 118 high.
  double y = 0.0;
  for (int section = 0; section < sections; ++section) {
    const int rows = std::max(source->NumberOfRowsInSection(*this, section), 0);
    rowsPerSection_.push_back(rows);
    y += delegate ? delegate->HeightForHeaderInSection(*this, section) : 0.0;
    for (int row = 0; row < rows; ++row) {
      const NSIndexPath path{section, row};
      auto cell = source->CellForRowAtIndexPath(*this, path);
      if (!cell) {
        // A row without a cell takes no height, though it still counts in NumberOfRowsInSection.
        continue;
      }
      // A cell handed out twice in one load stays with its last row.
      for (auto it = cells_.begin(); it != cells_.end(); ++it) {
        if (it->second == cell) {
          cells_.erase(it);
          break;
        }
      }
      // A data source may return a cell it kept itself rather than dequeued. Left in the pool,
      // that cell could be handed out for another row while it is shown.
      for (auto& [identifier, pooled] : pool_) {
        pooled.erase(std::remove(pooled.begin(), pooled.end(), cell), pooled.end());
      }
      const double height = delegate ? delegate->HeightForRowAtIndexPath(*this, path) : 44.0;
      cell->SetFrame(CGRect::Make(0.0, y, Frame().Width(), height));
      y += height;
      AddSubview(cell);
      cells_[path] = cell;
    }
  }
  SetContentSize({Frame().Width(), y});
}

void UITableView::DidMoveToWindow() {
  // Only the first entry into a window loads; moving to another window or back keeps the rows.
  if (Window() && !loaded_) {
    ReloadData();
  }
}

int UITableView::NumberOfRowsInSection(int section) const {
  return section >= 0 && section < NumberOfSections() ? rowsPerSection_[section] : 0;
}

std::shared_ptr<UITableViewCell> UITableView::CellForRowAtIndexPath(NSIndexPath indexPath) const {
  const auto it = cells_.find(indexPath);
  return it == cells_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::VisibleCells() const {
  std::vector<std::shared_ptr<UITableViewCell>> cells;
  for (const auto& [path, cell] : cells_) {
    cells.push_back(cell);
  }
  return cells;
}

// Compares by identity, so a pooled cell or one of another table gives none.
std::optional<NSIndexPath> UITableView::IndexPathForCell(const UITableViewCell& cell) const {
  for (const auto& [path, shown] : cells_) {
    if (shown.get() == &cell) {
      return path;
    }
  }
  return std::nullopt;
}

void UITableView::SelectRow(NSIndexPath indexPath) {
  RequireMainThread("UITableView");
  selected_ = indexPath;
  if (auto delegate = Delegate()) {
    delegate->DidSelectRowAtIndexPath(*this, indexPath);
  }
}

void UITableView::DeselectRow(NSIndexPath indexPath, bool /*animated*/) {
  RequireMainThread("UITableView");
  // Deselecting a row other than the selected one leaves the selection alone.
  if (selected_ == indexPath) {
    selected_.reset();
  }
}

} // namespace platform
