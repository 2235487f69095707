/*
 * Runs the connection class against real SQLite files in a temporary folder, from opening and
 * schema creation through record writes and transactions to moving and closing. The fixture
 * supplies `db`, an open connection whose executed statements are collected. TakeStatements hands
 * over what was collected and starts afresh, so a test calls it once to discard its setup and
 * again to see exactly what the step under study ran. Several tests also ask SQLite itself,
 * through the raw handle or a second connection, since the connection's own flags could agree with
 * a wrong outcome.
 */
#include "database/DbException.h"
#include "database/InvalidOperationError.h"
#include "database/NotSupportedError.h"
#include "tests/database/TempDatabase.h"
#include "tests/database/TestRecords.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <limits>

namespace zelvor::test {
namespace {

using namespace zelvor::db;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ConnectionTest : public TempDatabase {
protected:
  // The name goes between the quotes unchanged, so this suits plain names such as Person. The
  // tests on the table Tag"ged spell out their own select with the quote doubled.
  int Count(const std::string& table) {
    return db->NewCommand("select count(*) from \"" + table + "\"").ReadScalar<std::int32_t>();
  }
  // Id starts at 0 and age and key are empty; a successful insert replaces the 0 with the row's
  // id.
  static Person Named(const char* name) { return Person{0, name, {}, 0, {}}; }
};

// A distinct type lets the transaction tests tell the action's own exception from a database error
// raised while rolling back.
struct Oops : std::runtime_error {
  Oops() : std::runtime_error("oops") {}
};

// SQLite creates a missing file but not a missing folder, so the open itself fails.
TEST_F(ConnectionTest, OpeningInAMissingFolderFailsWithThePath) {
  const std::string path = (Folder() / "missing" / "x.db").string();
  try {
    DbConnection connection(path);
    // Without this line a constructor that does not throw would let the test pass with nothing
    // checked.
    FAIL() << "expected an error";
  } catch (const DbException& error) {
    EXPECT_EQ(error.Result(), SQLITE_CANTOPEN);
    EXPECT_EQ(std::string(error.what()), "cannot open the database file " + path);
  }
}

TEST_F(ConnectionTest, OpeningAMissingFileCreatesIt) {
  const auto path = Folder() / "new.db";
  DbConnection connection(path.string());
  EXPECT_TRUE(connection.IsOpen());
  EXPECT_EQ(connection.DatabasePath(), path.string());
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ConnectionTest, BusyTimeoutReachesTheDatabaseInWholeMilliseconds) {
  EXPECT_EQ(ScalarText("pragma busy_timeout"), "100");
  db->SetBusyTimeout(DbConnection::Milliseconds(250.9));
  EXPECT_EQ(ScalarText("pragma busy_timeout"), "250");
  EXPECT_DOUBLE_EQ(db->BusyTimeout().count(), 250.9);
  // Beyond what the database takes, waiting stays on for as long as it can.
  const std::vector<std::pair<double, std::string>> cases{
      {2147483647.0, "2147483647"},
      {2147483648.0, "2147483647"},
      {1e12, "2147483647"},
      {std::numeric_limits<double>::infinity(), "2147483647"},
      {-5.0, "0"},
      {std::numeric_limits<double>::quiet_NaN(), "0"}};
  // SQLite takes the timeout as an int, and converting an out-of-range double or a NaN to int is
  // undefined in C++, so the value must be limited first. 2147483647 passes unchanged, 2147483648
  // is the first to be cut, and negative or NaN input means no waiting.
  for (const auto& [milliseconds, passed] : cases) {
    db->SetBusyTimeout(DbConnection::Milliseconds(milliseconds));
    EXPECT_EQ(ScalarText("pragma busy_timeout"), passed) << milliseconds;
  }
}

TEST_F(ConnectionTest, EnsureTableCreatesTableAndIndexes) {
  EXPECT_TRUE(db->CreatedTables().empty());
  TakeStatements();
  EXPECT_EQ(db->EnsureTable<Person>(), 0);
  // The order matters: the table must exist before its columns can be read, and they are read
  // before the index is made, because an index may need a column that has yet to be added.
  EXPECT_THAT(TakeStatements(),
              ElementsAre("create table if not exists \"Person\" (\"Id\" integer primary key "
                          "autoincrement not null, \"Name\" varchar(32), \"Age\" integer, "
                          "\"Score\" float, \"Key\" varchar(140))",
                          "pragma table_info(\"Person\")",
                          "create index if not exists \"Person_Name\" on \"Person\" (\"Name\")"));
  EXPECT_EQ(ScalarText("select count(*) from sqlite_master where name = 'Person_Name'"), "1");
  ASSERT_EQ(db->CreatedTables().size(), 1u);
  // The list refers to the connection's own map, not to a copy, so the addresses match.
  EXPECT_EQ(db->CreatedTables()[0], &db->GetTableMap<Person>());
  // Again, after an insert: nothing new, and the insert's count is not reported.
  Person p = Named("a");
  db->InsertRecord(p);
  // SQLite keeps the change count of the last insert, update or delete, and create statements do
  // not reset it. Reporting that count here would give 1, from the insert above.
  EXPECT_EQ(db->EnsureTable<Person>(), 0);
}

// A moved connection keeps its database, maps and kept insert; the one it came from is closed,
// and one moved over closes its own database first.
TEST_F(ConnectionTest, AMovedConnectionKeepsItsDatabaseAndTheOldOneIsClosed) {
  db->EnsureTable<Person>();
  Person first = Named("first");
  // This insert prepares the statement that the map keeps, which then has to survive two moves.
  db->InsertRecord(first);
  DbConnection moved(std::move(*db));
  EXPECT_FALSE(db->IsOpen());
  EXPECT_TRUE(db->CreatedTables().empty());
  ASSERT_TRUE(moved.IsOpen());
  EXPECT_EQ(moved.DatabasePath(), (Folder() / "test.db").string());
  EXPECT_EQ(moved.CreatedTables().size(), 1u);
  // The kept insert was made through the old object; the next one goes through the new.
  Person second = Named("second");
  EXPECT_EQ(moved.InsertRecord(second), 1);
  // Id 2 follows the first row's 1, so the insert went into the same table through the new object.
  EXPECT_EQ(second.Id, 2);

  DbConnection other((Folder() / "other.db").string());
  other.EnsureTable<Person>();
  // The target already has an open database and a Person map of its own. Both must give way, or
  // the third insert would land in other.db.
  other = std::move(moved);
  EXPECT_FALSE(moved.IsOpen());
  EXPECT_EQ(other.DatabasePath(), (Folder() / "test.db").string());
  Person third = Named("third");
  EXPECT_EQ(other.InsertRecord(third), 1);
  std::vector<std::string> names;
  for (const Person& person : other.QueryTable<Person>().ToVector()) {
    names.push_back(person.Name);
  }
  EXPECT_THAT(names, ElementsAre("first", "second", "third"));
  // What the next process finds.
  other.CloseDatabase();
  // Reopening both files checks what was really stored: three rows in test.db, and in other.db the
  // empty table made before it was moved over.
  DbConnection reopened((Folder() / "test.db").string());
  EXPECT_EQ(reopened.NewCommand("select count(*) from \"Person\"").ReadScalar<std::int32_t>(), 3);
  DbConnection otherAgain((Folder() / "other.db").string());
  EXPECT_EQ(otherAgain.NewCommand("select count(*) from \"Person\"").ReadScalar<std::int32_t>(), 0);
}

// Both types map to the table Place. Columns are matched against the table as it stands, and the
// missing ones, Lat and Rank, are added one statement at a time before the index on Rank is
// created.
TEST_F(ConnectionTest, EnsureTableAddsTheColumnsATypeGained) {
  db->EnsureTable<PlaceV1>();
  PlaceV1 old{0, "old", "kept"};
  db->InsertRecord(old); // the connection's last change was one row
  TakeStatements();
  EXPECT_EQ(db->EnsureTable<PlaceV2>(), 0);
  EXPECT_THAT(TakeStatements(),
              ElementsAre(HasSubstr("create table if not exists \"Place\""),
                          "pragma table_info(\"Place\")",
                          "alter table \"Place\" add column \"Lat\" float",
                          "alter table \"Place\" add column \"Rank\" integer",
                          "create index if not exists \"Place_Rank\" on \"Place\" (\"Rank\")"));
  // Old stays although PlaceV2 has no such column: columns are added but not dropped, so the
  // earlier type's data is kept. SQLite appends each added column to the stored create text.
  EXPECT_EQ(TableSql("Place"),
            "CREATE TABLE \"Place\" (\"Id\" integer primary key autoincrement not null, \"Name\" "
            "varchar(140), \"Old\" varchar(140), \"Lat\" float, \"Rank\" integer)");
  const auto rows = db->RunQuery<PlaceV2>("select * from Place");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Name, "old");
  // A row written before the column existed holds null there, which reads as an empty optional.
  EXPECT_EQ(rows[0].Lat, std::nullopt);

