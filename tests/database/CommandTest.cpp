#include "database/DbException.h"
#include "database/NotSupportedError.h"
#include "tests/database/TempDatabase.h"
#include "tests/database/TestRecords.h"

#include <gmock/gmock.h>

#include <limits>

namespace zelvor::test {
namespace {

using namespace zelvor::db;
using ::testing::HasSubstr;

class CommandTest : public TempDatabase {
protected:
  void SetUp() override {
    TempDatabase::SetUp();
    db->EnsureTable<AllTypes>();
    db->EnsureTable<Person>();
  }

  AllTypes LoadOnly() {
    auto rows = db->RunQuery<AllTypes>("select * from AllTypes");
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? AllTypes{} : rows.front();
  }
};

TEST_F(CommandTest, EveryTypeTravelsAndReadsBack) {
  AllTypes in;
  in.B = true;
  in.I8 = -5;
  in.U8 = 250;
  in.I16 = -30000;
  in.U16 = 65000;
  in.I32 = std::numeric_limits<std::int32_t>::min();
  in.U32 = std::numeric_limits<std::uint32_t>::max();
  in.I64 = std::numeric_limits<std::int64_t>::max();
  in.F = 1.5f;
  in.D = 2.25;
  in.S = "h\xC3\xA9llo";
  in.Dt = DateTime::FromParts(2024, 2, 29, 13, 45, 7, 250).AddTicks(1234);
  in.E = Colour::Blue;
  in.Blob = {1, 2, 0, 3};
  in.OptI = 7;
  in.OptS = "x";
  in.OptBlob = Bytes{9};
  ASSERT_EQ(db->InsertRecord(in), 1);
  EXPECT_EQ(in.Id, 1);

  const AllTypes out = LoadOnly();
  EXPECT_EQ(out.Id, 1);
  EXPECT_EQ(out.B, true);
  EXPECT_EQ(out.I8, -5);
  EXPECT_EQ(out.U8, 250);
  EXPECT_EQ(out.I16, -30000);
  EXPECT_EQ(out.U16, 65000);
  EXPECT_EQ(out.I32, in.I32);
  EXPECT_EQ(out.U32, in.U32);
  EXPECT_EQ(out.I64, in.I64);
  EXPECT_EQ(out.F, 1.5f);
  EXPECT_EQ(out.D, 2.25);
  EXPECT_EQ(out.S, in.S);
  EXPECT_EQ(out.Dt, in.Dt);
  EXPECT_EQ(out.E, Colour::Blue);
  EXPECT_EQ(out.Blob, in.Blob);
  EXPECT_EQ(out.OptI, 7);
  EXPECT_EQ(out.OptS, "x");
  EXPECT_EQ(out.OptBlob, Bytes{9});
  EXPECT_EQ(out.OptD, std::nullopt);

  // How the values are stored.
  EXPECT_EQ(ScalarText("select typeof(U32) || typeof(I64) || typeof(E) || typeof(Blob) || "
                       "typeof(F) || typeof(OptD) from AllTypes"),
            "integerintegerintegerblobrealnull");
  EXPECT_EQ(ScalarText("select Dt from AllTypes"), "2024-02-29 13:45:07.2501234");
  EXPECT_EQ(ScalarText("select U32 from AllTypes"), "4294967295");
  EXPECT_EQ(ScalarText("select E from AllTypes"), "7");
}

TEST_F(CommandTest, NullColumnsGiveDefaultsOrNone) {
  db->RunStatement("insert into AllTypes (Id) values (1)");
  const AllTypes out = LoadOnly();
  EXPECT_EQ(out.I32, 0);
  EXPECT_EQ(out.B, false);
  EXPECT_EQ(out.S, "");
  EXPECT_EQ(out.Dt, DateTime::MinValue());
  EXPECT_TRUE(out.Blob.empty());
  EXPECT_EQ(out.OptI, std::nullopt);
  EXPECT_EQ(out.OptS, std::nullopt);
  EXPECT_EQ(out.OptBlob, std::nullopt);
}

TEST_F(CommandTest, EmptyByteArrayIsAnEmptyBlobNotNull) {
  AllTypes in;
  in.OptBlob.emplace();
  db->InsertRecord(in);
  EXPECT_EQ(ScalarText("select typeof(OptBlob) || length(OptBlob) from AllTypes"), "blob0");
  EXPECT_EQ(LoadOnly().OptBlob, Bytes{});
}

TEST_F(CommandTest, TextWithAnEmbeddedNulIsKeptWhole) {
  AllTypes in;
  in.S = std::string("ab\0cd", 5);
  db->InsertRecord(in);
  EXPECT_EQ(LoadOnly().S, std::string("ab\0cd", 5));
}

TEST_F(CommandTest, ColumnsAreReadAsThePropertyWantsThem) {
  struct Case {
    const char* assignment;
    std::function<void(const AllTypes&)> check;
  };
  const std::vector<Case> cases = {
      {"B = 2", [](const AllTypes& r) { EXPECT_FALSE(r.B); }},
      {"B = 1", [](const AllTypes& r) { EXPECT_TRUE(r.B); }},
      {"I8 = 300", [](const AllTypes& r) { EXPECT_EQ(r.I8, 44); }},
      {"U8 = 511", [](const AllTypes& r) { EXPECT_EQ(r.U8, 255); }},
      {"I16 = 65537", [](const AllTypes& r) { EXPECT_EQ(r.I16, 1); }},
      {"I32 = '42abc'", [](const AllTypes& r) { EXPECT_EQ(r.I32, 42); }},
      {"S = 12.5", [](const AllTypes& r) { EXPECT_EQ(r.S, "12.5"); }},
      {"F = 0.1", [](const AllTypes& r) { EXPECT_EQ(r.F, 0.1f); }},
      {"E = 2", [](const AllTypes& r) { EXPECT_EQ(r.E, Colour::Green); }},
      {"Dt = '2001-02-03'",
       [](const AllTypes& r) { EXPECT_EQ(r.Dt, DateTime::FromParts(2001, 2, 3)); }},
  };
  db->RunStatement("insert into AllTypes (Id) values (1)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assignment);
    db->RunStatement(std::string("update AllTypes set ") + c.assignment);
    c.check(LoadOnly());
  }
}

TEST_F(CommandTest, UnreadableDateTextIsAnError) {
  db->RunStatement("insert into AllTypes (Id, Dt) values (1, 'soon')");
  EXPECT_THROW(LoadOnly(), std::invalid_argument);
}

TEST_F(CommandTest, UnsupportedTypesAreRefusedWhenReadOrBound) {
  db->RunStatement("create table Unsupported (Id integer primary key, Big integer)");
  db->RunStatement("insert into Unsupported values (1, 2)");
  try {
    db->RunQuery<Unsupported>("select * from Unsupported");
    FAIL() << "expected a refusal";
  } catch (const NotSupportedError& error) {
    EXPECT_EQ(std::string(error.what()), "columns cannot be read as type unsigned long");
  }
  try {
    db->RunStatement("select ?", {Value(OtherValue{"Gizmo"})});
    FAIL() << "expected a refusal";
  } catch (const NotSupportedError& error) {
    EXPECT_EQ(std::string(error.what()), "values of type Gizmo cannot be bound");
  }
  Unsupported record;
  EXPECT_THROW(db->InsertRecord(record), NotSupportedError);
}

TEST_F(CommandTest, NamedBindingsDoNotAdvanceThePositions) {
  DbCommand command = db->NewCommand("select ?1 as S, ?2 as OptS, :b as I32");
  command.AddBinding(Value("a"));
  command.AddBinding(std::string(":b"), Value(7));
  command.AddBinding(Value("c"));
  command.AddBinding(std::string(":absent"), Value(9)); // goes nowhere
  const auto rows = command.ReadAll<AllTypes>();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].S, "a");
  EXPECT_EQ(rows[0].OptS, "c");
  EXPECT_EQ(rows[0].I32, 7);
  EXPECT_EQ(command.Bindings()[0].Index, 1);
  EXPECT_EQ(command.Bindings()[1].Index, 3);
  EXPECT_EQ(command.Bindings()[2].Index, 2);
  EXPECT_EQ(command.Bindings()[3].Index, 0);
}

