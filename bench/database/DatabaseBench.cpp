// Measures the database layer against the plain C interface and against a peer C++ library
// doing the same work on the same data, in a temporary file and in memory. The three are alive
// together and paired in every repetition (bench/PairedRuns.h); the figure of each kind of work
// is the median of the per-repetition ratios of the layer's processor time to each other's. A
// second copy of the plain interface runs beside them as a control: its band is printed beside
// every judged line. A missed goal fails the program, naming the line.
// After every opening each contender's result (the rows it returned, or the table's rows after
// a change) is compared with the others' field by field; a difference fails the program.
#include "bench/PairedRuns.h"
#include "bench/database/Results.h"
#include "database/DbConnection.h"
#include "files/TempFolder.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

using namespace zelvor::db;

constexpr int MiddleCount = 10'000;
constexpr int PointCount = 1'000;
constexpr int QueryCategory = 3;
constexpr double QueryMinScore = 50.0;
constexpr int QueryLimit = 100;
// Goals, by the median of the paired ratios. Over four runs on a machine busy with other builds
// the medians were 1.00 to 1.11 of the plain interface (reading every row the highest: it maps
// each row into a record, which the plain loop does not) and 0.87 to 1.08 of the peer library,
// with 3 to 6 points between builds of the same code: the goals give that spread as room. A
// layer that reads every row twice measures 1.45 to 1.61 and fails.
constexpr double RawGoal = 1.15;
constexpr double PeerGoal = 1.10;
// The decimals the goals are judged at.
constexpr int GoalDecimals = 2;
// The repetitions are spread over this many openings of the contenders.
constexpr int Openings = 7;
static_assert(Repetitions % Openings == 0);

constexpr const char* CreateSql =
    "create table if not exists \"BenchItem\" (\"Id\" integer primary key autoincrement not null, "
    "\"Name\" varchar(140), \"Category\" integer, \"Score\" float)";
constexpr const char* IndexSql =
    "create index if not exists \"BenchItem_Category\" on \"BenchItem\" (\"Category\")";
constexpr const char* InsertSql =
    "insert into \"BenchItem\" (\"Name\",\"Category\",\"Score\") values (?,?,?)";
constexpr const char* SelectAllSql = "select * from \"BenchItem\"";
constexpr const char* QuerySql = "select * from \"BenchItem\" where ((\"Category\" = ?) and "
                                 "(\"Score\" > ?)) order by \"Score\" desc limit 100";
constexpr const char* SelectByKeySql = "select * from \"BenchItem\" where \"Id\" = ?";
constexpr const char* UpdateSql =
    "update \"BenchItem\" set \"Name\" = ?,\"Category\" = ?,\"Score\" = ? where \"Id\" = ?";
constexpr const char* DeleteSql = "delete from \"BenchItem\" where \"Id\" = ?";
// Empties the table and restarts its keys, so that every contender's inserts get the same keys.
constexpr const char* EmptySql = "delete from \"BenchItem\"; delete from sqlite_sequence";

void DescribeRecord(RecordBuilder<BenchItem>& r) {
  r.Column("Id", &BenchItem::Id, Key, AutoIncrement)
      .Column("Name", &BenchItem::Name)
      .Column("Category", &BenchItem::Category, Indexed)
      .Column("Score", &BenchItem::Score);
}

std::vector<BenchItem> Items(int count) {
  std::vector<BenchItem> made;
  made.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    made.push_back(BenchItem{0, fmt::format("item number {}", i), i % 10, (i * 37) % 1000 / 10.0});
  }
  return made;
}

// The keys of the point operations, spread over a table of `rows` rows, each once.
std::vector<std::int32_t> PointKeys(int rows) {
  std::vector<std::int32_t> made;
  for (int i = 0; i < PointCount; ++i) {
    made.push_back(static_cast<std::int32_t>(1 + (static_cast<std::int64_t>(i) * 7919) % rows));
  }
  return made;
}

// The stored records of the point keys, changed as an update would change them.
std::vector<BenchItem> ChangedPointItems(int rows) {
  const std::vector<BenchItem> all = Items(rows);
  std::vector<BenchItem> items;
  for (std::int32_t key : PointKeys(rows)) {
    BenchItem item = all[static_cast<std::size_t>(key - 1)];
    item.Id = key;
    item.Score += 1;
    item.Name += " changed";
    items.push_back(std::move(item));
  }
  return items;
}

// The contenders' files, removed when the program ends.
const std::filesystem::path& Folder() {
  static const zelvor::files::TempFolder folder("bench");
  return folder.Path();
}

