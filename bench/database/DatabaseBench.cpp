// Measures the database layer against the plain C interface and against a peer C++ library
// doing the same work on the same data, in a temporary file and in memory, and prints how many
// times slower or faster the layer is for each kind of work.
#include "database/DbConnection.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

using namespace zelvor::db;

constexpr int RecordCount = 10'000;
constexpr int PointCount = 1'000;
constexpr int QueryCategory = 3;
constexpr double QueryMinScore = 50.0;
constexpr int QueryLimit = 100;
// Goals: the layer within this factor of the plain C interface, and never slower than the peer.
constexpr double RawGoal = 1.15;
constexpr double PeerGoal = 1.0;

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

struct BenchItem {
  std::int32_t Id = 0;
  std::string Name;
  std::int32_t Category = 0;
  double Score = 0;
};

void DescribeRecord(RecordBuilder<BenchItem>& r) {
  r.Column("Id", &BenchItem::Id, Key, AutoIncrement)
      .Column("Name", &BenchItem::Name)
      .Column("Category", &BenchItem::Category, Indexed)
      .Column("Score", &BenchItem::Score);
}

const std::vector<BenchItem>& Items() {
  static const std::vector<BenchItem> items = [] {
    std::vector<BenchItem> made;
    made.reserve(RecordCount);
    for (int i = 0; i < RecordCount; ++i) {
      made.push_back(
          BenchItem{0, fmt::format("item number {}", i), i % 10, (i * 37) % 1000 / 10.0});
    }
    return made;
  }();
  return items;
}

// The keys of the point operations, spread over the table, each once.
const std::vector<std::int32_t>& PointKeys() {
  static const std::vector<std::int32_t> keys = [] {
    std::vector<std::int32_t> made;
    for (int i = 0; i < PointCount; ++i) {
      made.push_back(1 + (i * 7919) % RecordCount);
    }
    return made;
  }();
  return keys;
}

// The stored records of the point keys, changed as an update would change them.
std::vector<BenchItem> ChangedPointItems() {
  std::vector<BenchItem> items;
  for (std::int32_t key : PointKeys()) {
    BenchItem item = Items()[static_cast<std::size_t>(key - 1)];
    item.Id = key;
    item.Score += 1;
    item.Name += " changed";
    items.push_back(std::move(item));
  }
  return items;
}

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelvor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary folder");
    }
    return std::filesystem::path(pattern);
  }();
  return folder;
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

// Every record, written with the plain C interface: the same rows for every contender.
void Fill(sqlite3* handle) {
  CreateTable(handle);
  Exec(handle, "begin");
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(handle, InsertSql, -1, &statement, nullptr), handle);
  for (const BenchItem& item : Items()) {
    BindInsert(statement, item);
    Check(sqlite3_step(statement), handle);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  Exec(handle, "commit");
}

enum class Storage { File, Memory };

const char* StorageName(Storage storage) { return storage == Storage::File ? "file" : "memory"; }

// The file that holds every record, filled once; in memory each connection is filled itself.
std::string PathFor(Storage storage, bool filled) {
  if (storage == Storage::Memory) {
    return ":memory:";
  }
  if (!filled) {
    const auto path = Folder() / "empty.db";
    std::filesystem::remove(path);
    return path.string();
  }
  static const std::string path = [] {
    const std::string file = (Folder() / "filled.db").string();
    sqlite3* handle = nullptr;
    Check(sqlite3_open(file.c_str(), &handle), handle);
    Fill(handle);
    sqlite3_close_v2(handle);
    return file;
  }();
  return path;
}