TEST_F(CommandTest, AFailedBindIsAnError) {
  try {
    db->RunStatement("select ?", {Value(1), Value(2)});
    FAIL() << "expected an error";
  } catch (const DbException& error) {
    EXPECT_EQ(error.Result(), SQLITE_RANGE);
  }
}

TEST_F(CommandTest, StatementsThatReturnRowsFailInRunNonQuery) {
  try {
    db->RunStatement("select 1");
    FAIL() << "expected an error";
  } catch (const DbException& error) {
    EXPECT_EQ(error.Result(), 100);
    EXPECT_EQ(std::string(error.what()), "Row");
  }
}

TEST_F(CommandTest, PrepareAndStepErrorsCarryTheDatabaseMessage) {
  try {
    db->RunStatement("select * from Missing");
    FAIL() << "expected an error";
  } catch (const DbException& error) {
    EXPECT_EQ(error.Result(), SQLITE_ERROR);
    EXPECT_EQ(std::string(error.what()), "no such table: Missing");
  }
}

TEST_F(CommandTest, ASecondStatementInOneTextIsRefusedAndNothingRuns) {
  const std::string refused = "a text with more than one statement cannot be run";
  const std::vector<std::function<void()>> runs{
      [&] { db->RunStatement("insert into Person (Name) values ('x'); drop table Person"); },
      [&] { db->RunStatement("insert into Person (Name) values ('x');;drop table Person;"); },
      [&] { db->RunStatement("insert into Person (Name) values ('x'); -- c\n drop table Person"); },
      [&] { db->RunStatement("insert into Person (Name) values ('x'); nonsense"); },
      [&] { db->RunQuery<Person>("select * from Person; delete from Person"); },
      [&] { db->RunQueryLazy<Person>("select * from Person; delete from Person").ToVector(); },
      [&] { db->NewCommand("select 1; delete from Person").ReadScalar<std::int32_t>(); }};
  for (const auto& run : runs) {
    try {
      run();
      ADD_FAILURE() << "expected a refusal";
    } catch (const NotSupportedError& error) {
      EXPECT_EQ(std::string(error.what()), refused);
    }
  }
  EXPECT_EQ(ScalarText("select count(*) from Person"), "0");
  // One statement with only blanks, semicolons and comments after it runs.
  EXPECT_EQ(db->RunStatement("insert into Person (Name) values ('y');"), 1);
  EXPECT_EQ(db->RunStatement("insert into Person (Name) values ('z') ; ; -- done\n /* end */ "), 1);
  EXPECT_EQ(db->NewCommand("select count(*) from Person;").ReadScalar<std::int32_t>(), 2);
}