void Check(int result, sqlite3* handle) {
  if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
    throw std::runtime_error(sqlite3_errmsg(handle));
  }
}

void Exec(sqlite3* handle, const char* sql) {
  Check(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), handle);
}

void CreateTable(sqlite3* handle) {
  Exec(handle, CreateSql);
  Exec(handle, IndexSql);
}

// The insert's values (and the update's first three) as a hand-written program binds them:
// texts without a copy.
void BindInsert(sqlite3_stmt* statement, const BenchItem& item) {
  sqlite3_bind_text(statement, 1, item.Name.c_str(), static_cast<int>(item.Name.size()),
                    SQLITE_STATIC);
  sqlite3_bind_int(statement, 2, item.Category);
  sqlite3_bind_double(statement, 3, item.Score);
}

// The rows, written with the plain C interface: the same rows for every contender.
void Fill(sqlite3* handle, int rows) {
  CreateTable(handle);
  Exec(handle, EmptySql);
  Exec(handle, "begin");
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(handle, InsertSql, -1, &statement, nullptr), handle);
  for (const BenchItem& item : Items(rows)) {
    BindInsert(statement, item);
    Check(sqlite3_step(statement), handle);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  Exec(handle, "commit");
}

enum class Storage { File, Memory };

const char* StorageName(Storage storage) { return storage == Storage::File ? "file" : "memory"; }

// What each contender does for one workload; the harness times only these calls.
struct Contender {
  virtual ~Contender() = default;
  virtual sqlite3* Handle() = 0;
  virtual void InsertAll(std::vector<BenchItem>& items) = 0;
  virtual std::vector<BenchItem> ReadAll() = 0;
  virtual std::vector<BenchItem> Query() = 0;
  virtual std::vector<BenchItem> GetByKeys(const std::vector<std::int32_t>& keys) = 0;
  virtual void Update(const std::vector<BenchItem>& items) = 0;
  virtual void Delete(const std::vector<BenchItem>& items) = 0;
};

// Reads one row of the table in column order.
BenchItem RawRow(sqlite3_stmt* statement) {
  BenchItem item;
  item.Id = sqlite3_column_int(statement, 0);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
  item.Name.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
  item.Category = sqlite3_column_int(statement, 2);
  item.Score = sqlite3_column_double(statement, 3);
  return item;
}

// The plain C interface, with every statement prepared once and reused.
class Raw : public Contender {
public:
  explicit Raw(const std::string& path) {
    Check(sqlite3_open(path.c_str(), &handle_), handle_);
    CreateTable(handle_);
    insert_ = Prepare(InsertSql);
    selectAll_ = Prepare(SelectAllSql);
    query_ = Prepare(QuerySql);
    byKey_ = Prepare(SelectByKeySql);
    update_ = Prepare(UpdateSql);
    delete_ = Prepare(DeleteSql);
  }
  ~Raw() override {
    for (sqlite3_stmt* s : {insert_, selectAll_, query_, byKey_, update_, delete_}) {
      sqlite3_finalize(s);
    }
    sqlite3_close_v2(handle_);
  }
  sqlite3* Handle() override { return handle_; }

  void InsertAll(std::vector<BenchItem>& items) override {
    Exec(handle_, "begin");
    for (BenchItem& item : items) {
      BindInsert(insert_, item);
      Check(sqlite3_step(insert_), handle_);
      sqlite3_reset(insert_);
      item.Id = static_cast<std::int32_t>(sqlite3_last_insert_rowid(handle_));
    }
    Exec(handle_, "commit");
  }
  std::vector<BenchItem> ReadAll() override { return ReadRows(selectAll_); }
  std::vector<BenchItem> Query() override {
    sqlite3_bind_int(query_, 1, QueryCategory);
    sqlite3_bind_double(query_, 2, QueryMinScore);
    return ReadRows(query_);
  }
  std::vector<BenchItem> GetByKeys(const std::vector<std::int32_t>& keys) override {
    std::vector<BenchItem> items;
    items.reserve(keys.size());
    for (std::int32_t key : keys) {
      sqlite3_bind_int(byKey_, 1, key);
      if (sqlite3_step(byKey_) == SQLITE_ROW) {
        items.push_back(RawRow(byKey_));
      }
      sqlite3_reset(byKey_);
    }
    return items;
  }
  void Update(const std::vector<BenchItem>& items) override {
    for (const BenchItem& item : items) {
      BindInsert(update_, item); // the same three columns first, then the key
      sqlite3_bind_int(update_, 4, item.Id);
      Check(sqlite3_step(update_), handle_);
      sqlite3_reset(update_);
    }
  }
  void Delete(const std::vector<BenchItem>& items) override {
    for (const BenchItem& item : items) {
      sqlite3_bind_int(delete_, 1, item.Id);
      Check(sqlite3_step(delete_), handle_);
      sqlite3_reset(delete_);
    }
  }

private:
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(handle_, sql, -1, &statement, nullptr), handle_);
    return statement;
  }
  std::vector<BenchItem> ReadRows(sqlite3_stmt* statement) {
    std::vector<BenchItem> items;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      items.push_back(RawRow(statement));
    }
    sqlite3_reset(statement);
    return items;
  }

  sqlite3* handle_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  sqlite3_stmt* query_ = nullptr;
  sqlite3_stmt* byKey_ = nullptr;
  sqlite3_stmt* update_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
};