// What each contender does for one workload; the harness times only these calls.
struct Contender {
  virtual ~Contender() = default;
  virtual sqlite3* Handle() = 0;
  virtual void InsertAll(std::vector<BenchItem>& items) = 0;
  virtual std::vector<BenchItem> ReadAll() = 0;
  virtual std::vector<BenchItem> Query() = 0;
  virtual std::int64_t GetByKeys() = 0;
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
  std::int64_t GetByKeys() override {
    std::int64_t sum = 0;
    for (std::int32_t key : PointKeys()) {
      sqlite3_bind_int(byKey_, 1, key);
      if (sqlite3_step(byKey_) == SQLITE_ROW) {
        sum += RawRow(byKey_).Category;
      }
      sqlite3_reset(byKey_);
    }
    return sum;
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
    CreateTable(handle_);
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
  std::int64_t GetByKeys() override {
    std::int64_t sum = 0;
    for (std::int32_t key : PointKeys()) {
      if (auto item = connection_.LoadByKey<BenchItem>(Value(key))) {
        sum += item->Category;
      }
    }
    return sum;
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
  std::int64_t GetByKeys() override {
    std::int64_t sum = 0;
    for (std::int32_t key : PointKeys()) {
      byKey_.bind(1, key);
      if (byKey_.executeStep()) {
        sum += Row(byKey_).Category;
      }
      byKey_.reset();
    }
    return sum;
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

using Maker = std::function<std::unique_ptr<Contender>(const std::string& path)>;

const std::vector<std::pair<const char*, Maker>>& Contenders() {
  static const std::vector<std::pair<const char*, Maker>> contenders{
      {"raw", [](const std::string& p) { return std::make_unique<Raw>(p); }},
      {"layer", [](const std::string& p) { return std::make_unique<Layer>(p); }},
      {"SQLiteCpp", [](const std::string& p) { return std::make_unique<Peer>(p); }}};
  return contenders;
}

// A contender over the table, filled with every record when the work needs them.
std::unique_ptr<Contender> Open(const Maker& make, Storage storage, bool filled) {
  const std::string path = PathFor(storage, filled);
  if (storage == Storage::Memory && filled) {
    auto contender = make(path);
    Fill(contender->Handle());
    return contender;
  }
  return make(path);
}

void InsertWork(benchmark::State& state, const Maker& make, Storage storage) {
  auto contender = Open(make, storage, false);
  for (auto _ : state) {
    state.PauseTiming();
    Exec(contender->Handle(), "delete from \"BenchItem\"");
    std::vector<BenchItem> items = Items();
    state.ResumeTiming();
    contender->InsertAll(items);
    benchmark::DoNotOptimize(items.back().Id);
  }
}

void ReadWork(benchmark::State& state, const Maker& make, Storage storage) {
  auto contender = Open(make, storage, true);
  for (auto _ : state) {
    std::vector<BenchItem> items = contender->ReadAll();
    benchmark::DoNotOptimize(items.data());
  }
}

void QueryWork(benchmark::State& state, const Maker& make, Storage storage) {
  auto contender = Open(make, storage, true);
  for (auto _ : state) {
    std::vector<BenchItem> items = contender->Query();
    benchmark::DoNotOptimize(items.data());
  }
}

void GetWork(benchmark::State& state, const Maker& make, Storage storage) {
  auto contender = Open(make, storage, true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(contender->GetByKeys());
  }
}

// Changes inside a transaction that is rolled back untimed, so that every run meets the same rows.
void ChangeWork(benchmark::State& state, const Maker& make, Storage storage, bool remove) {
  auto contender = Open(make, storage, true);
  const std::vector<BenchItem> items = ChangedPointItems();
  for (auto _ : state) {
    state.PauseTiming();
    Exec(contender->Handle(), "begin");
    state.ResumeTiming();
    if (remove) {
      contender->Delete(items);
    } else {
      contender->Update(items);
    }
    state.PauseTiming();
    Exec(contender->Handle(), "rollback");
    state.ResumeTiming();
  }
}

using Work = std::function<void(benchmark::State&, const Maker&, Storage)>;

const std::vector<std::pair<const char*, Work>>& Workloads() {
  static const std::vector<std::pair<const char*, Work>> workloads{
      {"insert 10000 in a transaction", InsertWork},
      {"read all", ReadWork},
      {"filtered query", QueryWork},
      {"get by key x1000", GetWork},
      {"update x1000", [](auto& s, auto& m, auto st) { ChangeWork(s, m, st, false); }},
      {"delete x1000", [](auto& s, auto& m, auto st) { ChangeWork(s, m, st, true); }}};
  return workloads;
}

std::string BenchName(const char* work, Storage storage, const char* contender) {
  return fmt::format("{}/{}/{}", work, StorageName(storage), contender);
}

void RegisterAll() {
  for (const auto& [work, run] : Workloads()) {
    for (Storage storage : {Storage::File, Storage::Memory}) {
      for (const auto& [contender, make] : Contenders()) {
        benchmark::RegisterBenchmark(BenchName(work, storage, contender).c_str(),
                                     [run = run, make = make, storage](benchmark::State& state) {
                                       run(state, make, storage);
                                     })
            ->Unit(benchmark::kMicrosecond);
      }
    }
  }
}

// Keeps the median processor time of every benchmark, so that the ratios can be printed at the
// end: on a shared machine it varies far less than the wall-clock time, and the waits for the
// disk, the same for every contender, are left out.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !medianSeen_.count(run.run_name.str())) {
        times_[run.run_name.str()].push_back(run.GetAdjustedCPUTime());
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medianSeen_.insert(run.run_name.str());
        medians_[run.run_name.str()] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The median of a benchmark's runs, whether or not the library reported it.
  double Median(const std::string& name) const {
    if (auto it = medians_.find(name); it != medians_.end()) {
      return it->second;
    }
    auto it = times_.find(name);
    if (it == times_.end() || it->second.empty()) {
      return 0;
    }
    std::vector<double> sorted = it->second;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }

  void PrintTable() const {
    fmt::print("\n{:<30} {:<6} {:>10} {:>10} {:>10} {:>8} {:>10}  {}\n", "work (median cpu, us)",
               "where", "raw", "layer", "SQLiteCpp", "to raw", "to peer", "goals");
    for (const auto& [work, run] : Workloads()) {
      for (Storage storage : {Storage::File, Storage::Memory}) {
        const double raw = Median(BenchName(work, storage, "raw"));
        const double layer = Median(BenchName(work, storage, "layer"));
        const double peer = Median(BenchName(work, storage, "SQLiteCpp"));
        if (raw <= 0 || layer <= 0 || peer <= 0) {
          continue;
        }
        const double toRaw = layer / raw;
        const double toPeer = layer / peer;
        fmt::print("{:<30} {:<6} {:>10.1f} {:>10.1f} {:>10.1f} {:>7.2f}x {:>9.2f}x  {}\n", work,
                   StorageName(storage), raw, layer, peer, toRaw, toPeer,
                   toRaw <= RawGoal && toPeer <= PeerGoal ? "met" : "MISSED");
      }
    }
    fmt::print("goals: layer within {:.2f}x of raw and at most {:.2f}x of SQLiteCpp\n", RawGoal,
               PeerGoal);
  }

private:
  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, double> medians_;
  std::set<std::string> medianSeen_;
};

} // namespace bench

int main(int argc, char** argv) {
  // Repetitions interleaved at random spread the noise of a shared machine over every contender;
  // flags given on the command line come later and win.
  std::vector<char*> args{argv[0]};
  std::string repetitions = "--benchmark_repetitions=9";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string minTime = "--benchmark_min_time=0.05";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  for (std::string* flag : {&repetitions, &interleave, &minTime, &aggregates}) {
    args.push_back(flag->data());
  }
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
    return 1;
  }
  bench::RegisterAll();
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(bench::Folder(), ignored);
  return 0;
}
