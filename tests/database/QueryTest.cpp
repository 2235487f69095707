/*
 * Tests the query builder from two sides: the SQL text and bound values it makes, and the rows
 * SQLite returns for them. The fixture stores four people before each test, and a test composes a
 * query on that table, then translates it, counts it or reads it through. A parameterised suite
 * runs a table of expression forms through the translator and then through the database. Later
 * tests pin the exact messages for expressions that have no SQL form, and tell lazy reading from
 * eager by counting busy statements on the connection.
 */
#include "database/DbException.h"
#include "database/NotSupportedError.h"
#include "database/SqlText.h"
#include "tests/database/TempDatabase.h"
#include "tests/database/TestRecords.h"

#include <gmock/gmock.h>

namespace zelvor::test {
namespace {

using namespace zelvor::db;
using ::testing::ElementsAre;

// Used bare, a column is a full sort key or an operand; its Node alone is just a lambda body,
// which the Refusals test relies on.
const auto Age = Col<Person>(&Person::Age);
const auto Name = Col<Person>(&Person::Name);
const auto Score = Col<Person>(&Person::Score);
const auto KeyCol = Col<Person>(&Person::Key);

// Drops the binding names and keeps the order, so a comparison with the result tests which value
// goes to which placeholder.
std::vector<Value> Args(const DbCommand& command) {
  std::vector<Value> values;
  for (const DbBinding& binding : command.Bindings()) {
    values.push_back(binding.Value);
  }
  return values;
}

class QueryTest : public TempDatabase {
protected:
  void SetUp() override {
    // The base set-up comes first because the lines below already use the connection.
    TempDatabase::SetUp();
    db->EnsureTable<Person>();
    // Expected results throughout depend on these values. Cid has a null age, so a comparison such
    // as Age > 20 leaves him out and keeps Ann (31) and Dee (64); Score > 3.0 keeps Bob, Cid and
    // Dee.
    std::vector<Person> people{{0, "Ann", 31, 2.5, "a"},
                               {0, "Bob", 17, 9.0, "b"},
                               {0, "Cid", std::nullopt, 4.0, std::nullopt},
                               {0, "Dee", 64, 7.5, "d"}};
    db->InsertRecords(people);
  }

  QueryBuilder<Person> Table() { return db->QueryTable<Person>(); }

  static std::string Text(const QueryBuilder<Person>& query) {
    return query.BuildSelect(sql::SqlAllSelection).Text();
  }

  // The loop runs the query, so the names come in the order in which the database returns the
  // rows.
  static std::vector<std::string> Names(const QueryBuilder<Person>& query) {
    std::vector<std::string> names;
    for (const Person& p : query) {
      names.push_back(p.Name);
    }
    return names;
  }