// This layer, used as its callers use it.
class Layer : public Contender {
public:
  explicit Layer(const std::string& path) : connection_(path) {
    connection_.EnsureTable<BenchItem>();
  }
  sqlite3* Handle() override { return connection_.Handle(); }

  void InsertAll(std::vector<BenchItem>& items) override { connection_.InsertRecords(items); }
  std::vector<BenchItem> ReadAll() override {
    return connection_.QueryTable<BenchItem>().ToVector();
  }
  std::vector<BenchItem> Query() override {
    return connection_.QueryTable<BenchItem>()
        .Filter(category_ == QueryCategory && score_ > QueryMinScore)
        .SortDescending(score_)
        .Limit(QueryLimit)
        .ToVector();
  }
  std::vector<BenchItem> GetByKeys(const std::vector<std::int32_t>& keys) override {
    std::vector<BenchItem> items;
    items.reserve(keys.size());
    for (std::int32_t key : keys) {
      if (auto item = connection_.LoadByKey<BenchItem>(Value(key))) {
        items.push_back(std::move(*item));
      }
    }
    return items;
  }
  void Update(const std::vector<BenchItem>& items) override {
    for (const BenchItem& item : items) {
      connection_.UpdateRecord(item);
    }
  }
  void Delete(const std::vector<BenchItem>& items) override {
    for (const BenchItem& item : items) {
      connection_.DeleteRecord(item);
    }
  }

private:
  DbConnection connection_;
  Expr<std::int32_t> category_ = Col<BenchItem>(&BenchItem::Category);
  Expr<double> score_ = Col<BenchItem>(&BenchItem::Score);
};

// The peer library, used as its documentation shows, with statements kept and reused.
class Peer : public Contender {
public:
  explicit Peer(const std::string& path)
      : db_(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE), insert_(Prepared(InsertSql)),
        selectAll_(Prepared(SelectAllSql)), query_(Prepared(QuerySql)),
        byKey_(Prepared(SelectByKeySql)), update_(Prepared(UpdateSql)),
        delete_(Prepared(DeleteSql)) {}
  sqlite3* Handle() override { return db_.getHandle(); }

  void InsertAll(std::vector<BenchItem>& items) override {
    SQLite::Transaction transaction(db_);
    for (BenchItem& item : items) {
      insert_.bind(1, item.Name);
      insert_.bind(2, item.Category);
      insert_.bind(3, item.Score);
      insert_.exec();
      insert_.reset();
      item.Id = static_cast<std::int32_t>(db_.getLastInsertRowid());
    }
    transaction.commit();
  }
  std::vector<BenchItem> ReadAll() override { return ReadRows(selectAll_); }
  std::vector<BenchItem> Query() override {
    query_.bind(1, QueryCategory);
    query_.bind(2, QueryMinScore);
    return ReadRows(query_);
  }
  std::vector<BenchItem> GetByKeys(const std::vector<std::int32_t>& keys) override {
    std::vector<BenchItem> items;
    items.reserve(keys.size());
    for (std::int32_t key : keys) {
      byKey_.bind(1, key);
      if (byKey_.executeStep()) {
        items.push_back(Row(byKey_));
      }
      byKey_.reset();
    }
    return items;
  }
  void Update(const std::vector<BenchItem>& items) override {
    for (const BenchItem& item : items) {
      update_.bind(1, item.Name);
      update_.bind(2, item.Category);
      update_.bind(3, item.Score);
      update_.bind(4, item.Id);
      update_.exec();
      update_.reset();
    }
  }
  void Delete(const std::vector<BenchItem>& items) override {
    for (const BenchItem& item : items) {
      delete_.bind(1, item.Id);
      delete_.exec();
      delete_.reset();
    }
  }

private:
  SQLite::Statement Prepared(const char* sql) {
    CreateTable(db_.getHandle());
    return SQLite::Statement(db_, sql);
  }
  static BenchItem Row(SQLite::Statement& statement) {
    BenchItem item;
    item.Id = statement.getColumn(0).getInt();
    item.Name = statement.getColumn(1).getString();
    item.Category = statement.getColumn(2).getInt();
    item.Score = statement.getColumn(3).getDouble();
    return item;
  }
  static std::vector<BenchItem> ReadRows(SQLite::Statement& statement) {
    std::vector<BenchItem> items;
    while (statement.executeStep()) {
      items.push_back(Row(statement));
    }
    statement.reset();
    return items;
  }

