#include "tests/database/TempDatabase.h"
#include "tests/database/TestRecords.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zelvor::test {
namespace {

using namespace zelvor::db;

// Where the process that inserts a batch ends.
enum class Stop {
  BeforeTheBatch,
  AtTheFirstRow,
  AtTheMiddleRow,
  AtTheLastRow,
  InTheCommit,
  AfterTheCommit
};

// How the inserting process ended.
constexpr int Stopped = 42;
constexpr int StopNotReached = 43;
constexpr int Failed = 44;

constexpr int BatchSize = 60;

// A text long enough that the batch fills several pages of the file.
std::string Filler(int i) { return "row " + std::to_string(i) + " " + std::string(300, 'x'); }

// One kind of batch: how it is inserted, and the names its rows are stored under.
struct Batch {
  const char* name;
  std::function<int(DbConnection&)> insert;
  // The name of every stored row of the batch's tables.
  const char* storedNames;
};

std::vector<Batch> Batches() {
  return {
      {"records of one type",
       [](DbConnection& connection) {
         std::vector<Person> people;
         for (int i = 0; i < BatchSize; ++i) {
           people.push_back(Person{0, Filler(i), i, i / 2.0, Filler(i)});
         }
         return connection.InsertRecords(people);
       },
       "select Name from Person"},
      // Runs of two types through pointers to their base: each run claims its own table's insert.
      {"runs of two types",
       [](DbConnection& connection) {
         std::vector<std::unique_ptr<BaseItem>> owned;
         std::vector<BaseItem*> records;
         for (int i = 0; i < BatchSize; ++i) {
           owned.push_back((i / 10) % 2 == 1 ? std::make_unique<DerivedItem>()
                                             : std::make_unique<BaseItem>());
           owned.back()->Label = Filler(i);
           records.push_back(owned.back().get());
         }
         return connection.InsertRecords(records);
       },
       "select Label as Name from BaseItem union all select Label from DerivedItem"},
  };
}

// One stored row's name.
struct NameRow {
  std::string Name;
};
void DescribeRecord(RecordBuilder<NameRow>& r) { r.Column("Name", &NameRow::Name); }

struct Hooks {
  Stop stop;
  int rows = 0;
};

// Ends the process where the test asks, as a crash would: nothing is flushed or closed.
[[noreturn]] void InsertAndStop(const std::string& path, const Batch& batch, Stop stop) {
  try {
    DbConnection connection(path);
    // A cache of a few pages writes the batch's pages to the file before the commit.
    connection.RunStatement("pragma cache_size = 2");
    Hooks hooks{stop};
    sqlite3_update_hook(
        connection.Handle(),
        [](void* context, int, const char*, const char*, sqlite3_int64) {
          auto* h = static_cast<Hooks*>(context);
          ++h->rows;
          if ((h->stop == Stop::AtTheFirstRow && h->rows == 1) ||
              (h->stop == Stop::AtTheMiddleRow && h->rows == BatchSize / 2) ||
              (h->stop == Stop::AtTheLastRow && h->rows == BatchSize)) {
            _exit(Stopped);
          }
        },
        &hooks);
    sqlite3_commit_hook(
        connection.Handle(),
        [](void* context) {
          if (static_cast<Hooks*>(context)->stop == Stop::InTheCommit) {
            _exit(Stopped);
          }
          return 0;
        },
        &hooks);
    if (stop == Stop::BeforeTheBatch) {
      _exit(Stopped);
    }
    if (batch.insert(connection) != BatchSize) {
      _exit(Failed);
    }
    _exit(stop == Stop::AfterTheCommit ? Stopped : StopNotReached);
  } catch (...) {
    _exit(Failed);
  }
}

class BatchCrashTest : public TempDatabase {
protected:
  std::vector<std::string> StoredNames(DbConnection& connection, const Batch& batch) {
    std::vector<std::string> names;
    for (const auto& row : connection.RunQuery<NameRow>(batch.storedNames)) {
      names.push_back(row.Name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::vector<std::string> AllNames() {
    std::vector<std::string> names;
    for (int i = 0; i < BatchSize; ++i) {
      names.push_back(Filler(i));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(BatchCrashTest, ABatchEndedAnywhereIsStoredWholeOrNotAtAll) {
  const std::pair<Stop, const char*> stops[] = {
      {Stop::BeforeTheBatch, "before the batch"},  {Stop::AtTheFirstRow, "at its first row"},
      {Stop::AtTheMiddleRow, "at its middle row"}, {Stop::AtTheLastRow, "at its last row"},
      {Stop::InTheCommit, "in the commit"},        {Stop::AfterTheCommit, "after the commit"}};
  for (const Batch& batch : Batches()) {
    for (const auto& [stop, where] : stops) {
      SCOPED_TRACE(std::string(batch.name) + ", ended " + where);
      db.reset();
      std::filesystem::remove_all(Folder());
      std::filesystem::create_directories(Folder());
      {
        DbConnection setup(Path());
        setup.EnsureTable<Person>();
        setup.EnsureTable<BaseItem>();
        setup.EnsureTable<DerivedItem>();
      }
      // Nothing of the database is open in this process while the child runs.
      const pid_t child = fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        InsertAndStop(Path(), batch, stop);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      ASSERT_EQ(WEXITSTATUS(status), Stopped);

      // The next launch: a new connection over the same file.
      DbConnection after(Path());
      EXPECT_EQ(after.NewCommand("pragma integrity_check").ReadScalar<std::string>(), "ok");
      const std::vector<std::string> stored = StoredNames(after, batch);
      if (stop == Stop::AfterTheCommit) {
        ASSERT_EQ(stored.size(), static_cast<std::size_t>(BatchSize));
        EXPECT_TRUE(stored == AllNames());
      } else {
        EXPECT_EQ(stored.size(), 0u);
      }
      // The file takes the whole batch again.
      EXPECT_EQ(batch.insert(after), BatchSize);
    }
  }
}

} // namespace
} // namespace zelvor::test