  // A fresh connection finds nothing to add.
  db.reset();
  db = OpenAnother();
  // The new connection has to be traced before EnsureTable runs; with no statements collected, the
  // loop below would check nothing.
  Trace(*db);
  TakeStatements();
  db->EnsureTable<PlaceV2>();
  for (const std::string& statement : TakeStatements()) {
    EXPECT_THAT(statement, ::testing::Not(HasSubstr("alter table")));
  }
}

// SQLite's alter table cannot add a primary key column, so its refusal reaches the caller as a
// DbException.
TEST_F(ConnectionTest, AGainedKeyCannotBeAdded) {
  db->EnsureTable<PlaceV1>();
  EXPECT_THROW(db->EnsureTable<PlaceV3>(), DbException);
}

TEST_F(ConnectionTest, InsertUpdateDeleteAndLoadStatements) {
  db->EnsureTable<Person>();
  Person p{0, "Ann", 30, 1.5, "k"};
  TakeStatements();
  EXPECT_EQ(db->InsertRecord(p), 1);
  EXPECT_EQ(p.Id, 1);
  p.Name = "Anna";
  // An emptied optional must be written as null, not skipped, or the old age of 30 would remain in
  // the row.
  p.Age.reset();
  EXPECT_EQ(db->UpdateRecord(p), 1);
  auto loaded = db->LoadByKey<Person>(Value(1));
  // Stops the test here if no row was found, before the empty result is dereferenced below.
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Name, "Anna");
  EXPECT_EQ(loaded->Age, std::nullopt);
  EXPECT_EQ(db->DeleteRecord(p), 1);
  EXPECT_FALSE(db->LoadByKey<Person>(Value(1)));
  // The insert leaves out Id, which the database assigns, while update binds it last for the where
  // clause. The two loads show that a missing row is still looked up and simply gives an empty
  // result.
  EXPECT_THAT(
      TakeStatements(),
      ElementsAre("insert into \"Person\" (\"Name\",\"Age\",\"Score\",\"Key\") values "
                  "(?,?,?,?)",
                  "update \"Person\" set \"Name\" = ?,\"Age\" = ?,\"Score\" = ?,\"Key\" = ? "
                  "where \"Id\" = ?",
                  "select * from \"Person\" where \"Id\" = ?",
                  "delete from \"Person\" where \"Id\" = ?",
                  "select * from \"Person\" where \"Id\" = ?"));
}

