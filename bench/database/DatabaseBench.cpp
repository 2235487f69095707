// Measures the database layer against the plain C interface doing the same work with prepared
// statements, and prints how many times slower the layer is for each kind of work.
#include "database/DbConnection.h"
#include "database/ItemDatabase.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

using namespace zelvor::db;

constexpr int RecordCount = 10'000;
constexpr int QueryCategory = 3;
constexpr double QueryMinScore = 50.0;
constexpr int QueryLimit = 100;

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

std::vector<BenchItem> MakeItems() {
  std::vector<BenchItem> items;
  items.reserve(RecordCount);
  for (int i = 0; i < RecordCount; ++i) {
    items.push_back(BenchItem{0, fmt::format("item number {}", i), i % 10, (i * 37) % 1000 / 10.0});
  }
  return items;
}

const std::vector<BenchItem>& Items() {
  static const std::vector<BenchItem> items = MakeItems();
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

std::string FreshFile(const std::string& name) {
  const auto path = Folder() / name;
  std::filesystem::remove(path);
  std::filesystem::remove(path.string() + "-journal");
  return path.string();
}

void Check(int result, sqlite3* handle) {
  if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
    throw std::runtime_error(sqlite3_errmsg(handle));
  }
}

void Exec(sqlite3* handle, const char* sql) {
  Check(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), handle);
}

// A file holding every record, shared by the read and query benchmarks.
const std::string& FilledFile() {
  static const std::string path = [] {
    const std::string file = FreshFile("filled.db");
    DbConnection connection(file);
    connection.EnsureTable<BenchItem>();
    std::vector<BenchItem> items = Items();
    ItemDatabase(connection).SaveItems(items);
    return file;
  }();
  return path;
}

void RawInsert(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3* handle = nullptr;
    Check(sqlite3_open(FreshFile("raw-insert.db").c_str(), &handle), handle);
    Exec(handle, CreateSql);
    Exec(handle, IndexSql);
    std::vector<BenchItem> items = Items();
    state.ResumeTiming();

    Exec(handle, "begin");
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(handle, InsertSql, -1, &statement, nullptr), handle);
    for (BenchItem& item : items) {
      sqlite3_bind_text(statement, 1, item.Name.c_str(), static_cast<int>(item.Name.size()),
                        SQLITE_STATIC);
      sqlite3_bind_int(statement, 2, item.Category);
      sqlite3_bind_double(statement, 3, item.Score);
      Check(sqlite3_step(statement), handle);
      sqlite3_reset(statement);
      item.Id = static_cast<std::int32_t>(sqlite3_last_insert_rowid(handle));
    }
    sqlite3_finalize(statement);
    Exec(handle, "commit");

    state.PauseTiming();
    sqlite3_close_v2(handle);
    state.ResumeTiming();
  }
}

void LayerInsert(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto connection = std::make_unique<DbConnection>(FreshFile("layer-insert.db"));
    connection->EnsureTable<BenchItem>();
    ItemDatabase items(*connection);
    std::vector<BenchItem> records = Items();
    state.ResumeTiming();

    benchmark::DoNotOptimize(items.SaveItems(records));

    state.PauseTiming();
    connection.reset();
    state.ResumeTiming();
  }
}

BenchItem ReadRow(sqlite3_stmt* statement) {
  BenchItem item;
  item.Id = sqlite3_column_int(statement, 0);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
  item.Name.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
  item.Category = sqlite3_column_int(statement, 2);
  item.Score = sqlite3_column_double(statement, 3);
  return item;
}

// Every row of a query into records, as a hand-written reader would do it.
std::vector<BenchItem> RawSelect(sqlite3* handle, const char* sql,
                                 const std::function<void(sqlite3_stmt*)>& bind) {
  std::vector<BenchItem> items;
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr), handle);
  bind(statement);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    items.push_back(ReadRow(statement));
  }
  sqlite3_finalize(statement);
  return items;
}

void RawRead(benchmark::State& state) {
  sqlite3* handle = nullptr;
  Check(sqlite3_open(FilledFile().c_str(), &handle), handle);
  for (auto _ : state) {
    std::vector<BenchItem> items = RawSelect(handle, SelectAllSql, [](sqlite3_stmt*) {});
    benchmark::DoNotOptimize(items.data());
  }
  sqlite3_close_v2(handle);
}

void LayerRead(benchmark::State& state) {
  DbConnection connection(FilledFile());
  ItemDatabase items(connection);
  for (auto _ : state) {
    std::vector<BenchItem> read;
    for (BenchItem& item : items.GetItems<BenchItem>()) {
      read.push_back(std::move(item));
    }
    benchmark::DoNotOptimize(read.data());
  }
}

void RawQuery(benchmark::State& state) {
  sqlite3* handle = nullptr;
  Check(sqlite3_open(FilledFile().c_str(), &handle), handle);
  for (auto _ : state) {
    std::vector<BenchItem> items = RawSelect(handle, QuerySql, [](sqlite3_stmt* statement) {
      sqlite3_bind_int(statement, 1, QueryCategory);
      sqlite3_bind_double(statement, 2, QueryMinScore);
    });
    benchmark::DoNotOptimize(items.data());
  }
  sqlite3_close_v2(handle);
}

void LayerQuery(benchmark::State& state) {
  DbConnection connection(FilledFile());
  const auto category = Col<BenchItem>(&BenchItem::Category);
  const auto score = Col<BenchItem>(&BenchItem::Score);
  for (auto _ : state) {
    std::vector<BenchItem> items = connection.QueryTable<BenchItem>()
                                       .Filter(category == QueryCategory && score > QueryMinScore)
                                       .SortDescending(score)
                                       .Limit(QueryLimit)
                                       .ToVector();
    benchmark::DoNotOptimize(items.data());
  }
}

BENCHMARK(RawInsert)->Name("insert/raw")->Unit(benchmark::kMillisecond);
BENCHMARK(LayerInsert)->Name("insert/ItemDatabase::SaveItems")->Unit(benchmark::kMillisecond);
BENCHMARK(RawRead)->Name("read/raw")->Unit(benchmark::kMillisecond);
BENCHMARK(LayerRead)->Name("read/ItemDatabase::GetItems")->Unit(benchmark::kMillisecond);
BENCHMARK(RawQuery)->Name("query/raw")->Unit(benchmark::kMicrosecond);
BENCHMARK(LayerQuery)->Name("query/QueryBuilder")->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) {
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio(const char* work, const std::string& layer, const std::string& raw,
                  double goal) const {
    const auto l = times_.find(layer);
    const auto r = times_.find(raw);
    if (l == times_.end() || r == times_.end() || r->second <= 0) {
      return;
    }
    const double ratio = l->second / r->second;
    fmt::print("{:<8} {:.2f}x raw (goal {:.1f}x) {}\n", work, ratio, goal,
               ratio <= goal ? "met" : "MISSED");
  }

private:
  std::map<std::string, double> times_;
};

} // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("inserts", "insert/ItemDatabase::SaveItems", "insert/raw", 1.5);
  reporter.PrintRatio("reading", "read/ItemDatabase::GetItems", "read/raw", 2.0);
  reporter.PrintRatio("query", "query/QueryBuilder", "query/raw", 1.3);
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(bench::Folder(), ignored);
  return 0;
}
