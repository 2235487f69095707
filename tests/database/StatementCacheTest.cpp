#include "database/DbException.h"
#include "database/InsertStatement.h"
#include "tests/database/TempDatabase.h"
#include "tests/database/TestRecords.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <thread>

namespace zelvor::test {
namespace {

using namespace zelvor::db;

// A record whose property setter reads another record through the same connection, while the
// row that sets it is still being read.
struct Linked {
  std::int32_t Id = 0;
  std::int32_t Next = 0;
  std::string Name;
  std::string NextName;
};
DbConnection* linkedConnection = nullptr;
void DescribeRecord(RecordBuilder<Linked>& r) {
  r.Column("Id", &Linked::Id, Key, AutoIncrement)
      .Property(
          "Next", [](const Linked& l) { return l.Next; },
          [](Linked& l, std::int32_t next) {
            l.Next = next;
            if (next != 0) {
              const auto other = linkedConnection->LoadByKey<Linked>(Value(next));
              l.NextName = other ? other->Name : "<none>";
            }
          })
      .Column("Name", &Linked::Name);
}

class StatementCacheTest : public TempDatabase {
protected:
  void SetUp() override {
    TempDatabase::SetUp();
    db->EnsureTable<Person>();
  }

  int PreparedStatements() {
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db->Handle(), nullptr); s != nullptr;
         s = sqlite3_next_stmt(db->Handle(), s)) {
      ++count;
    }
    return count;
  }

  void PointOperations(Person& person) {
    auto loaded = db->LoadByKey<Person>(Value(person.Id));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Name, person.Name);
    person.Score += 1;
    EXPECT_EQ(db->UpdateRecord(person), 1);
    EXPECT_EQ(db->DeleteRecord(person), 1);
    EXPECT_EQ(db->InsertRecord(person), 1);
  }
};

TEST_F(StatementCacheTest, PointStatementsArePreparedOnceAndPassNoValueToTheNextUse) {
  Person person{0, "first name", 40, 1.0, "k"};
  ASSERT_EQ(db->InsertRecord(person), 1);
  PointOperations(person);
  const int prepared = PreparedStatements();
  // Insert, select, update, delete, and the read of the table's columns, kept as every query.
  EXPECT_EQ(prepared, 5);
  for (int i = 0; i < 5; ++i) {
    PointOperations(person);
  }
  EXPECT_EQ(PreparedStatements(), prepared);
  for (sqlite3_stmt* s = sqlite3_next_stmt(db->Handle(), nullptr); s != nullptr;
       s = sqlite3_next_stmt(db->Handle(), s)) {
    EXPECT_FALSE(sqlite3_stmt_busy(s));
  }
  // Nulls after values, through the same statements: nothing of the earlier use remains.
  Person empty{0, "", std::nullopt, 0, std::nullopt};
  ASSERT_EQ(db->InsertRecord(empty), 1);
  person.Age.reset();
  person.Key.reset();
  ASSERT_EQ(db->UpdateRecord(person), 1);
  for (const Person& stored : {person, empty}) {
    const auto loaded = db->LoadByKey<Person>(Value(stored.Id));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Age, std::nullopt);
    EXPECT_EQ(loaded->Key, std::nullopt);
  }
  EXPECT_EQ(ScalarText("select count(*) from Person where Age is null and Key is null"), "2");
}

TEST_F(StatementCacheTest, AnInsertGivenFewerValuesBindsNullForTheRest) {
  InsertStatement& insert = db->GetTableMap<Person>().GetInsertStatement(*db, "");
  ASSERT_EQ(insert.Run({Value("full"), Value(41), Value(2.5), Value("k")}), 1);
  ASSERT_EQ(insert.Run({Value("short")}), 1);
  EXPECT_EQ(ScalarText("select count(*) from Person where Name = 'short' and Age is null and "
                       "Score is null and Key is null"),
            "1");
}

