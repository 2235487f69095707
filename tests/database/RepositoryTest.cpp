/*
 * Tests the repository that stores records over a connection: saving, deleting and looking up, one
 * record or a batch at a time. Batches run between a begin and a commit and share one static lock,
 * so several tests check what a failure leaves behind: no rows, no open transaction, a free lock
 * and records fit to be saved again. The last test lets two threads, each with its own connection
 * and repository, write to the same database at once.
 */
#include "database/DbException.h"
#include "database/InvalidOperationError.h"
#include "database/ItemDatabase.h"
#include "tests/database/TempDatabase.h"
#include "tests/database/TestRecords.h"

#include <gmock/gmock.h>

#include <thread>

namespace zelvor::test {
namespace {

using namespace zelvor::db;
using ::testing::ElementsAre;

class RepositoryTest : public TempDatabase {
protected:
  void SetUp() override {
    TempDatabase::SetUp();
    db->EnsureTable<Person>();
    items = std::make_unique<ItemDatabase>(*db);
  }

  // The zero Id marks the record as new, so saving inserts it and writes the new Id back.
  static Person Make(const char* name, std::optional<std::string> key = std::nullopt) {
    return Person{0, name, {}, 0, std::move(key)};
  }

  std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    for (const Person& p : items->GetItems<Person>()) {
      names.push_back(p.Name);
    }
    return names;
  }

  // Tries the lock from another thread because it is reentrant: the thread that holds it would
  // succeed and hide a lock left held. The join makes the result ready before it is returned.
  static bool LockIsFree() {
    bool free = false;
    std::thread([&] {
      free = ItemDatabase::Lock().try_lock();
      if (free) {
        ItemDatabase::Lock().unlock();
      }
    }).join();
    return free;
  }

