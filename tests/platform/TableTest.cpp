/*
 * Checks when a table loads its rows, how it places and reuses cells, and what happens once its
 * data source is gone. Rows supplies texts and heights and records selections, while LabelCell
 * counts how often it was reused. The fixture joins them but loads nothing, so a test fills the
 * texts first and then triggers a load, by adding the table to a window or by calling ReloadData.
 */
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/PhoneFixture.h"

#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using namespace platform;

class LabelCell : public UITableViewCell {
public:
  explicit LabelCell(std::string identifier) : UITableViewCell(std::move(identifier)) {
    label = std::make_shared<UILabel>();
    label->SetAccessibilityIdentifier("cellLabel");
    AddSubview(label);
  }
  // Counts reuse, which tells a pooled cell from a new one, whose count is 0.
  void PrepareForReuse() override { ++reuses; }
  std::shared_ptr<UILabel> label;
  int reuses = 0;
};

// Rows of texts; a touch records the row.
class Rows : public UITableViewDataSource, public UITableViewDelegate {
public:
  std::vector<std::string> texts;
  std::vector<int> selected;
  int NumberOfRowsInSection(UITableView&, int) override { return static_cast<int>(texts.size()); }
  std::shared_ptr<UITableViewCell> CellForRowAtIndexPath(UITableView& table,
                                                         NSIndexPath path) override {
    // The cast relies on the fixture having registered a LabelCell prototype under "Text"; with
    // another cell type it would give null.
    auto cell = std::dynamic_pointer_cast<LabelCell>(table.DequeueReusableCell("Text"));
    cell->label->SetText(texts[static_cast<std::size_t>(path.Row)]);
    return cell;
  }
  double HeightForRowAtIndexPath(UITableView&, NSIndexPath path) override {
    // Unequal heights make offsets telling: three rows start at 0, 60 and 90, which a single fixed
    // height could not give.
    return path.Row == 0 ? 60.0 : 30.0;
  }
  void DidSelectRowAtIndexPath(UITableView&, NSIndexPath path) override {
    selected.push_back(path.Row);
  }
};

class TableTest : public PhoneFixture {
protected:
  void SetUp() override {
    PhoneFixture::SetUp();
    table = std::make_shared<UITableView>(CGRect::Make(0, 0, 320, 400));
    table->RegisterCellPrototype(
        "Text", [](const std::string& id) { return std::make_shared<LabelCell>(id); });
    rows = std::make_shared<Rows>();
    table->SetDataSource(rows);
    table->SetDelegate(rows);
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& cell : table->VisibleCells()) {
      texts.push_back(std::static_pointer_cast<LabelCell>(cell)->label->Text());
    }
    return texts;
  }
  std::shared_ptr<UITableView> table;
  // The fixture's pointer keeps the source alive, because the table does not.
  std::shared_ptr<Rows> rows;
};

TEST_F(TableTest, LoadsWhenItEntersAWindowAndReusesCellsOnReload) {
  rows->texts = {"reception", "accuracy", "stored"};
  // Having a source is not enough: nothing loads until the table enters a window.
  EXPECT_TRUE(table->VisibleCells().empty());
  auto window = std::make_shared<UIWindow>();
  window->AddSubview(table);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"reception", "accuracy", "stored"}));
  EXPECT_EQ(table->CellForRowAtIndexPath({0, 1})->Frame().Origin.Y, 60.0);
  EXPECT_EQ(table->CellForRowAtIndexPath({0, 2})->Frame().Origin.Y, 90.0);

  const auto first = table->CellForRowAtIndexPath({0, 0});
  rows->texts = {"call"};
  table->ReloadData();
  EXPECT_EQ(Texts(), std::vector<std::string>{"call"});
  // One of the old cells came back from the pool; the others wait there, off the table.
  EXPECT_EQ(table->VisibleCells().size(), 1u);
  EXPECT_EQ(std::static_pointer_cast<LabelCell>(table->VisibleCells()[0])->reuses, 1);
  EXPECT_EQ(table->Subviews().size(), 1u);
  EXPECT_EQ(table->DequeueReusableCell("Unknown"), nullptr);
  // One load on entering the window and one from the explicit call.
  EXPECT_EQ(table->ReloadCount(), 2);
  (void)first;
}

TEST_F(TableTest, ATableWithoutItsSourceShowsNothingAndSelectionReachesTheDelegate) {
  rows->texts = {"a", "b"};
  table->ReloadData();
  table->SelectRow({0, 1});
  EXPECT_EQ(rows->selected, std::vector<int>{1});
  // The fixture held the last strong reference, so this destroys the source, and the reload below
  // must cope with finding none.
  rows.reset(); // the owner let go of the source: the table holds it weakly
  table->ReloadData();
  EXPECT_TRUE(table->VisibleCells().empty());
  EXPECT_EQ(table->NumberOfSections(), 0);
}

} // namespace
} // namespace zelvor::test
