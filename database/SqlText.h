#pragma once

#include <string_view>

// The SQL texts used in more than one place and every message of the database layer.
namespace zelvor::db::sql {

// Pieces of SQL that more than one statement or fragment is built from; a text used once is
// written where it is used.
inline constexpr std::string_view SqlComma = ",";
inline constexpr std::string_view SqlListSeparator = ", ";
inline constexpr std::string_view SqlOpenParen = "(";
inline constexpr std::string_view SqlCloseParen = ")";
inline constexpr std::string_view SqlPlaceholder = "?";
inline constexpr std::string_view SqlAllSelection = "*";
// Both integer groups use the one word for which the database accepts an auto-incremented key.
inline constexpr std::string_view SqlTypeInteger = "integer";
// The calls a filter may make, as expressions name them.
inline constexpr std::string_view SqlBinaryCallName = "Like";
inline constexpr std::string_view SqlMembershipCallName = "Contains";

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