  std::unique_ptr<ItemDatabase> items;
};

TEST_F(RepositoryTest, AnEmptyTable) {
  EXPECT_TRUE(StoredNames().empty());
  EXPECT_FALSE(items->GetItem<Person>(1));
  EXPECT_FALSE(items->GetItem<Person>("a"));
  // Empties the log, so that the next call returns just the statements of DeleteAll.
  TakeStatements();
  EXPECT_EQ(items->DeleteAll<Person>(), 0);
  // DeleteAll selects the rows before deleting; with none there is no delete statement, yet the
  // transaction is still opened and committed.
  EXPECT_THAT(TakeStatements(), ElementsAre("begin", "select * from \"Person\"", "commit"));
}

TEST_F(RepositoryTest, SaveInsertsNewRecordsAndUpdatesStoredOnes) {
  Person p = Make("Ann");
  EXPECT_EQ(items->SaveItem(p), 1);
  EXPECT_EQ(p.Id, 1);
  p.Name = "Anna";
  EXPECT_EQ(items->SaveItem(p), 1);
  EXPECT_THAT(StoredNames(), ElementsAre("Anna"));
  EXPECT_EQ(items->GetItem<Person>(1)->Name, "Anna");

  // A non-zero Id counts as already stored, so this is an update that matches no row: the result
  // is 0 and nothing is inserted.
  Person stranger{42, "Nobody", {}, 0, {}};
  EXPECT_EQ(items->SaveItem(stranger), 0);
  EXPECT_THAT(StoredNames(), ElementsAre("Anna"));
}

TEST_F(RepositoryTest, SaveItemsCommitsABatchTogether) {
  Person stored = Make("Old");
  items->SaveItem(stored);
  stored.Name = "Renamed";
  // The batch holds copies, so new Ids appear in its elements and not in the records they were
  // copied from.
  std::vector<Person> batch{stored, Make("New")};
  TakeStatements();
  EXPECT_EQ(items->SaveItems(batch), 2);
  EXPECT_EQ(batch[1].Id, 2);
  const auto statements = TakeStatements();
  EXPECT_EQ(statements.front(), "begin");
  EXPECT_EQ(statements.back(), "commit");
  EXPECT_THAT(StoredNames(), ElementsAre("Renamed", "New"));
  EXPECT_EQ(items->SaveItems(std::vector<Person>{}), 0);
  // Pointers to records work too.
  Person third = Make("Third");
  // Through pointers the new Id reaches the caller's own record.
  std::vector<Person*> pointers{&third};
  EXPECT_EQ(items->SaveItems(pointers), 1);
  EXPECT_EQ(third.Id, 3);
}

TEST_F(RepositoryTest, AFailedBatchLeavesNothingAndFreesTheLock) {
  // The index makes the second insert of the batch fail after the first has succeeded, so there is
  // something to roll back.
  db->RunStatement("create unique index PersonName on Person (Name)");
  Person taken = Make("Taken");
  items->SaveItem(taken);
  std::vector<Person> batch{Make("Fresh"), Make("Taken")};
  EXPECT_THROW(items->SaveItems(batch), DbException);
  EXPECT_THAT(StoredNames(), ElementsAre("Taken"));
  EXPECT_FALSE(db->IsInTransaction());
  EXPECT_TRUE(LockIsFree());
}

// The rolled-back batch gave its new records no row, so they keep no id either: saved again,
// they are inserted, not updated into nothing.
TEST_F(RepositoryTest, ABatchSavedAgainAfterAFailureStoresEveryRecord) {
  db->RunStatement("create unique index PersonName on Person (Name)");
  Person taken = Make("Taken");
  items->SaveItem(taken);
  Person stored = Make("Stored");
  items->SaveItem(stored);
  stored.Name = "Renamed";
  // An insert, an update and then a failing insert, so both kinds of change have to be undone.
  std::vector<Person> batch{Make("Fresh"), stored, Make("Taken")};
  EXPECT_THROW(items->SaveItems(batch), DbException);
  // The insert had succeeded before the rollback, so its Id must go back to 0, while the stored
  // record below keeps its own.
  EXPECT_EQ(batch[0].Id, 0);
  EXPECT_EQ(batch[1].Id, stored.Id);
  batch[2].Name = "Other";
  // Two inserts and one update make 3.
  EXPECT_EQ(items->SaveItems(batch), 3);
  EXPECT_THAT(StoredNames(), ElementsAre("Taken", "Renamed", "Fresh", "Other"));
}

TEST_F(RepositoryTest, DeleteItemsAndDeleteAll) {
  std::vector<Person> people{Make("a"), Make("b"), Make("c"), Make("d")};
  items->SaveItems(people);
  EXPECT_EQ(items->DeleteItem(people[0]), 1);
  // The row is already gone, which gives 0 and no error.
  EXPECT_EQ(items->DeleteItem(people[0]), 0);
  EXPECT_EQ(items->DeleteItems(std::vector<Person>{people[1], people[2]}), 2);
  EXPECT_THAT(StoredNames(), ElementsAre("d"));
  items->SaveItems(std::vector<Person>{Make("e"), Make("f")});
  // The remaining "d" and the new "e" and "f" make 3.
  EXPECT_EQ(items->DeleteAll<Person>(), 3);
  EXPECT_TRUE(StoredNames().empty());
}

TEST_F(RepositoryTest, LookupByKeyIsExactAndFindsTheFirst) {
  // Covers a shared key, a null key and an empty one; looking up "" must find the empty key and
  // not the null.
  std::vector<Person> people{Make("first", "k"), Make("second", "k"), Make("none"),
                             Make("empty", "")};
  items->SaveItems(people);
  EXPECT_EQ(items->GetItem<Person>("k")->Name, "first");
  EXPECT_FALSE(items->GetItem<Person>("K"));
  EXPECT_EQ(items->GetItem<Person>("")->Name, "empty");
  // A number looks up by Id, a text by key.
  EXPECT_EQ(items->GetItem<Person>(2)->Name, "second");
  EXPECT_FALSE(items->GetItem<Person>(99));
}

TEST_F(RepositoryTest, ABatchInsideAnOpenTransactionIsRefused) {
  // SQLite cannot begin a transaction inside another, so a batch that needs its own has to be
  // refused here.
  db->StartTransaction();
  std::vector<Person> batch{Make("x")};
  EXPECT_THROW(items->SaveItems(batch), InvalidOperationError);
  EXPECT_THROW(items->DeleteAll<Person>(), InvalidOperationError);
  // The refused batches must have left the outer transaction open for this call to end.
  db->RollbackTransaction();
  EXPECT_TRUE(StoredNames().empty());
  EXPECT_TRUE(LockIsFree());
}

TEST_F(RepositoryTest, GetItemsReadsWhenEnumerated) {
  // Nothing is read yet, so the record saved below still appears in the loop.
  auto sequence = items->GetItems<Person>();
  Person late = Make("late");
  items->SaveItem(late);
  std::vector<std::string> names;
  for (const Person& p : sequence) {
    names.push_back(p.Name);
  }
  EXPECT_THAT(names, ElementsAre("late"));
}

TEST_F(RepositoryTest, TheLockIsReentrant) {
  // With a plain mutex, the calls below that lock again on this thread would deadlock.
  std::lock_guard held(ItemDatabase::Lock());
  Person p = Make("inside");
  EXPECT_EQ(items->SaveItem(p), 1);
  EXPECT_THAT(StoredNames(), ElementsAre("inside"));
}

TEST_F(RepositoryTest, TwoThreadsWithTwoRepositoriesAtOnce) {
  constexpr int batches = 20;
  constexpr int perBatch = 10;
  auto work = [&](const std::string& prefix) {
    auto connection = OpenAnother();
    // With no waiting, a collision in the database fails at once, so the test depends on the
    // shared lock to keep the threads apart.
    connection->SetBusyTimeout(DbConnection::Milliseconds(0));
    ItemDatabase repository(*connection);
    for (int b = 0; b < batches; ++b) {
      std::vector<Person> batch;
      for (int i = 0; i < perBatch; ++i) {
        // Names run on across batches: b = 3 and i = 4 give "n34". The key tells the threads'
        // records apart.
        batch.push_back(Make((prefix + std::to_string(b * perBatch + i)).c_str(), prefix));
      }
      EXPECT_EQ(repository.SaveItems(batch), perBatch);
      // The other thread adds rows meanwhile, so just this thread's are counted: 30 after the
      // third batch.
      int mine = 0;
      for (const Person& p : repository.GetItems<Person>()) {
        mine += p.Key == prefix ? 1 : 0;
      }
      EXPECT_EQ(mine, (b + 1) * perBatch);
      auto found = repository.GetItem<Person>(batch.front().Id);
      // On failure this returns from the lambda, which ends the work of this thread alone.
      ASSERT_TRUE(found);
      EXPECT_EQ(found->Name, batch.front().Name);
    }
  };
  std::thread north(work, "n");
  std::thread south(work, "s");
  north.join();
  south.join();
  // 2 threads of 20 batches of 10 make 400 rows, none lost.
  EXPECT_EQ(StoredNames().size(), static_cast<std::size_t>(2 * batches * perBatch));
}

} // namespace
} // namespace zelvor::test