// A null record counts as zero rows and returns before a statement is run, so callers need no
// check of their own.
TEST_F(ConnectionTest, MissingRecordsRunNothing) {
  db->EnsureTable<Person>();
  TakeStatements();
  Person* none = nullptr;
  EXPECT_EQ(db->InsertRecord(none), 0);
  EXPECT_EQ(db->UpdateRecord(none), 0);
  EXPECT_EQ(db->DeleteRecord(none), 0);
  EXPECT_TRUE(TakeStatements().empty());
}

// A key that matches no row is not an error: the statements run and report 0 changed rows, and
// update does not fall back to inserting.
TEST_F(ConnectionTest, UpdateOfAMissingRowChangesNothing) {
  db->EnsureTable<Person>();
  Person ghost{99, "ghost", {}, 0, {}};
  EXPECT_EQ(db->UpdateRecord(ghost), 0);
  EXPECT_EQ(db->DeleteRecord(ghost), 0);
  EXPECT_EQ(Count("Person"), 0);
}

// Inserting needs no key, but the other three operations find their row by it. They refuse before
// running a statement, since one without a where clause would touch the whole table.
TEST_F(ConnectionTest, TablesWithoutAKeyRefuseUpdateDeleteAndLoad) {
  db->EnsureTable<Note>();
  Note note{"n"};
  EXPECT_EQ(db->InsertRecord(note), 1);
  TakeStatements();
  try {
    db->UpdateRecord(note);
    FAIL() << "expected a refusal";
  } catch (const NotSupportedError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot update a record of table Note: the table has no key column");
  }
  EXPECT_THROW(db->DeleteRecord(note), NotSupportedError);
  EXPECT_THROW(db->LoadByKey<Note>(Value(1)), NotSupportedError);
  EXPECT_TRUE(TakeStatements().empty());
}