// A query read whole keeps its statement for the next read of the same text.
TEST_F(StatementCacheTest, AKeptQueryIsReadAfreshEachTime) {
  Person ann{0, "Ann", 30, 1.5, "a"};
  Person bea{0, "Bea", std::nullopt, 2.5, std::nullopt};
  db->InsertRecord(ann);
  db->InsertRecord(bea);
  const std::string text = "select * from Person where Id >= ? order by Id";
  EXPECT_EQ(db->RunQuery<Person>(text, {Value(ann.Id)}).size(), 2u);
  const int prepared = PreparedStatements();
  EXPECT_EQ(db->RunQuery<Person>(text, {Value(bea.Id)}).size(), 1u);
  EXPECT_EQ(PreparedStatements(), prepared);

  // The same text read into another type maps its own columns.
  struct NameOnly {
    std::int32_t Id = 0;
    std::string Name;
  };
  static const RecordType nameOnly(
      typeid(NameOnly), "NameOnly", "Person",
      [] {
        std::vector<PropertyInfo> properties(2);
        properties[0].Name = "Id";
        properties[0].ValueType = ValueTraits<std::int32_t>::Type();
        properties[0].Markers.Add(Key);
        properties[0].Get = [](const void* r) {
          return Value(static_cast<const NameOnly*>(r)->Id);
        };
        properties[0].Set = [](void* r, Value&& v) {
          static_cast<NameOnly*>(r)->Id = ValueTraits<std::int32_t>::FromValue(std::move(v));
        };
        properties[1].Name = "Name";
        properties[1].ValueType = ValueTraits<std::string>::Type();
        properties[1].Get = [](const void* r) {
          return Value(static_cast<const NameOnly*>(r)->Name);
        };
        properties[1].Set = [](void* r, Value&& v) {
          static_cast<NameOnly*>(r)->Name = ValueTraits<std::string>::FromValue(std::move(v));
        };
        return properties;
      }(),
      [] { return std::static_pointer_cast<void>(std::make_shared<NameOnly>()); });
  const auto names = db->RunMappedQuery(db->GetTableMap(nameOnly), text, {Value(ann.Id)});
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(static_cast<const NameOnly*>(names[1].get())->Name, "Bea");
  const auto people = db->RunQuery<Person>(text, {Value(ann.Id)});
  ASSERT_EQ(people.size(), 2u);
  EXPECT_EQ(people[0].Age, 30);
  EXPECT_EQ(people[1].Age, std::nullopt);

  // A read with fewer values than the text has takes none of the last read's: the missing one
  // is null, which matches no row.
  EXPECT_TRUE(db->RunQuery<Person>(text).empty());

  // A table changed under the kept statement is read as it is now; a dropped one is an error.
  db->RunStatement("update Person set Name = 'Cai' where Id = ?", {Value(bea.Id)});
  EXPECT_EQ(db->RunQuery<Person>(text, {Value(bea.Id)}).at(0).Name, "Cai");
  db->RunStatement("drop table Person");
  EXPECT_THROW(db->RunQuery<Person>(text, {Value(ann.Id)}), DbException);
  db->EnsureTable<Person>();
  EXPECT_TRUE(db->RunQuery<Person>(text, {Value(ann.Id)}).empty());
}

TEST_F(StatementCacheTest, AParameterAKeptQueryLeavesUnboundIsNullNotTheLastReadsValue) {
  Person ann{0, "Ann", 30, 1.5, "a"};
  Person bea{0, "Bea", 40, 2.5, "b"};
  db->InsertRecord(ann);
  db->InsertRecord(bea);
  const auto read = [&](const std::vector<std::pair<std::string, std::string>>& bindings) {
    DbCommand command =
        db->NewCommand("select * from Person where Name = :first or Name = :second order by Id");
    for (const auto& [name, value] : bindings) {
      command.AddBinding(name, Value(value));
    }
    std::vector<std::string> names;
    for (const Person& person : command.ReadAll<Person>()) {
      names.push_back(person.Name);
    }
    return names;
  };
  EXPECT_THAT(read({{":first", "Ann"}, {":second", "Bea"}}), ::testing::ElementsAre("Ann", "Bea"));
  // As many values as parameters, yet one parameter unbound: one name the text lacks, then one
  // name twice.
  EXPECT_THAT(read({{":first", "Ann"}, {":third", "Bea"}}), ::testing::ElementsAre("Ann"));
  EXPECT_THAT(read({{":second", "Bea"}, {":second", "Bea"}}), ::testing::ElementsAre("Bea"));
}

