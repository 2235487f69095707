#pragma once

#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class UITableView;

struct NSIndexPath {
  int Section = 0;
  int Row = 0;
  static NSIndexPath ForRow(int row, int section) { return {section, row}; }
  friend bool operator==(const NSIndexPath&, const NSIndexPath&) = default;
  friend auto operator<=>(const NSIndexPath&, const NSIndexPath&) = default;
};

// One row's view. Cells are made by the table from the prototypes the interface description
// registers, and reused: a cell that leaves the table waits in a pool for the next dequeue.
class UITableViewCell : public UIView {
public:
  ViewKind Kind() const override { return ViewKind::Row; }
  explicit UITableViewCell(std::string reuseIdentifier = {});

  const std::string& ReuseIdentifier() const { return reuseIdentifier_; }
  // Called before a pooled cell is handed out again.
  virtual void PrepareForReuse() {}

private:
  std::string reuseIdentifier_;
};

// What fills a table: sections, rows and the cell of each row.
class UITableViewDataSource {
public:
  virtual ~UITableViewDataSource() = default;
  virtual int NumberOfSectionsInTableView(UITableView& /*tableView*/) { return 1; }
  virtual int NumberOfRowsInSection(UITableView& tableView, int section) = 0;
  virtual std::shared_ptr<UITableViewCell> CellForRowAtIndexPath(UITableView& tableView,
                                                                 NSIndexPath indexPath) = 0;
};

// How the rows look and what a touch on a row does.
class UITableViewDelegate {
public:
  virtual ~UITableViewDelegate() = default;
  virtual double HeightForRowAtIndexPath(UITableView& /*tableView*/, NSIndexPath /*indexPath*/) {
    return 44.0;
  }
  virtual double HeightForHeaderInSection(UITableView& /*tableView*/, int /*section*/) {
    return 0.0;
  }
  virtual void DidSelectRowAtIndexPath(UITableView& /*tableView*/, NSIndexPath /*indexPath*/) {}
};

// A list of rows in sections. The table holds its data source and delegate weakly (their
// owner keeps them). It loads its rows when it first enters a window and on ReloadData; every
// row has a cell, laid out one below the other; like any scroll view it clips its rows to its
// frame, and its content is as tall as its rows.
class UITableView : public UIScrollView {
public:
  ViewKind Kind() const override { return ViewKind::Table; }
  using CellFactory = std::function<std::shared_ptr<UITableViewCell>(const std::string&)>;
  using UIScrollView::UIScrollView;

  void SetDataSource(const std::shared_ptr<UITableViewDataSource>& dataSource);
  void SetDelegate(const std::shared_ptr<UITableViewDelegate>& delegate);
  std::shared_ptr<UITableViewDataSource> DataSource() const { return dataSource_.lock(); }
  std::shared_ptr<UITableViewDelegate> Delegate() const { return delegate_.lock(); }

  std::optional<UIColor> SeparatorColor() const { return separatorColor_; }
  void SetSeparatorColor(std::optional<UIColor> color) { separatorColor_ = color; }

  // The interface description's prototype cells, by reuse identifier.
  void RegisterCellPrototype(const std::string& reuseIdentifier, CellFactory factory);
  // A pooled cell of the identifier, or a new one from its prototype; none when there is no
  // such prototype.
  std::shared_ptr<UITableViewCell> DequeueReusableCell(const std::string& reuseIdentifier);

  // Asks the data source again for every row; the cells of the old rows go back to the pool.
  void ReloadData();
  int NumberOfSections() const { return static_cast<int>(rowsPerSection_.size()); }
  int NumberOfRowsInSection(int section) const;
  // The cell shown for the row, or none.
  std::shared_ptr<UITableViewCell> CellForRowAtIndexPath(NSIndexPath indexPath) const;
  std::vector<std::shared_ptr<UITableViewCell>> VisibleCells() const;
  std::optional<NSIndexPath> IndexPathForCell(const UITableViewCell& cell) const;
  // The user touched the row: it becomes the selected row, then the delegate's selection runs.
  void SelectRow(NSIndexPath indexPath);
  // The selected row, when any; a reload clears the selection.
  std::optional<NSIndexPath> IndexPathForSelectedRow() const { return selected_; }
  void DeselectRow(NSIndexPath indexPath, bool animated);
  int ReloadCount() const { return reloads_; }

protected:
  void DidMoveToWindow() override;

private:
  std::weak_ptr<UITableViewDataSource> dataSource_;
  std::weak_ptr<UITableViewDelegate> delegate_;
  std::optional<UIColor> separatorColor_;
  std::map<std::string, CellFactory> prototypes_;
  std::map<std::string, std::vector<std::shared_ptr<UITableViewCell>>> pool_;
  std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> cells_;
  std::vector<int> rowsPerSection_;
  std::optional<NSIndexPath> selected_;
  bool loaded_ = false;
  int reloads_ = 0;
};

} // namespace platform