// The key is text supplied by the caller, so it is bound with the other values and no row id is
// written back over it.
TEST_F(ConnectionTest, AKeyThatIsNotAutoIncrementedIsInsertedLikeAnyColumn) {
  db->EnsureTable<Tagged>();
  Tagged t{"alpha", 4};
  EXPECT_EQ(db->InsertRecord(t), 1);
  EXPECT_EQ(t.Tag, "alpha");
  EXPECT_EQ(db->LoadByKey<Tagged>(Value("alpha"))->Count, 4);
}

// After an ignored insert SQLite still reports the row id of the previous successful one. Writing
// it back unchecked would give second the Id 1, which belongs to first.
TEST_F(ConnectionTest, AnIgnoredInsertWritesNoKey) {
  db->EnsureTable<Person>();
  db->RunStatement("create unique index PersonNames on Person (Name)");
  Person first = Named("same");
  Person second = Named("same");
  EXPECT_EQ(db->InsertRecord(first, "or ignore"), 1);
  EXPECT_EQ(db->InsertRecord(second, "or ignore"), 0);
  EXPECT_EQ(first.Id, 1);
  EXPECT_EQ(second.Id, 0);
}

TEST_F(ConnectionTest, AutoKeysOfThirtyTwoAndSixtyFourBits) {
  db->EnsureTable<Person>();
  db->EnsureTable<Wide>();
  // Takes the largest 32-bit id, so the next automatic one is 2147483648, which Person's Id cannot
  // hold.
  db->RunStatement("insert into Person (Id, Name) values (2147483647, 'last')");
  Person p = Named("over");
  EXPECT_THROW(db->InsertRecord(p), std::out_of_range);
  EXPECT_EQ(p.Id, 0);
  // The id is known only after the row is written, so the refusal also has to take the row out
  // again: "over" must not appear.
  EXPECT_EQ(ScalarText("select group_concat(Name) from Person"), "last");
  // Inside the caller's transaction too, which stays open with its earlier work.
  db->StartTransaction();
  db->RunStatement("insert into Person (Id, Name) values (1, 'first')");
  // Here only the failed insert may be undone. Rolling back the whole transaction would also lose
  // the caller's row 'first'.
  EXPECT_THROW(db->InsertRecord(p), std::out_of_range);
  EXPECT_TRUE(db->IsInTransaction());
  db->CommitTransaction();
  EXPECT_EQ(ScalarText("select group_concat(Name) from Person"), "first,last");

  // This id is 2 to the power 40, far above the 32-bit range, and the next one, 1099511627777,
  // fits Wide's Id exactly.
  db->RunStatement("insert into Wide (Id, Name) values (1099511627776, 'big')");
  Wide w{0, "next"};
  EXPECT_EQ(db->InsertRecord(w), 1);
  EXPECT_EQ(w.Id, 1099511627777);
}

// Without the automatic key there is no column left to list, and SQLite accepts no empty column
// list, so the insert takes the default values form.
TEST_F(ConnectionTest, ATableOfOnlyAnAutoKeyInsertsDefaultValues) {
  db->EnsureTable<Counter>();
  Counter a;
  Counter b;
  TakeStatements();
  db->InsertRecord(a);
  db->InsertRecord(b);
  EXPECT_EQ(a.Id, 1);
  EXPECT_EQ(b.Id, 2);
  EXPECT_EQ(TakeStatements().front(), "insert into \"Counter\" default values");
}

TEST_F(ConnectionTest, DeleteUsesTheRecordsOwnType) {
  db->EnsureTable<DerivedItem>();
  DerivedItem item;
  item.Label = "d";
  db->InsertRecord(item);
  // The static type is now BaseItem, so the right table can be found only from the object's
  // dynamic type.
  const BaseItem& asBase = item;
  TakeStatements();
  EXPECT_EQ(db->DeleteRecord(asBase), 1);
  EXPECT_THAT(TakeStatements(), ElementsAre("delete from \"DerivedItem\" where \"Id\" = ?"));
}