// Texts of a record are bound without a copy; no statement may point to them once the operation
// that bound them is over, whether it worked or failed: the record may change or go.
TEST_F(StatementCacheTest, NoStatementPointsToARecordsTextOnceItsOperationEnds) {
  db->EnsureTable<Tagged>();
  db->RunStatement("create unique index PersonName on Person (Name)");
  const std::string text(200, 't');
  Person kept{0, "kept", {}, 0, {}};
  db->InsertRecord(kept);
  Person taken{0, "taken", {}, 0, {}};
  db->InsertRecord(taken);
  std::vector<Person> people{{0, text + "1", {}, 0, text}, {0, text + "2", {}, 0, text}};
  Person person{0, text, {}, 0, text};
  Tagged tagged{text, 1};
  struct Operation {
    const char* name;
    std::function<void()> run;
    // The texts the operation bound, changed in place once it is over.
    std::vector<std::string*> texts;
  };
  const std::vector<Operation> operations{
      {"insert", [&] { db->InsertRecord(person); }, {&person.Name, &*person.Key}},
      {"batch insert", [&] { db->InsertRecords(people); }, {&people[1].Name, &*people[1].Key}},
      {"update",
       [&] {
         kept.Key = text;
         db->UpdateRecord(kept);
       },
       {&*kept.Key}},
      {"failed update",
       [&] {
         kept.Name = "taken";
         kept.Key = text;
         EXPECT_THROW(db->UpdateRecord(kept), DbException);
       },
       {&kept.Name, &*kept.Key}},
      {"delete by a text key",
       [&] {
         db->InsertRecord(tagged);
         EXPECT_EQ(db->DeleteRecord(tagged), 1);
       },
       {&tagged.Tag}},
  };
  for (const Operation& operation : operations) {
    SCOPED_TRACE(operation.name);
    operation.run();
    for (std::string* bound : operation.texts) {
      std::fill(bound->begin(), bound->end(), 'z');
    }
    for (sqlite3_stmt* s = sqlite3_next_stmt(db->Handle(), nullptr); s != nullptr;
         s = sqlite3_next_stmt(db->Handle(), s)) {
      char* expanded = sqlite3_expanded_sql(s);
      ASSERT_NE(expanded, nullptr);
      EXPECT_EQ(std::string(expanded).find("zzzz"), std::string::npos) << expanded;
      sqlite3_free(expanded);
    }
  }
}

TEST_F(StatementCacheTest, AFailedUseLeavesTheStatementReadyForTheNext) {
  db->EnsureTable<AllTypes>();
  db->RunStatement("create unique index PersonName on Person (Name)");
  Person a{0, "a", {}, 0, {}};
  Person b{0, "b", {}, 0, {}};
  db->InsertRecord(a);
  db->InsertRecord(b);
  b.Name = "a";
  ExpectDbError([&] { db->UpdateRecord(b); }, SQLITE_CONSTRAINT);
  b.Name = "c";
  EXPECT_EQ(db->UpdateRecord(b), 1);

  // A row that cannot be read into the record fails the load, and the next load works.
  AllTypes stored;
  db->InsertRecord(stored);
  db->RunStatement("update AllTypes set Dt = 'not a date'");
  EXPECT_THROW(db->LoadByKey<AllTypes>(Value(stored.Id)), std::invalid_argument);
  db->RunStatement("update AllTypes set Dt = null");
  EXPECT_TRUE(db->LoadByKey<AllTypes>(Value(stored.Id)));
  EXPECT_EQ(db->LoadByKey<Person>(Value(b.Id))->Name, "c");
}

TEST_F(StatementCacheTest, AConnectionUsedWhileAStatementOfItIsBusyRunsAStatementOfItsOwn) {
  db->EnsureTable<Linked>();
  linkedConnection = db.get();
  Linked tail{0, 0, "tail", {}};
  db->InsertRecord(tail);
  Linked head{0, tail.Id, "head", {}};
  db->InsertRecord(head);
  const auto loaded = db->LoadByKey<Linked>(Value(head.Id));
  linkedConnection = nullptr;
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Name, "head");
  EXPECT_EQ(loaded->NextName, "tail");
}