  SQLite::Database db_;
  SQLite::Statement insert_;
  SQLite::Statement selectAll_;
  SQLite::Statement query_;
  SQLite::Statement byKey_;
  SQLite::Statement update_;
  SQLite::Statement delete_;
};

// The last is the control: the first again.
const std::vector<std::string> ContenderNames = {"raw", "layer", "SQLiteCpp", "raw again"};

// The contenders of one opening, each over a database of its own (its own file, or its own
// memory) with `rows` rows, in ContenderNames' order. They open in a shuffled order, each after a
// spacer of a random size, so that every opening places their data anew.
struct Opened {
  std::vector<std::unique_ptr<Contender>> all;
  std::vector<std::vector<char>> spacers;
};

std::shared_ptr<Opened> OpenAll(Storage storage, int rows, std::mt19937& random) {
  auto opened = std::make_shared<Opened>();
  opened->all.resize(ContenderNames.size());
  std::vector<std::size_t> order(opened->all.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::shuffle(order.begin(), order.end(), random);
  for (std::size_t i : order) {
    opened->spacers.emplace_back(std::uniform_int_distribution<std::size_t>(1, 64 * 1024)(random));
    const std::string name = ContenderNames[i];
    std::string path = ":memory:";
    if (storage == Storage::File) {
      const auto file = Folder() / fmt::format("{}.db", name);
      std::filesystem::remove(file);
      path = file.string();
    }
    std::unique_ptr<Contender>& contender = opened->all[i];
    if (name == "raw" || name == "raw again") {
      contender = std::make_unique<Raw>(path);
    } else if (name == "layer") {
      contender = std::make_unique<Layer>(path);
    } else {
      contender = std::make_unique<Peer>(path);
    }
    Fill(contender->Handle(), rows);
  }
  return opened;
}

// The rows of the contender's table, read untimed after a change.
Rows TableRows(sqlite3* handle) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(handle, "select * from \"BenchItem\" order by \"Id\"", -1, &statement,
                           nullptr),
        handle);
  Rows rows;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    rows.push_back(RawRow(statement));
  }
  sqlite3_finalize(statement);
  return rows;
}

// One kind of work set up on one contender: `run` runs one unit and returns its processor
// seconds; `result` runs one more, untimed, and returns what came of it to be compared.
struct Unit {
  TimedRun run;
  std::function<Rows()> result;
};
using Work = std::function<Unit(Contender&)>;

// Work that reads and returns rows.
template <class F> Unit Reading(F read) {
  return {[read] {
            Rows rows;
            const double seconds = Timed([&] { rows = read(); });
            benchmark::DoNotOptimize(rows.data());
            return seconds;
          },
          read};
}

// The rows with their new keys, then the table's rows.
Unit Inserting(Contender& c, int count) {
  const auto insert = [&c, items = Items(count)](Rows& copy) {
    Exec(c.Handle(), EmptySql);
    copy = items;
    return Timed([&] { c.InsertAll(copy); });
  };
  return {[insert] {
            Rows copy;
            return insert(copy);
          },
          [&c, insert] {
            Rows rows;
            insert(rows);
            const Rows table = TableRows(c.Handle());
            rows.insert(rows.end(), table.begin(), table.end());
            return rows;
          }};
}

// Changes inside a transaction rolled back untimed, so that every unit meets the same rows; the
// result is the table's rows before the rollback.
Unit Changing(Contender& c, bool remove) {
  const auto change = [&c, remove, items = ChangedPointItems(MiddleCount)](Rows* table) {
    Exec(c.Handle(), "begin");
    const double seconds = Timed([&] { remove ? c.Delete(items) : c.Update(items); });
    if (table != nullptr) {
      *table = TableRows(c.Handle());
    }
    Exec(c.Handle(), "rollback");
    return seconds;
  };
  return {[change] { return change(nullptr); },
          [change] {
            Rows table;
            change(&table);
            return table;
          }};
}