// BaseItem's table exists and has a Label column, so a record sent there by mistake would be
// stored without an error and lose its Note. The counts of BaseItem rows are there to catch that.
TEST_F(ConnectionTest, ARecordReachedThroughItsBaseIsWrittenToItsOwnTable) {
  db->EnsureTable<BaseItem>();
  // The derived type's table exists, but nothing in this process has named the type yet.
  db->RunStatement("create table \"LoneDerived\" (\"Id\" integer primary key autoincrement not "
                   "null, \"Label\" varchar(140), \"Note\" varchar(140))");
  LoneDerived item;
  item.Label = "label";
  item.Note = "first";
  BaseItem& asBase = item;
  EXPECT_EQ(db->InsertRecord(asBase), 1);
  EXPECT_EQ(item.Id, 1);
  EXPECT_EQ(ScalarText("select Note from LoneDerived"), "first");
  item.Note = "second";
  EXPECT_EQ(db->UpdateRecord(asBase), 1);
  EXPECT_EQ(ScalarText("select Note from LoneDerived"), "second");
  LoneDerived other;
  other.Note = "batch";
  // In a batch of base pointers too, the element's own type picks the table.
  EXPECT_EQ(db->InsertRecords(std::vector<BaseItem*>{&other}), 1);
  EXPECT_EQ(db->DeleteRecord(asBase), 1);
  EXPECT_EQ(ScalarText("select group_concat(Note) from LoneDerived"), "batch");
  EXPECT_EQ(Count("BaseItem"), 0);

  // A derived type without a description of its own is refused, not stored as its base.
  struct Undescribed : BaseItem {};
  Undescribed stray;
  EXPECT_THROW(db->InsertRecord(static_cast<BaseItem&>(stray)), NotSupportedError);
  EXPECT_EQ(Count("BaseItem"), 0);
}

// The inner call's refusal leaves the outer action as an ordinary exception, so the outer
// transaction rolls back and the row inserted before it is gone.
TEST_F(ConnectionTest, NestedTransactionsAreRefusedAndTheOuterRollsBack) {
  db->EnsureTable<Person>();
  EXPECT_THROW(db->InTransaction([&] {
    Person p = Named("inner");
    db->InsertRecord(p);
    db->InTransaction([] {});
  }),
               InvalidOperationError);
  EXPECT_FALSE(db->IsInTransaction());
  EXPECT_EQ(Count("Person"), 0);
}

TEST_F(ConnectionTest, InTransactionInsideACallersPlainBeginLeavesItsWorkAlone) {
  db->EnsureTable<Person>();
  // This begin is sent as plain text instead of through StartTransaction, so InTransaction has to
  // notice a transaction it did not open.
  db->RunStatement("begin");
  Person mine = Named("caller's");
  db->InsertRecord(mine);
  bool ran = false;
  EXPECT_THROW(db->InTransaction([&] { ran = true; }), InvalidOperationError);
  EXPECT_FALSE(ran);
  // SQLite returns 0 here while a transaction is open. The raw handle is asked because it does not
  // depend on the connection's own flag.
  EXPECT_EQ(sqlite3_get_autocommit(db->Handle()), 0) << "the caller's transaction was ended";
  db->RunStatement("commit");
  EXPECT_EQ(Count("Person"), 1);
}

TEST_F(ConnectionTest, AFailingActionLeavesNoChangeAndReachesTheCaller) {
  db->EnsureTable<Person>();
  EXPECT_THROW(db->InTransaction([&] {
    Person p = Named("lost");
    db->InsertRecord(p);
    throw Oops();
  }),
               Oops);
  EXPECT_FALSE(db->IsInTransaction());
  EXPECT_EQ(Count("Person"), 0);
  // A second run shows that the rollback left the connection usable and that an action which
  // returns normally is committed.
  db->InTransaction([&] {
    Person p = Named("kept");
    db->InsertRecord(p);
  });
  EXPECT_EQ(Count("Person"), 1);
}

TEST_F(ConnectionTest, CommitAndRollbackWithoutATransactionRunNothing) {
  TakeStatements();
  db->CommitTransaction();
  db->RollbackTransaction();
  EXPECT_TRUE(TakeStatements().empty());
  db->StartTransaction();
  // A second start while one is open does nothing. Starts are not counted, so the single commit
  // below ends the transaction.
  db->StartTransaction();
  EXPECT_THAT(TakeStatements(), ElementsAre("begin"));
  db->CommitTransaction();
  EXPECT_FALSE(db->IsInTransaction());
}

