#pragma once

#include <string_view>

// Every SQL literal and every message of the database layer, in one place.
namespace zelvor::db::sql {

// Identifiers and lists
inline constexpr std::string_view SqlIdentifierQuote = "\"";
inline constexpr std::string_view SqlSpace = " ";
inline constexpr std::string_view SqlComma = ",";
inline constexpr std::string_view SqlListSeparator = ", ";
inline constexpr std::string_view SqlOpenParen = "(";
inline constexpr std::string_view SqlCloseParen = ")";
inline constexpr std::string_view SqlPlaceholder = "?";

// Column declarations
// Each clause brings its own leading space: a declaration has no trailing blank.
inline constexpr std::string_view SqlKeyWord = " primary key";
inline constexpr std::string_view SqlAutoIncrementWord = " autoincrement";
inline constexpr std::string_view SqlNotNullWord = " not null";
inline constexpr std::string_view SqlCollateWord = " collate ";
// Both integer groups use the one word for which the database accepts an auto-incremented key.
inline constexpr std::string_view SqlTypeInteger = "integer";
inline constexpr std::string_view SqlTypeBigInteger = "integer";
inline constexpr std::string_view SqlTypeFloat = "float";
inline constexpr std::string_view SqlTypeDate = "datetime";
inline constexpr std::string_view SqlTypeBlob = "blob";
inline constexpr std::string_view SqlTypeTextHead = "varchar(";

// Schema statements
inline constexpr std::string_view SqlCreateTableHead = "create table if not exists ";
inline constexpr std::string_view SqlCreateTableOpen = " (";
inline constexpr std::string_view SqlTableInfoHead = "pragma table_info(";
inline constexpr std::string_view SqlTableInfoTail = ")";
inline constexpr std::string_view SqlAddColumnHead = "alter table ";
inline constexpr std::string_view SqlAddColumnMiddle = " add column ";
inline constexpr std::string_view SqlIndexNameJoin = "_";
// {0} index, {1} table, {2} column, each already quoted
inline constexpr std::string_view SqlCreateIndexFormat =
    "create index if not exists {0} on {1} ({2})";

// Record statements; names arrive quoted
inline constexpr std::string_view SqlSelectByKeyFormat = "select * from {0} where {1} = ?";
inline constexpr std::string_view SqlUpdateFormat = "update {0} set {1} where {2} = ?";
inline constexpr std::string_view SqlAssignSuffix = " = ?";
inline constexpr std::string_view SqlDeleteFormat = "delete from {0} where {1} = ?";
// {0} table, {1} columns, {2} placeholders, {3} conflict clause followed by a space, or nothing
inline constexpr std::string_view SqlInsertFormat = "insert {3}into {0} ({1}) values ({2})";
inline constexpr std::string_view SqlInsertDefaultFormat = "insert {1}into {0} default values";
inline constexpr std::string_view ConflictClauses[] = {"or replace", "or ignore", "or abort",
                                                       "or fail", "or rollback"};

// Transactions
inline constexpr std::string_view SqlBegin = "begin";
inline constexpr std::string_view SqlRollback = "rollback";
inline constexpr std::string_view SqlCommit = "commit";

// Queries
inline constexpr std::string_view SqlSelectHead = "select ";
inline constexpr std::string_view SqlAllSelection = "*";
inline constexpr std::string_view SqlCountSelection = "count(*)";
inline constexpr std::string_view SqlFromHead = " from ";
// Counts the rows of a bounded select, which follows it, closed by SqlCloseParen.
inline constexpr std::string_view SqlCountOfHead = "select count(*) from (";
inline constexpr std::string_view SqlWhere = " where ";
inline constexpr std::string_view SqlOrderBy = " order by ";
inline constexpr std::string_view SqlSortSeparator = ", ";
inline constexpr std::string_view SqlDescending = " desc";
inline constexpr std::string_view SqlLimit = " limit ";
inline constexpr std::string_view SqlLimitForOffset = " limit -1";
inline constexpr std::string_view SqlOffset = " offset ";
inline constexpr std::string_view SqlEqual = "=";
inline constexpr std::string_view SqlNotEqual = "<>";
inline constexpr std::string_view SqlGreater = ">";
inline constexpr std::string_view SqlGreaterOrEqual = ">=";
inline constexpr std::string_view SqlLess = "<";
inline constexpr std::string_view SqlLessOrEqual = "<=";
inline constexpr std::string_view SqlAnd = "and";
inline constexpr std::string_view SqlOr = "or";
inline constexpr std::string_view SqlIsNull = " is ?)";
inline constexpr std::string_view SqlIsNotNull = " is not ?)";
inline constexpr std::string_view SqlBinaryCallName = "Like";
inline constexpr std::string_view SqlBinaryCallOperator = " like ";
inline constexpr std::string_view SqlMembershipCallName = "Contains";
inline constexpr std::string_view SqlMembershipOperator = " in ";

// Stored date-time text: yyyy-MM-dd HH:mm:ss.fffffff
inline constexpr std::string_view DbDateFormat = "{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:07}";
// {0} place in the list, {1} value
inline constexpr std::string_view BindingLineFormat = "  [{0}] {1}";

// Messages
inline constexpr std::string_view OpenFailedMessage = "cannot open the database file ";
inline constexpr std::string_view NotOpenMessage = "the database is not open";
inline constexpr std::string_view NestedTransactionMessage = "a transaction is already open";
inline constexpr std::string_view UpdateNoKeyMessage = "cannot update a record of table ";
inline constexpr std::string_view DeleteNoKeyMessage = "cannot delete a record of table ";
inline constexpr std::string_view LoadNoKeyMessage = "cannot load a record of table ";
inline constexpr std::string_view NoKeyMessageTail = ": the table has no key column";
inline constexpr std::string_view UnsupportedColumnTypeMessage =
    "columns of type {0} are not supported";
inline constexpr std::string_view UnsupportedBindTypeMessage = "values of type {0} cannot be bound";
inline constexpr std::string_view UnsupportedReadTypeMessage = "columns cannot be read as type {0}";
inline constexpr std::string_view MoreThanOneStatementMessage =
    "a text with more than one statement cannot be run";
inline constexpr std::string_view BadIdentifierMessage = "not a valid identifier: ";
inline constexpr std::string_view BadConflictClauseMessage = "not a conflict clause: ";
inline constexpr std::string_view RowIdOutOfRangeMessage = "the new row id does not fit the key: ";
inline constexpr std::string_view ValueOutOfRangeMessage = "the value does not fit type ";
inline constexpr std::string_view CannotConvertMessage = "cannot convert the value to type ";
inline constexpr std::string_view WrongValueTypeMessage = "a value of the wrong type for property ";
inline constexpr std::string_view BadDateTextMessage = "not a date and time: ";
inline constexpr std::string_view UndescribedRecordTypeMessage =
    "the record's own type has no description: ";
inline constexpr std::string_view RecordTypeMismatchMessage =
    "the table map belongs to another type";
inline constexpr std::string_view QueryNotLambdaMessage = "a filter or sort key must be a lambda";
inline constexpr std::string_view SortKeyNotMemberMessage =
    "a sort key must be a member of the record: {0}";
inline constexpr std::string_view NullExpressionMessage = "the expression is missing";
inline constexpr std::string_view MemberValueMissingMessage =
    "the member has no value to be read from";
inline constexpr std::string_view MemberKindMessage = "members of this kind cannot be translated: ";
inline constexpr std::string_view NodeKindMessage =
    "expressions of this kind cannot be translated: ";
inline constexpr std::string_view NullComparisonKindMessage =
    "a null value can only be compared for equality: ";
inline constexpr std::string_view OperatorKindMessage =
    "operators of this kind cannot be translated: ";

// Text forms of expressions (error messages, descriptions)
inline constexpr std::string_view LambdaArrow = " => ";
inline constexpr std::string_view MemberDot = ".";
inline constexpr std::string_view NullText = "null";
inline constexpr std::string_view ListTypeName = "list";
inline constexpr std::string_view RecordParameterName = "r";
inline constexpr std::string_view CapturedListName = "items";
inline constexpr std::string_view CapturedValueName = "value";
inline constexpr std::string_view NotAColumnMessage = "the member is not a declared column of ";

} // namespace zelvor::db::sql