struct Case {
  std::string name;
  int rows; // filled in before the work
  Work work;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (int rows : {1'000, MiddleCount, 100'000}) {
    cases.push_back({fmt::format("insert {} in a transaction", rows), 0,
                     [rows](Contender& c) { return Inserting(c, rows); }});
  }
  for (int rows : {1'000, MiddleCount, 100'000}) {
    cases.push_back({fmt::format("read all of {}", rows), rows,
                     [](Contender& c) { return Reading([&c] { return c.ReadAll(); }); }});
  }
  cases.push_back({fmt::format("filtered query of {}", MiddleCount), MiddleCount,
                   [](Contender& c) { return Reading([&c] { return c.Query(); }); }});
  for (int rows : {1'000, MiddleCount, 100'000}) {
    cases.push_back(
        {fmt::format("get by key x{} of {}", PointCount, rows), rows, [rows](Contender& c) {
           return Reading([&c, keys = PointKeys(rows)] { return c.GetByKeys(keys); });
         }});
  }
  for (bool remove : {false, true}) {
    cases.push_back(
        {fmt::format("{} x{} of {}", remove ? "delete" : "update", PointCount, MiddleCount),
         MiddleCount, [remove](Contender& c) { return Changing(c, remove); }});
  }
  return cases;
}

} // namespace bench

int main(int argc, char** argv) {
  using namespace bench;
  // An optional word picks the cases whose names contain it.
  const std::string only = argc > 1 ? argv[1] : "";
  Summary summary;
  std::vector<std::string> differences;
  fmt::print("{:<32} {:<6} {:>10} {:>10} {:>10} {:>10}   (median processor time per unit, ms)\n",
             "work", "where", ContenderNames[0], ContenderNames[1], ContenderNames[2],
             ContenderNames[3]);
  for (const Case& c : Cases()) {
    if (!only.empty() && c.name.find(only) == std::string::npos) {
      continue;
    }
    for (Storage storage : {Storage::File, Storage::Memory}) {
      const std::string where = StorageName(storage);
      // The first opening whose results differ, named once.
      std::optional<std::string> differed;
      const PairedTimes times = RunPairedOpenings(
          [&](std::mt19937& random) {
            const std::shared_ptr<Opened> opened = OpenAll(storage, c.rows, random);
            Opening opening;
            std::vector<std::function<Rows()>> results;
            for (auto& contender : opened->all) {
              Unit unit = c.work(*contender);
              opening.Runs.push_back([run = std::move(unit.run), opened] { return run(); });
              results.push_back(std::move(unit.result));
            }
            opening.Agreed = [&, results, opened] {
              std::vector<Rows> rows;
              for (const auto& result : results) {
                rows.push_back(result());
              }
              const auto difference = Disagreement(ContenderNames, rows);
              if (difference && !differed) {
                differed = fmt::format("{}, {}: {}", c.name, where, *difference);
              }
              return !difference;
            };
            return opening;
          },
          Openings, Repetitions / Openings);
      const auto& seconds = times.Seconds;
      fmt::print("{:<32} {:<6} {:>10.3f} {:>10.3f} {:>10.3f} {:>10.3f}\n", c.name, where,
                 SpreadOf(seconds[0]).Median * 1e3, SpreadOf(seconds[1]).Median * 1e3,
                 SpreadOf(seconds[2]).Median * 1e3, SpreadOf(seconds[3]).Median * 1e3);
      if (differed) {
        differences.push_back(*differed);
      }
      if (!times.Agreed) {
        summary.Add(fmt::format("{}, {}: results", c.name, where), "differ", "the same", false);
      }
      // Beside each line, the band of the plain interface against a second copy of itself.
      const std::string figure = fmt::format("{}, {}: ", c.name, where);
      const Spread band = SpreadOf(Ratios(seconds[3], seconds[0]));
      summary.AddRatio(figure + "layer to raw", SpreadOf(Ratios(seconds[1], seconds[0])), RawGoal,
                       GoalDecimals, band);
      summary.AddRatio(figure + "layer to SQLiteCpp", SpreadOf(Ratios(seconds[1], seconds[2])),
                       PeerGoal, GoalDecimals, band);
    }
  }
  const int status = summary.Finish(
      fmt::format("The layer's processor time over {} paired repetitions of at least {:.0f} ms in "
                  "{} openings: median ratio (quartiles), and the band of raw again to raw",
                  Repetitions, MinRepetitionSeconds * 1e3, Openings));
  // Differing results make the figures meaningless, as a missed goal fails the program.
  for (const std::string& difference : differences) {
    fmt::print(stderr, "results differ: {}\n", difference);
  }
  return differences.empty() ? status : 1;
}