TEST_F(ConnectionTest, InsertRecordsThatFailsRollsBackWhatItBegan) {
  db->EnsureTable<Tagged>();
  // The third row repeats the primary key "a", so the failure comes after two rows have been
  // written and there is something to roll back.
  std::vector<Tagged> rows{{"a", 1}, {"b", 2}, {"a", 3}};
  EXPECT_THROW(db->InsertRecords(rows), DbException);
  EXPECT_FALSE(db->IsInTransaction());
  // The table's name contains a quote, Tag"ged, which is doubled inside a quoted identifier.
  EXPECT_EQ(db->NewCommand("select count(*) from \"Tag\"\"ged\"").ReadScalar<std::int32_t>(), 0);
}

TEST_F(ConnectionTest, InsertRecordsInsideTheCallersTransactionLeavesItOpen) {
  db->EnsureTable<Tagged>();
  db->StartTransaction();
  std::vector<Tagged> rows{{"a", 1}, {"b", 2}, {"a", 3}};
  // Only the failing row is lost. The rows "a" and "b" stay in the caller's open transaction, and
  // the commit below makes them permanent.
  EXPECT_THROW(db->InsertRecords(rows), DbException);
  EXPECT_TRUE(db->IsInTransaction());
  db->CommitTransaction();
  EXPECT_EQ(db->NewCommand("select count(*) from \"Tag\"\"ged\"").ReadScalar<std::int32_t>(), 2);
  std::vector<Tagged> more{{"c", 1}, {"d", 2}};
  EXPECT_EQ(db->InsertRecords(more), 2);
}

TEST_F(ConnectionTest, InsertRecordsLeavesTheCallersTransactionToTheCaller) {
  db->EnsureTable<Tagged>();
  const auto count = [&] {
    return db->NewCommand("select count(*) from \"Tag\"\"ged\"").ReadScalar<std::int32_t>();
  };
  // Opened through the connection, and with a plain begin the connection did not see.
  struct Case {
    std::function<void()> begin;
    std::function<void()> rollback;
  };
  const std::vector<Case> cases{
      {[&] { db->StartTransaction(); }, [&] { db->RollbackTransaction(); }},
      {[&] { db->RunStatement("begin"); }, [&] { db->RunStatement("rollback"); }}};
  // A count of 0 after the caller's rollback proves that InsertRecords did not commit on its own.
  // It also frees the keys "a" and "b" for the second case.
  for (const Case& c : cases) {
    c.begin();
    std::vector<Tagged> rows{{"a", 1}, {"b", 2}};
    EXPECT_EQ(db->InsertRecords(rows), 2);
    EXPECT_EQ(sqlite3_get_autocommit(db->Handle()), 0) << "the caller's transaction was ended";
    c.rollback();
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(db->IsInTransaction());
  }
}

TEST_F(ConnectionTest, TheTransactionFlagFollowsTheDatabaseAfterFailures) {
  db->EnsureTable<Person>();
  // A begin the connection did not see: its own begin then fails, and the flag shows the
  // transaction that is open.
  db->RunStatement("begin");
  EXPECT_THROW(db->StartTransaction(), DbException);
  EXPECT_TRUE(db->IsInTransaction());
  db->CommitTransaction();
  EXPECT_FALSE(db->IsInTransaction());

  // A commit refused while another connection reads: the transaction stays open.
  Person p = Named("first");
  db->InsertRecord(p);
  auto other = OpenAnother();
  auto reading = other->RunQueryLazy<Person>("select * from Person");
  // With no waiting, the commit below reports busy at once instead of retrying until the timeout
  // runs out.
  db->SetBusyTimeout(DbConnection::Milliseconds(0));
  db->StartTransaction();
  Person q = Named("second");
  db->InsertRecord(q);
  {
    // Starting the iteration steps the select to its first row, and its read lock lasts as long as
    // the iterator. The block ends the iterator, which lets the second commit through.
    auto it = reading.begin();
    try {
      db->CommitTransaction();
      FAIL() << "expected busy";
    } catch (const DbException& error) {
      EXPECT_EQ(error.Result(), SQLITE_BUSY);
    }
    // The flag must stay set after the refused commit, because CommitTransaction does nothing when
    // it is clear and the retry would silently lose the second row.
    EXPECT_TRUE(db->IsInTransaction());
  }
  db->CommitTransaction();
  EXPECT_FALSE(db->IsInTransaction());
  EXPECT_EQ(Count("Person"), 2);
}