TEST_F(CommandTest, ReadScalar) {
  Person a{0, "a", {}, 0, {}};
  Person b{0, "b", {}, 0, {}};
  db->InsertRecord(a);
  db->InsertRecord(b);
  EXPECT_EQ(db->NewCommand("select count(*) from Person").ReadScalar<std::int32_t>(), 2);
  EXPECT_EQ(db->NewCommand("select Id from Person where 0").ReadScalar<std::int32_t>(), 0);
  EXPECT_EQ(db->NewCommand("select null").ReadScalar<std::int32_t>(), 0);
  EXPECT_EQ(
      db->NewCommand("select Name from Person where Id = ?", {Value(2)}).ReadScalar<std::string>(),
      "b");
}

TEST_F(CommandTest, AFailedReadIsAnErrorNotAnEmptyResult) {
  Person a{0, "a", {}, 0, {}};
  db->InsertRecord(a);
  auto other = OpenAnother();
  other->RunStatement("begin exclusive");
  db->SetBusyTimeout(DbConnection::Milliseconds(0));
  const auto expectBusy = [](const std::function<void()>& read) {
    ExpectDbError(read, SQLITE_BUSY);
  };
  expectBusy([&] { db->RunQuery<Person>("select * from Person"); });
  expectBusy([&] { db->NewCommand("select count(*) from Person").ReadScalar<std::int32_t>(); });
  expectBusy([&] {
    for (const Person& p : db->RunQueryLazy<Person>("select * from Person")) {
      (void)p;
    }
  });
  expectBusy([&] { db->QueryTable<Person>().CountRows(); });
  other->RunStatement("rollback");
  EXPECT_EQ(db->QueryTable<Person>().CountRows(), 1);
}