TEST_F(StatementCacheTest, ATableRebuiltInAnotherColumnOrderIsReadByName) {
  Person person{0, "Ann", 30, 2.5, "k"};
  db->InsertRecord(person);
  EXPECT_EQ(db->LoadByKey<Person>(Value(person.Id))->Age, 30);
  // The cached select is prepared again by the database, with its columns in the new order.
  db->RunStatement("drop table Person");
  db->RunStatement("create table Person (Score float, Key text, Name text, Id integer primary key, "
                   "Age integer)");
  db->RunStatement("insert into Person values (7.5, 'z', 'Bea', 1, 41)");
  const auto loaded = db->LoadByKey<Person>(Value(1));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Name, "Bea");
  EXPECT_EQ(loaded->Age, 41);
  EXPECT_EQ(loaded->Score, 7.5);
  EXPECT_EQ(loaded->Key, "z");
}

TEST_F(StatementCacheTest, TwoThreadsOnOneConnection) {
  if (sqlite3_threadsafe() != 1) {
    GTEST_SKIP() << "the database library does not serialise a connection";
  }
  // What is tested is two threads on the cached statements, not the disk: without waiting for
  // each change to reach it, the same work takes a fraction of the time.
  db->RunStatement("pragma synchronous = off");
  constexpr int perThread = 100;
  constexpr int rounds = 3;
  std::vector<Person> people;
  for (int i = 0; i < 2 * perThread; ++i) {
    people.push_back(Person{0, "p" + std::to_string(i), i, 0, {}});
  }
  ASSERT_EQ(db->InsertRecords(people), 2 * perThread);
  const auto work = [&](int first) {
    for (int round = 0; round < rounds; ++round) {
      for (int i = first; i < first + perThread; ++i) {
        auto loaded = db->LoadByKey<Person>(Value(people[static_cast<std::size_t>(i)].Id));
        ASSERT_TRUE(loaded);
        loaded->Score += 1;
        ASSERT_EQ(db->UpdateRecord(*loaded), 1);
      }
    }
  };
  std::thread other(work, perThread);
  work(0);
  other.join();
  EXPECT_EQ(ScalarText("select count(*) from Person where Score = 3"), "200");
  std::thread deleting([&] {
    for (int i = perThread; i < 2 * perThread; ++i) {
      db->DeleteRecord(people[static_cast<std::size_t>(i)]);
    }
  });
  for (int i = 0; i < perThread; ++i) {
    db->DeleteRecord(people[static_cast<std::size_t>(i)]);
  }
  deleting.join();
  EXPECT_EQ(ScalarText("select count(*) from Person"), "0");
}

TEST_F(StatementCacheTest, APropertyDescribedWithoutACellTravelsThroughValues) {
  // A description made by hand, with only a getter and a setter per property.
  struct Plain {
    std::int32_t Id = 0;
    std::string Text;
  };
  std::vector<PropertyInfo> properties(2);
  properties[0].Name = "Id";
  properties[0].ValueType = ValueTraits<std::int32_t>::Type();
  properties[0].Markers.Add(Key);
  properties[0].Markers.Add(AutoIncrement);
  properties[0].Get = [](const void* r) { return Value(static_cast<const Plain*>(r)->Id); };
  properties[0].Set = [](void* r, Value&& v) {
    static_cast<Plain*>(r)->Id = ValueTraits<std::int32_t>::FromValue(std::move(v));
  };
  properties[1].Name = "Text";
  properties[1].ValueType = ValueTraits<std::string>::Type();
  properties[1].Get = [](const void* r) { return Value(static_cast<const Plain*>(r)->Text); };
  properties[1].Set = [](void* r, Value&& v) {
    static_cast<Plain*>(r)->Text = ValueTraits<std::string>::FromValue(std::move(v));
  };
  const RecordType type(typeid(Plain), "Plain", "Plain", std::move(properties),
                        [] { return std::static_pointer_cast<void>(std::make_shared<Plain>()); });
  db->EnsureTable(type);
  Plain plain{0, "by value"};
  EXPECT_EQ(db->InsertRecord(RecordRef{&plain, &type}), 1);
  EXPECT_EQ(plain.Id, 1);
  plain.Text = "changed";
  EXPECT_EQ(db->UpdateRecord(RecordRef{&plain, &type}), 1);
  const auto rows = db->RunMappedQuery(db->GetTableMap(type), "select * from Plain");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(static_cast<const Plain*>(rows[0].get())->Text, "changed");
}

} // namespace
} // namespace zelvor::test