TEST_F(ConnectionTest, AFailedRollbackDoesNotHideTheOriginalError) {
  // The action ends the transaction behind the connection's back, so the connection's own
  // rollback fails: the action's error is still the one that comes out.
  try {
    db->InTransaction([&] {
      // Going straight to the handle ends the transaction without the connection's knowledge. A
      // failed ASSERT here would return only from the lambda, not from the test.
      ASSERT_EQ(sqlite3_exec(db->Handle(), "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
      throw Oops();
    });
    FAIL() << "expected the original error";
  } catch (const Oops&) {
  }
  // The flag is cleared even though the connection's own rollback failed, since SQLite no longer
  // has a transaction open.
  EXPECT_FALSE(db->IsInTransaction());
}

TEST_F(ConnectionTest, ClosingTwiceAndUsingAClosedConnection) {
  db->EnsureTable<Person>();
  Person p = Named("a");
  db->InsertRecord(p);
  // Insert, load and update all run before the close, so whatever they keep for reuse exists by
  // then and must not be used again afterwards.
  db->LoadByKey<Person>(Value(p.Id));
  db->UpdateRecord(p);
  db->CloseDatabase();
  EXPECT_NO_THROW(db->CloseDatabase());
  EXPECT_FALSE(db->IsOpen());
  EXPECT_EQ(db->Handle(), nullptr);
  // Both the code and the message are checked, so an operation that reaches SQLite with a null
  // handle and fails in some other way does not pass.
  const auto expectNotOpen = [](const std::function<void()>& operation) {
    ExpectDbError(operation, SQLITE_ERROR, "the database is not open");
  };
  expectNotOpen([&] { db->RunStatement("select 1"); });
  expectNotOpen([&] { db->RunQuery<Person>("select * from Person"); });
  expectNotOpen([&] { db->QueryTable<Person>().CountRows(); });
  expectNotOpen([&] { db->StartTransaction(); });
  Person q = Named("b");
  expectNotOpen([&] { db->InsertRecord(q); });
  expectNotOpen([&] { db->LoadByKey<Person>(Value(p.Id)); });
  expectNotOpen([&] { db->UpdateRecord(p); });
  expectNotOpen([&] { db->DeleteRecord(p); });
}

TEST_F(ConnectionTest, ClosingWithAReadStillOpenWaitsForIt) {
  db->EnsureTable<Person>();
  Person p = Named("a");
  db->InsertRecord(p);
  auto reading = db->RunQueryLazy<Person>("select * from Person");
  // Starting the iteration leaves a statement in the middle of its rows. SQLite cannot release a
  // database while such a statement exists, so the close has to be deferred rather than fail.
  auto it = reading.begin();
  EXPECT_EQ(it->Name, "a");
  EXPECT_NO_THROW(db->CloseDatabase());
  it = {}; // finalizes the statement; the database is released with it
  auto other = OpenAnother();
  EXPECT_EQ(other->NewCommand("select count(*) from Person").ReadScalar<std::int32_t>(), 1);
}

TEST_F(ConnectionTest, DestroyingAConnectionClosesItAndDropsItsOpenTransaction) {
  db->EnsureTable<Person>();
  db->StartTransaction();
  Person p = Named("uncommitted");
  db->InsertRecord(p);
  // Destroys the connection with its transaction still open and neither commit nor rollback
  // called.
  db.reset();
  auto other = OpenAnother();
  other->SetBusyTimeout(DbConnection::Milliseconds(0));
  EXPECT_EQ(other->NewCommand("select count(*) from Person").ReadScalar<std::int32_t>(), 0);
  // An exclusive begin succeeds only if no other connection holds a lock on the file. With the
  // timeout at 0, a lock left behind would show up immediately.
  EXPECT_NO_THROW(other->RunStatement("begin exclusive"));
  other->RunStatement("rollback");
}

// No map has been asked for on this connection, so closing must also work when there are no kept
// statements to dispose of.
TEST_F(ConnectionTest, CloseWithoutAnyMapClosesNormally) {
  DbConnection connection(Path());
  EXPECT_NO_THROW(connection.CloseDatabase());
  EXPECT_FALSE(connection.IsOpen());
}

} // namespace
} // namespace zelvor::test