  // Passes when the action throws NotSupportedError with exactly this message. Another kind of
  // exception escapes from here and fails the test in the framework.
  static void ExpectRefusal(const std::function<void()>& action, const std::string& message) {
    try {
      action();
      // FAIL returns from the function, which is why this helper must return void.
      FAIL() << "expected a refusal: " << message;
    } catch (const NotSupportedError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
};

TEST_F(QueryTest, APlainQuerySelectsTheWholeTable) {
  const DbCommand command = Table().BuildSelect(sql::SqlAllSelection);
  EXPECT_EQ(command.Text(), "select * from \"Person\"");
  EXPECT_TRUE(command.Bindings().empty());
  // Without an order by, this relies on the table being scanned in the order of insertion.
  EXPECT_THAT(Names(Table()), ElementsAre("Ann", "Bob", "Cid", "Dee"));
  EXPECT_EQ(Table().CountRows(), 4);
}

TEST_F(QueryTest, ClausesComeInTheirFixedOrder) {
  struct Case {
    QueryBuilder<Person> query;
    // What is expected after the select of the whole table, with its leading space.
    std::string tail;
  };
  // The order of the calls does not matter: Limit, SortDescending, Filter still gives where, order
  // by, limit. SQLite has no offset without a limit, so Offset(3) alone needs "limit -1", where a
  // negative limit means no limit.
  const std::vector<Case> cases = {
      {Table().Limit(2).Offset(1), " limit 2 offset 1"},
      {Table().Offset(1).Limit(2), " limit 2 offset 1"},
      {Table().Offset(3), " limit -1 offset 3"},
      {Table().Limit(0), " limit 0"},
      {Table().Limit(-1), " limit -1"},
      {Table().SortAscending(Name).SortDescending(Score), " order by \"Name\", \"Score\" desc"},
      {Table().Limit(1).SortDescending(Score).Filter(Age > 20),
       " where (\"Age\" > ?) order by \"Score\" desc limit 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.query), "select * from \"Person\"" + c.tail);
  }
  // By falling score the rows are Bob 9.0, Dee 7.5, Cid 4.0, Ann 2.5; skipping one and taking two
  // leaves Dee and Cid.
  EXPECT_THAT(Names(Table().SortDescending(Score).Limit(2).Offset(1)), ElementsAre("Dee", "Cid"));
}

// The count must be taken after limit and offset. Adding them to a plain count(*) would cut its
// single result row instead of the rows counted.
TEST_F(QueryTest, CountRowsCountsTheRowsTheQueryReturns) {
  struct Case {
    QueryBuilder<Person> query;
    std::int32_t rows;
  };
  // In the last case Score > 3.0 keeps three rows and the offset skips one, so two remain, fewer
  // than the limit of 5. An offset past the end gives 0, not an error.
  const std::vector<Case> cases = {
      {Table().Limit(2), 2},
      {Table().Offset(1), 3},
      {Table().Limit(2).Offset(3), 1},
      {Table().Offset(9), 0},
      {Table().Limit(0), 0},
      {Table().Limit(-1), 4},
      {Table().Filter(Score > 3.0).SortDescending(Score).Limit(5).Offset(1), 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.query.CountRows(), c.rows) << Text(c.query);
    // Reading the rows must agree with counting them, so both paths are held to the same number.
    EXPECT_EQ(static_cast<std::int32_t>(c.query.ToVector().size()), c.rows) << Text(c.query);
  }
}

TEST_F(QueryTest, FiltersCombineWithAndInTheOrderGiven) {
  // Age > 20 leaves Ann and Dee, and the second filter removes Dee.
  const auto query = Table().Filter(Age > 20).Filter(Name != "Dee");
  const DbCommand command = query.BuildSelect(sql::SqlAllSelection);
  EXPECT_EQ(command.Text(), "select * from \"Person\" where ((\"Age\" > ?) and (\"Name\" <> ?))");
  EXPECT_THAT(Args(command), ElementsAre(Value(20), Value("Dee")));
  EXPECT_THAT(Names(query), ElementsAre("Ann"));
  EXPECT_EQ(query.CountRows(), 1);
  EXPECT_EQ(Table().Filter(Age > 100).CountRows(), 0);
}

TEST_F(QueryTest, ComposingLeavesTheOriginalUnchanged) {
  const auto base = Table().Filter(Score > 3.0);
  // Of Bob, Cid and Dee in the base, Age < 40 keeps Bob (17); Cid's null age does not match.
  const auto narrowed = base.Filter(Age < 40).SortAscending(Name).Limit(1).Lazy();
  EXPECT_EQ(Text(base), "select * from \"Person\" where (\"Score\" > ?)");
  EXPECT_FALSE(base.IsLazy());
  EXPECT_EQ(base.CountRows(), 3);
  EXPECT_THAT(Names(narrowed), ElementsAre("Bob"));
  // Counted again because the narrowed query has run by now, and running it must not touch the
  // base either.
  EXPECT_EQ(base.CountRows(), 3);
}

struct Translation {
  // Becomes the end of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  std::string name;
  // A function rather than a ready expression: the test calls it twice, to translate and to run,
  // and gets the expression built afresh.
  std::function<ExprPtr()> expression;
  std::string text;
  // In the order of the placeholders in the text, which can differ from the order in which the
  // operands were written.
  std::vector<Value> arguments;
};

// GoogleTest finds this by the parameter's type, so it must stay in the same namespace; without it
// a failure would print the raw bytes of the struct.
void PrintTo(const Translation& translation, std::ostream* out) { *out << translation.name; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second Test base
// beside the one QueryTest already has.
class TranslateTest : public QueryTest, public ::testing::WithParamInterface<Translation> {};

TEST_P(TranslateTest, TextAndArgumentsInTextOrder) {
  const SqlFragment fragment = QueryBuilderBase::TranslateExpression(GetParam().expression());
  EXPECT_EQ(fragment.Text, GetParam().text);
  EXPECT_EQ(fragment.Arguments, GetParam().arguments);
  // And the database accepts it.
  EXPECT_NO_THROW(Table().Filter(Expr<bool>{GetParam().expression()}).CountRows());
}

// At namespace scope so that the lambdas below, which capture nothing, can refer to it. Being
// empty, it is bound as null and turns "=" into "is".
std::optional<int> absent;
std::vector<int> threeNumbers{17, 31, 64};

// Equality with null becomes "is ?" or "is not ?", with the null still bound, and a null on the
// left moves to the right. Conversions of values and results of Read are worked out beforehand:
// Convert<double>(Val(3)) leaves no cast in the text and binds 3.0. An empty list stays as "in
// ()", which SQLite accepts.
INSTANTIATE_TEST_SUITE_P(
    Forms, TranslateTest,
    ::testing::Values(
        Translation{
            "EqualNull", [] { return (Age == std::nullopt).Node; }, "(\"Age\" is ?)", {Value()}},
        Translation{
            "NullOnTheLeft", [] { return (Null<int>() == Age).Node; }, "(\"Age\" is ?)", {Value()}},
        Translation{"NotEqualNull",
                    [] { return (Age != Null<int>()).Node; },
                    "(\"Age\" is not ?)",
                    {Value()}},
        Translation{"CapturedAbsent",
                    [] { return (Age == Ref(absent)).Node; },
                    "(\"Age\" is ?)",
                    {Value()}},
        Translation{"ConvertedAbsent",
                    [] { return (Score == Convert<double>(Ref(absent))).Node; },
                    "(\"Score\" is ?)",
                    {Value()}},
        Translation{
            "NullLeftOfAPlaceholder",
            [] {
              // Swapping the sides must swap the arguments as well: "z" now comes first in the
              // text and the null second.
              return (Null<std::string>() == Call<std::string>("coalesce", KeyCol, Val("z"))).Node;
            },
            "(coalesce(\"Key\",?) is ?)",
            {Value("z"), Value()}},
        Translation{"TwoColumns", [] { return (Age < Score).Node; }, "(\"Age\" < \"Score\")", {}},
        Translation{"Text", [] { return (Name == "Ann").Node; }, "(\"Name\" = ?)", {Value("Ann")}},
        Translation{"Bytes",
                    [] {
                      // A byte array is one value with one placeholder, unlike the vector of
                      // numbers below, which gets one for each element.
                      return (Name != Val(Bytes{1, 2})).Node;
                    },
                    "(\"Name\" <> ?)",
                    {Value(Bytes{1, 2})}},
        Translation{"List",
                    [] { return Contains(Val(threeNumbers), Age).Node; },
                    "(\"Age\" in (?,?,?))",
                    {Value(17), Value(31), Value(64)}},
        Translation{"EmptyList",
                    [] { return Contains(Val(std::vector<int>{}), Age).Node; },
                    "(\"Age\" in ())",
                    {}},
        Translation{"SoughtWithPlaceholders",
                    [] {
                      // Contains takes the list first, but SQL puts the sought value first, so -2
                      // must be bound before 1 and 2. The function name comes out in lower case.
                      return Contains(Val(std::vector<int>{1, 2}), Call<int>("Abs", Val(-2))).Node;
                    },
                    "(abs(?) in (?,?))",
                    {Value(-2), Value(1), Value(2)}},
        Translation{
            "Like", [] { return Like(Name, "A%").Node; }, "(\"Name\" like ?)", {Value("A%")}},
        Translation{"Function",
                    [] { return (Call<std::string>("Upper", Name) == "ANN").Node; },
                    "(upper(\"Name\") = ?)",
                    {Value("ANN")}},
        Translation{"ConvertedValue",
                    [] { return (Score > Convert<double>(Val(3))).Node; },
                    "(\"Score\" > ?)",
                    {Value(3.0)}},
        Translation{"StaticMember",
                    [] { return (Age >= Read([] { return 18; })).Node; },
                    "(\"Age\" >= ?)",
                    {Value(18)}},
        Translation{"OrAndLessOrEqual",
                    [] { return (Age <= 17 || Age > 60).Node; },
                    "((\"Age\" <= ?) or (\"Age\" > ?))",
                    {Value(17), Value(60)}}),
    [](const ::testing::TestParamInfo<Translation>& info) { return info.param.name; });

TEST_F(QueryTest, ArgumentsFollowTheirPlaceholdersWhenRun) {
  // abs(-2) = 2 is in (1, 2) for every row; bound the other way round it would be in none.
  EXPECT_EQ(
      Table().Filter(Contains(Val(std::vector<int>{1, 2}), Call<int>("abs", Val(-2)))).CountRows(),
      4);
  // The order of the list has no effect on the order of the rows.
  EXPECT_THAT(Names(Table().Filter(Contains(Val(std::vector<std::string>{"Dee", "Ann"}), Name))),
              ElementsAre("Ann", "Dee"));
  EXPECT_THAT(Names(Table().Filter(Age == std::nullopt)), ElementsAre("Cid"));
  EXPECT_THAT(Names(Table().Filter(Like(Name, "%e%"))), ElementsAre("Dee"));
}

TEST_F(QueryTest, VariablesAreReadWhenTheQueryRuns) {
  int minimum = 30;
  // Ref keeps a reference to the variable, so the variable must live as long as the query is run.
  // Above 30 are Ann and Dee; above 60, Dee alone.
  const auto query = Table().Filter(Age > Ref(minimum));
  EXPECT_EQ(query.CountRows(), 2);
  minimum = 60;
  EXPECT_EQ(query.CountRows(), 1);
}

TEST_F(QueryTest, Refusals) {
  // Wraps a hand-made body in a lambda, for trees that the typed operators do not build.
  const auto lambdaOf = [](const ExprPtr& body) { return ExprNode::Lambda(body, "r"); };
  // This and the next two throw while the query is being composed, with no run needed.
  ExpectRefusal([&] { Table().Filter((Age > 1).Node); }, "a filter or sort key must be a lambda");
  ExpectRefusal([&] { Table().SortAscending(Age.Node); }, "a filter or sort key must be a lambda");
  ExpectRefusal([&] { Table().SortAscending(Age + 1); },
                "a sort key must be a member of the record: r => (r.Age + 1)");
  ExpectRefusal([&] { QueryBuilderBase::TranslateExpression(nullptr); },
                "the expression is missing");
  ExpectRefusal(
      [&] {
        // The member comes without a getter and is no column, so there is neither a name to write
        // nor a value to bind.
        Table()
            .Filter(lambdaOf(ExprNode::Binary(
                NodeKind::Equal,
                ExprNode::Member(Name.Node, MemberInfo{"Length", MemberKind::Property, {}}),
                Val(3).Node)))
            .CountRows();
      },
      "the member has no value to be read from");
  ExpectRefusal(
      [&] {
        // This member does have a getter, so it is refused for its kind.
        QueryBuilderBase::TranslateExpression(
            ExprNode::Member(Val(5).Node, MemberInfo{"ToString", MemberKind::Method,
                                                     [](const Value&) { return Value(); }}));
      },
      "members of this kind cannot be translated: Method");
  ExpectRefusal([&] { Table().Filter(Age + 1 > 5).CountRows(); },
                "operators of this kind cannot be translated: Add");
  ExpectRefusal([&] { Table().Filter(!(Age > 5)).CountRows(); },
                "expressions of this kind cannot be translated: Not");
  // "is" and "is not" cover equality; an ordering against null would match no row, so it is
  // refused instead.
  ExpectRefusal([&] { Table().Filter(Age > Null<int>()).CountRows(); },
                "a null value can only be compared for equality: GreaterThan");
  // A function name stands in the SQL text itself and cannot be bound, so it must be a plain
  // identifier.
  ExpectRefusal(
      [&] { Table().Filter(Call<int>("abs); drop table Person; --", Age) > 1).CountRows(); },
      "not a valid identifier: abs); drop table Person; --");
  ExpectRefusal(
      [&] {
        // The constant carries its own type name, which the message repeats.
        Table()
            .Filter(Expr<bool>{ExprNode::Binary(NodeKind::Equal, Age.Node,
                                                ExprNode::Constant(Value(OtherValue{"Gizmo"})))})
            .CountRows();
      },
      "values of type Gizmo cannot be bound");
}

TEST_F(QueryTest, AnEmptyFilterIsRefusedNotAFilterOfEveryRow) {
  const auto lambdaOf = [](const ExprPtr& body) { return ExprNode::Lambda(body, "r"); };
  const auto filtered = Table().Filter(Age > 20);
  // Three ways to have no condition: an empty expression, a lambda without a body, and an empty
  // expression on top of a real filter. Dropping any of them silently would return more rows than
  // the caller asked for.
  ExpectRefusal([&] { Table().Filter(Expr<bool>{}).CountRows(); }, "the expression is missing");
  ExpectRefusal([&] { Table().Filter(lambdaOf(nullptr)).ToVector(); }, "the expression is missing");
  ExpectRefusal([&] { filtered.Filter(Expr<bool>{}).ToVector(); }, "the expression is missing");
  EXPECT_EQ(filtered.CountRows(), 2);
}

TEST_F(QueryTest, AFailedTranslationLeavesTheBuilderUsable) {
  const auto base = Table().Filter(Age > 20);
  EXPECT_THROW(base.Filter(!(Age > 5)).CountRows(), NotSupportedError);
  // The failed query was derived from this one, and the failure must not reach back into it.
  EXPECT_EQ(base.CountRows(), 2);
}

TEST_F(QueryTest, UnknownFunctionsFailWhenPrepared) {
  try {
    // The name is a valid identifier, so the translator passes it and SQLite refuses it when the
    // statement is prepared.
    Table().Filter(Call<int>("nosuchfn", Age) > 1).CountRows();
    FAIL() << "expected an error";
  } catch (const DbException& error) {
    EXPECT_EQ(error.Result(), SQLITE_ERROR);
    EXPECT_EQ(std::string(error.what()), "no such function: nosuchfn");
  }
}

TEST_F(QueryTest, LazyQueriesReadRowByRowOthersReadEverythingFirst) {
  // Counts statements that have been stepped but neither finished nor reset. Prepared statements
  // lying idle are not counted.
  auto openStatements = [&] {
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db->Handle(), nullptr); s != nullptr;
         s = sqlite3_next_stmt(db->Handle(), s)) {
      count += sqlite3_stmt_busy(s) ? 1 : 0;
    }
    return count;
  };
  {
    // The builder is a temporary, gone by the next line, while the iterator is still in use. All
    // rows were read in begin, so no statement is left busy.
    auto it = Table().begin();
    EXPECT_EQ(it->Name, "Ann");
    EXPECT_EQ(openStatements(), 0);
  }
  {
    auto it = Table().Lazy().begin();
    EXPECT_EQ(it->Name, "Ann");
    // One row has been fetched and the statement waits for the next step.
    EXPECT_EQ(openStatements(), 1);
    ++it;
    EXPECT_EQ(it->Name, "Bob");
  }
  // The lazy iterator was dropped after two of four rows, and its end must release the statement.
  EXPECT_EQ(openStatements(), 0);
  EXPECT_THAT(Names(Table().Lazy().Filter(Score > 5.0)), ElementsAre("Bob", "Dee"));
}

} // namespace
} // namespace zelvor::test
