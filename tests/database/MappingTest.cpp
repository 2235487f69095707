/*
 * Checks how record types become table maps and how those maps become SQL. GetTableMap builds a
 * map from a type's properties and markers, StatementText and SqlTypeRules turn it into
 * declarations, and the map's insert statement leaves out the columns that the database fills. The
 * connection hands out the same map for the same type, so tests compare addresses to tell maps
 * apart. Unsupported column types are refused when the table is declared, not when its map is
 * built.
 */
#include "database/DbException.h"
#include "database/InsertStatement.h"
#include "database/NotSupportedError.h"
#include "database/SqlTypeRules.h"
#include "database/StatementText.h"
#include "tests/database/TempDatabase.h"
#include "tests/database/TestRecords.h"

#include <gmock/gmock.h>

namespace zelvor::test {
namespace {

using namespace zelvor::db;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Keeps the map's column order, which the tests compare exactly.
std::vector<std::string> ColumnNames(const TableMap& map) {
  std::vector<std::string> names;
  for (const ColumnMap& column : map.Columns()) {
    names.push_back(column.Name());
  }
  return names;
}

class MappingTest : public TempDatabase {};

TEST_F(MappingTest, DeclaresEveryTypeWithItsWordAndClauses) {
  const TableMap& map = db->GetTableMap<AllTypes>();
  // Only the key is declared "not null"; the other columns carry no such clause, whether the
  // property is optional or not.
  EXPECT_EQ(StatementText::CreateTable(map),
            "create table if not exists \"AllTypes\" (\"Id\" integer primary key autoincrement "
            "not null, \"B\" integer, \"I8\" integer, \"U8\" integer, \"I16\" integer, \"U16\" "
            "integer, \"I32\" integer, \"U32\" integer, \"I64\" integer, \"F\" float, \"D\" float, "
            "\"S\" varchar(140), \"Dt\" datetime, \"E\" integer, \"Blob\" blob, \"OptI\" integer, "
            "\"OptS\" varchar(140), \"OptBlob\" blob, \"OptD\" float)");
  const ColumnMap* optional = map.FindColumnByName("OptI");
  ASSERT_NE(optional, nullptr);
  // An optional is described by the type it wraps, with the possible absence kept apart in
  // AllowsNull.
  EXPECT_EQ(optional->ValueType().Kind, ValueKind::Int32);
  EXPECT_TRUE(optional->AllowsNull());
  EXPECT_FALSE(map.FindColumnByName("Id")->AllowsNull());
}

TEST_F(MappingTest, KeyAndAutoIncrementColumns) {
  const TableMap& map = db->GetTableMap<Person>();
  EXPECT_EQ(map.TableName(), "Person");
  ASSERT_NE(map.KeyColumn(), nullptr);
  EXPECT_EQ(map.KeyColumn()->Name(), "Id");
  EXPECT_EQ(map.AutoKeyColumn(), map.KeyColumn());
  EXPECT_TRUE(map.HasAutoKey());
  std::vector<std::string> insertable;
  for (const ColumnMap* column : map.InsertableColumns()) {
    insertable.push_back(column->Name());
  }
  // The automatic key is missing here because the database assigns it.
  EXPECT_THAT(insertable, ElementsAre("Name", "Age", "Score", "Key"));
  EXPECT_EQ(map.BuildInsertStatement(*db, "")->Text(),
            "insert into \"Person\" (\"Name\",\"Age\",\"Score\",\"Key\") values (?,?,?,?)");
  // The conflict clause goes between "insert" and "into"; the rest of the text is the same.
  EXPECT_EQ(map.BuildInsertStatement(*db, "or replace")->Text(),
            "insert or replace into \"Person\" (\"Name\",\"Age\",\"Score\",\"Key\") values "
            "(?,?,?,?)");
}

TEST_F(MappingTest, MarkersIgnoredReadOnlyAndPrivateSetters) {
  const TableMap& map = db->GetTableMap<Marked>();
  // Ignored and read-only properties get no column; a private setter still maps.
  EXPECT_THAT(ColumnNames(map), ElementsAre("Id", "Title", "Counter", "Nocase", "Empty", "Secret"));
  // The first length marker counts; an empty collation adds nothing.
  EXPECT_EQ(StatementText::CreateTable(map),
            "create table if not exists \"Marked\" (\"Id\" integer primary key autoincrement not "
            "null, \"Title\" varchar(10), \"Counter\" integer autoincrement, \"Nocase\" "
            "varchar(140) collate NOCASE, \"Empty\" varchar(140), \"Secret\" varchar(140))");
  const ColumnMap* counter = map.FindColumnByName("Counter");
  EXPECT_TRUE(counter->IsAutoIncrement());
  EXPECT_TRUE(counter->AllowsNull());
  // Counter is marked auto-increment too, but only the key can be the automatic key, so its marker
  // does not displace Id.
  EXPECT_EQ(map.AutoKeyColumn(), map.FindColumnByName("Id"));
  // Lookup by name is case-sensitive: "title" does not find Title.
  EXPECT_EQ(map.FindColumnByName("title"), nullptr);
  EXPECT_EQ(map.FindColumnByName("Nope"), nullptr);

  Marked record;
  // Values travel through an untyped record pointer, so the caller must pass an object of the type
  // the map was built for.
  map.FindColumnByName("Secret")->AssignValue(&record, Value(std::string("hidden")));
  EXPECT_EQ(record.Secret(), "hidden");
  EXPECT_EQ(map.FindColumnByName("Secret")->ReadValue(&record), Value(std::string("hidden")));
}

TEST_F(MappingTest, AutoIncrementWithoutKeyGetsNoIdAndIsNotInserted) {
  // The database refuses an auto-increment clause on a column that is not the key.
  EXPECT_THROW(db->EnsureTable<Marked>(), DbException);
  const TableMap& map = db->GetTableMap<Marked>();
  std::vector<std::string> insertable;
  for (const ColumnMap* column : map.InsertableColumns()) {
    insertable.push_back(column->Name());
  }
  // Counter is left out because of its auto-increment marker alone, though it is not the key; Id
  // is left out as the automatic key.
  EXPECT_THAT(insertable, ElementsAre("Title", "Nocase", "Empty", "Secret"));
}

// Both columns keep their own primary key clause while the map takes the later one as its key.
// Only the text is compared, as SQLite refuses a table with two such clauses.
TEST_F(MappingTest, TwoKeysTheLaterWins) {
  const TableMap& map = db->GetTableMap<TwoKeys>();
  EXPECT_EQ(map.KeyColumn()->Name(), "Second");
  EXPECT_FALSE(map.HasAutoKey());
  EXPECT_EQ(SqlTypeRules::ColumnDeclaration(map.Columns()[0]),
            "\"First\" integer primary key not null");
  EXPECT_EQ(SqlTypeRules::ColumnDeclaration(map.Columns()[1]),
            "\"Second\" integer primary key not null");
}

TEST_F(MappingTest, UnsupportedTypeIsRefusedWhenDeclaredNamingIt) {
  // Building the map does not test the types.
  const TableMap& map = db->GetTableMap<Unsupported>();
  EXPECT_EQ(map.Columns().size(), 2u);
  try {
    db->EnsureTable<Unsupported>();
    FAIL() << "expected a refusal";
  } catch (const NotSupportedError& error) {
    EXPECT_EQ(std::string(error.what()), "columns of type unsigned long are not supported");
  }
  // The refusal comes while the text is being built, before a statement runs, so no table is left
  // behind.
  EXPECT_EQ(TableSql("Unsupported"), "<no row>");
}

// The collation name goes into the declaration without quotes, as in "collate NOCASE", so further
// SQL in it would become part of the statement. Anything but an identifier is therefore refused.
TEST_F(MappingTest, CollationMustBeAnIdentifier) {
  PropertyInfo property;
  property.Name = "Name";
  property.ValueType = ValueTraits<std::string>::Type();
  property.Markers.Add(Collation("NOCASE); drop table x; --"));
  property.Get = [](const void*) { return Value(); };
  property.Set = [](void*, Value&&) {};
  EXPECT_THROW(SqlTypeRules::ColumnDeclaration(ColumnMap(property)), NotSupportedError);
}

TEST_F(MappingTest, IdentifiersAreQuotedWithEmbeddedQuotesDoubled) {
  const TableMap& map = db->GetTableMap<Tagged>();
  EXPECT_EQ(StatementText::CreateTable(map),
            "create table if not exists \"Tag\"\"ged\" (\"Tag\" varchar(140) primary key not null, "
            "\"Co\"\"unt\" integer)");
  // The index name joins table and column with an underscore first and is then quoted as a whole,
  // so quotes from both names are doubled.
  EXPECT_EQ(
      StatementText::CreateIndex(map, map.Columns()[1]),
      "create index if not exists \"Tag\"\"ged_Co\"\"unt\" on \"Tag\"\"ged\" (\"Co\"\"unt\")");
  EXPECT_EQ(db->EnsureTable<Tagged>(), 0);
  // The quote in this key needs no doubling: values are bound as parameters and do not become part
  // of the SQL text.
  Tagged row{"a\"b", 3};
  EXPECT_EQ(db->InsertRecord(row), 1);
  auto loaded = db->LoadByKey<Tagged>(Value(std::string("a\"b")));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Count, 3);
}

TEST_F(MappingTest, InsertStatementIsCachedPerConflictClause) {
  db->EnsureTable<Person>();
  TableMap& map = db->GetTableMap<Person>();
  InsertStatement* first = &map.GetInsertStatement(*db, "");
  // Fetching the statement does not prepare it; that waits for the first insert.
  EXPECT_FALSE(first->IsPrepared());
  Person a{0, "a", {}, 0, {}};
  Person b{0, "b", {}, 0, {}};
  db->InsertRecord(a);
  db->InsertRecord(b);
  EXPECT_EQ(&map.GetInsertStatement(*db, ""), first);
  EXPECT_TRUE(first->IsPrepared());
  // The text is copied now because the next request destroys the statement that `first` points to.
  const std::string firstText = first->Text();
  // The other clause replaces (and disposes of) the cached statement.
  InsertStatement* other = &map.GetInsertStatement(*db, "or ignore");
  // The texts are compared instead of the pointers, since a new statement may be given the address
  // of the one just freed.
  EXPECT_NE(other->Text(), firstText);
  EXPECT_FALSE(other->IsPrepared());
}

TEST_F(MappingTest, ExtraTextMustBeAConflictClause) {
  db->EnsureTable<Person>();
  Person p{0, "x", {}, 0, {}};
  // The extra text becomes part of the statement, so it must be one of SQLite's five conflict
  // clauses, listed below. Starting with "or" is not enough.
  EXPECT_THROW(db->InsertRecord(p, "; drop table Person; --"), NotSupportedError);
  EXPECT_THROW(db->InsertRecord(p, "or nothing"), NotSupportedError);
  for (const char* clause : {"or replace", "or ignore", "or abort", "or fail", "or rollback"}) {
    EXPECT_NO_THROW(db->GetTableMap<Person>().BuildInsertStatement(*db, clause)) << clause;
  }
}

TEST_F(MappingTest, DerivedTypesListBasePropertiesAndInheritMarkers) {
  const TableMap& map = db->GetTableMap<DerivedItem>();
  EXPECT_EQ(map.TableName(), "DerivedItem");
  // Inherited properties come before the type's own, and they bring their index and key markers
  // with them.
  EXPECT_THAT(ColumnNames(map), ElementsAre("Id", "Label", "Extra"));
  EXPECT_TRUE(map.FindColumnByName("Label")->IsIndexed());
  EXPECT_TRUE(map.KeyColumn()->IsAutoIncrement());
}

// The table is named after the simple name, but maps are kept per type, so the two types can
// describe the same table differently.
TEST_F(MappingTest, SameSimpleNameInTwoNamespacesSharesTheTableNotTheMap) {
  const TableMap& north = db->GetTableMap<north::Same>();
  const TableMap& south = db->GetTableMap<south::Same>();
  EXPECT_NE(&north, &south);
  EXPECT_EQ(north.TableName(), "Same");
  EXPECT_EQ(south.TableName(), "Same");
  EXPECT_EQ(north.RecordType().FullName(), "zelvor::test::north::Same");
  EXPECT_EQ(&db->GetTableMap<north::Same>(), &north);
}

TEST_F(MappingTest, TypesWithTheSameDeclaredFullNameKeepTheirOwnMaps) {
  EXPECT_EQ(db->EnsureTable<TwinA>(), 0);
  EXPECT_EQ(db->EnsureTable<TwinB>(), 0);
  const TableMap& a = db->GetTableMap<TwinA>();
  const TableMap& b = db->GetTableMap<TwinB>();
  ASSERT_NE(&a, &b);
  // The declared names are equal here, so only the C++ type identity can tell the two maps apart.
  EXPECT_EQ(a.RecordType().Type(), typeid(TwinA));
  EXPECT_EQ(b.RecordType().Type(), typeid(TwinB));
  EXPECT_EQ(db->CreatedTables().size(), 2u);
  EXPECT_THAT(ColumnNames(b), ElementsAre("Id", "Number"));
  // Both share the one table, which gained the second type's column.
  TwinB number{0, 2.5};
  EXPECT_EQ(db->InsertRecord(number), 1);
  const auto read = db->QueryTable<TwinB>().ToVector();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Number, 2.5);
}

TEST_F(MappingTest, AutoKeyOfThirtyTwoBitsRefusesRowIdsItCannotHold) {
  const TableMap& map = db->GetTableMap<Person>();
  Person p;
  map.SetAutoKey(&p, 41);
  EXPECT_EQ(p.Id, 41);
  try {
    // 1LL << 31 is 2147483648, one more than a signed 32-bit integer can hold.
    map.SetAutoKey(&p, 1LL << 31);
    FAIL() << "expected a refusal";
  } catch (const std::out_of_range& error) {
    EXPECT_THAT(error.what(), HasSubstr("2147483648"));
  }
  // The range is checked before the assignment, so a refused row id leaves the earlier 41 in
  // place.
  EXPECT_EQ(p.Id, 41);
}

} // namespace
} // namespace zelvor::test