TEST_F(CommandTest, NonAsciiNamesArePassedByTheirByteLength) {
  db->RunStatement("create table \"Caf\xC3\xA9\" (\"Prix\xE2\x82\xAC\" integer)");
  EXPECT_EQ(
      db->RunStatement("insert into \"Caf\xC3\xA9\" (\"Prix\xE2\x82\xAC\") values (?)", {Value(3)}),
      1);
  EXPECT_EQ(
      db->NewCommand("select \"Prix\xE2\x82\xAC\" from \"Caf\xC3\xA9\"").ReadScalar<std::int32_t>(),
      3);
}

TEST_F(CommandTest, LazySequencesRunPerEnumerationAndFinalizeWhenAbandoned) {
  for (const char* name : {"a", "b", "c"}) {
    Person p{0, name, {}, 0, {}};
    db->InsertRecord(p);
  }
  auto sequence = db->RunQueryLazy<Person>("select * from Person order by Id");
  TakeStatements();
  std::vector<std::string> names;
  for (const Person& p : sequence) {
    names.push_back(p.Name);
  }
  for (const Person& p : sequence) {
    names.push_back(p.Name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
  EXPECT_EQ(TakeStatements().size(), 2u);
  auto openStatements = [&] {
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db->Handle(), nullptr); s != nullptr;
         s = sqlite3_next_stmt(db->Handle(), s)) {
      ++count;
    }
    return count;
  };
  const int before = openStatements(); // the cached insert
  {
    auto it = sequence.begin();
    EXPECT_EQ(it->Name, "a");
    EXPECT_EQ(openStatements(), before + 1);
  }
  EXPECT_EQ(openStatements(), before);
}

TEST_F(CommandTest, ResultColumnsWithoutPropertiesAreSkipped) {
  const auto rows = db->RunQuery<Person>("select 5 as Id, 'n' as Name, 1 as Unknown");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Id, 5);
  EXPECT_EQ(rows[0].Name, "n");
  EXPECT_EQ(rows[0].Age, std::nullopt);
  EXPECT_EQ(rows[0].Score, 0);
}

TEST_F(CommandTest, ToStringListsTheBindings) {
  DbCommand command = db->NewCommand("select ?, ?", {Value(1), Value("two")});
  EXPECT_EQ(command.ToString(), "select ?, ?\n  [0] 1\n  [1] two");
}

TEST_F(CommandTest, InsertStatementSurvivesAConstraintFailure) {
  db->EnsureTable<Tagged>();
  Tagged a{"a", 1};
  Tagged again{"a", 2};
  Tagged b{"b", 3};
  EXPECT_EQ(db->InsertRecord(a), 1);
  try {
    db->InsertRecord(again);
    FAIL() << "expected an error";
  } catch (const DbException& error) {
    EXPECT_EQ(error.Result(), SQLITE_CONSTRAINT);
    EXPECT_EQ(std::string(error.what()), "Constraint");
  }
  EXPECT_EQ(db->InsertRecord(b), 1);
  EXPECT_EQ(db->NewCommand("select count(*) from \"Tag\"\"ged\"").ReadScalar<std::int32_t>(), 2);
}

TEST_F(CommandTest, MappedQueriesCreateRecordsOfTheMapsType) {
  Person p{0, "m", 30, 1.0, {}};
  db->InsertRecord(p);
  const TableMap& map = db->GetTableMap<Person>();
  auto records = db->RunMappedQuery(map, "select * from Person");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(static_cast<Person*>(records[0].get())->Age, 30);
  int count = 0;
  for (const auto& record : db->RunMappedQueryLazy(map, "select * from Person")) {
    EXPECT_EQ(static_cast<Person*>(record.get())->Name, "m");
    ++count;
  }
  EXPECT_EQ(count, 1);
}

} // namespace
} // namespace zelvor::test
