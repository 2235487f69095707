/*
 * Follows one table's selection through selecting, deselecting and reloading. The data source and
 * delegate are one object, which notes the selection it sees during the callback, so the test can
 * compare the state inside the callback with the state left afterwards.
 */
#include "platform/ui/UITableView.h"
#include "tests/support/PhoneFixture.h"

#include <optional>

namespace zelvor::test {
namespace {

using namespace platform;

// Two rows; the delegate deselects the second row as soon as it is selected.
class TwoRows : public UITableViewDataSource, public UITableViewDelegate {
public:
  int NumberOfRowsInSection(UITableView&, int) override { return 2; }
  std::shared_ptr<UITableViewCell> CellForRowAtIndexPath(UITableView& table, NSIndexPath) override {
    return table.DequeueReusableCell("Row");
  }
  void DidSelectRowAtIndexPath(UITableView& table, NSIndexPath path) override {
    // Read before any deselection, so it shows that the table records the new selection before it
    // calls the delegate.
    seenSelected = table.IndexPathForSelectedRow();
    if (path.Row == 1) {
      table.DeselectRow(path, false);
    }
  }
  std::optional<NSIndexPath> seenSelected;
};

class TableSelectionTest : public PhoneFixture {};

TEST_F(TableSelectionTest, ASelectedRowStaysSelectedUntilDeselectedOrReloaded) {
  auto table = std::make_shared<UITableView>(CGRect::Make(0, 0, 320, 400));
  table->RegisterCellPrototype(
      "Row", [](const std::string& id) { return std::make_shared<UITableViewCell>(id); });
  auto rows = std::make_shared<TwoRows>();
  table->SetDataSource(rows);
  table->SetDelegate(rows);
  table->ReloadData();
  EXPECT_FALSE(table->IndexPathForSelectedRow());

  table->SelectRow({0, 0});
  EXPECT_EQ(rows->seenSelected, (NSIndexPath{0, 0}));
  EXPECT_EQ(table->IndexPathForSelectedRow(), (NSIndexPath{0, 0}));
  // Deselecting another row leaves the selection.
  table->DeselectRow({0, 1}, false);
  EXPECT_EQ(table->IndexPathForSelectedRow(), (NSIndexPath{0, 0}));

  table->SelectRow({0, 1});
  // The callback saw row 1 selected, yet nothing is selected afterwards: the table must not
  // restore a selection that its delegate cleared.
  EXPECT_EQ(rows->seenSelected, (NSIndexPath{0, 1}));
  EXPECT_FALSE(table->IndexPathForSelectedRow());

  // Row 0 stays selected after the callback, so the empty result below is due to the reload.
  table->SelectRow({0, 0});
  table->ReloadData();
  EXPECT_FALSE(table->IndexPathForSelectedRow());
}

} // namespace
} // namespace zelvor::test
