/*
 * Runs one SQL text with its bindings and turns result columns into values or records. Each run
 * goes through PrepareStatement, which compiles the text and binds the values, then steps the
 * statement; whole records are read by LazyRecordSource instead. BindValue and ReadColumnValue
 * hold the type rules for both directions, and SqlCell does the work for the plain types.
 */
#include "database/DbCommand.h"

#include "database/DbConnection.h"
#include "database/DbDateText.h"
#include "database/DbException.h"
#include "database/NotSupportedError.h"
#include "database/SqlCell.h"
#include "database/SqlText.h"

#include <fmt/format.h>

namespace zelvor::db {

int DbCommand::RunNonQuery() {
  StatementPtr statement = PrepareStatement();
  sqlite3* handle = connection_->Handle();
  // Taken before the step for comparison afterwards: if an insert of 3 rows is followed by a
  // create table, the total does not move and the result is 0, not the earlier 3.
  const sqlite3_int64 before = sqlite3_total_changes64(handle);
  const int result = sqlite3_step(statement.get());
  if (result != SQLITE_DONE) {
    SqliteNativeApi::ThrowStepFailure(handle, result);
  }
  statement.reset();
  // The changed-row count keeps the last insert, update or delete's count across other
  // statements; only a statement that changed rows reports it.
  return sqlite3_total_changes64(handle) != before ? sqlite3_changes(handle) : 0;
}

std::vector<std::shared_ptr<void>> DbCommand::ReadAll(const TableMap& map) {
  // The aliasing constructor with an empty owner gives a pointer to this command that never
  // deletes it. That is enough here, because the source ends with this call.
  LazyRecordSource<std::shared_ptr<void>> source(
      std::shared_ptr<DbCommand>(std::shared_ptr<DbCommand>(), this), map);
  std::vector<std::shared_ptr<void>> records;
  std::shared_ptr<void> record;
  while (source.Next(record)) {
    records.push_back(std::move(record));
  }
  return records;
}

RecordSequence<std::shared_ptr<void>> DbCommand::ReadLazily(const TableMap& map) {
  // The sequence gets its own copy of the command, so it can outlive this one and later changes
  // here do not reach it. The map and the connection are still held by pointer and must outlive
  // the enumeration.
  return RecordSequence<std::shared_ptr<void>>(
      [command = std::make_shared<DbCommand>(*this), map = &map] {
        return std::make_unique<LazyRecordSource<std::shared_ptr<void>>>(command, *map);
      });
}

// Steps once, so later rows are not looked at. No row and a null in the first column both give an
// empty Value; a caller cannot tell them apart.
Value DbCommand::ReadScalarValue(const ValueType& wanted) {
  StatementPtr statement = PrepareStatement();
  const int result = sqlite3_step(statement.get());
  if (result == SQLITE_ROW) {
    return ReadColumnValue(statement.get(), 0, sqlite3_column_type(statement.get(), 0), wanted);
  }
  if (result != SQLITE_DONE) {
    SqliteNativeApi::ThrowStepFailure(connection_->Handle(), result);
  }
  return Value();
}

StatementPtr DbCommand::PrepareStatement() {
  StatementPtr statement = SqliteNativeApi::PrepareStatement(connection_->Handle(), text_);
  ApplyBindings(statement.get());
  return statement;
}

void DbCommand::ApplyBindings(sqlite3_stmt* statement) {
  // Only unnamed bindings advance the counter, and SQLite positions start at 1. Unnamed, named,
  // unnamed therefore gives 1, the position SQLite reports for the name, then 2.
  int next = 1;
  for (DbBinding& binding : bindings_) {
    binding.Index =
        binding.Name ? sqlite3_bind_parameter_index(statement, binding.Name->c_str()) : next++;
  }
  for (const DbBinding& binding : bindings_) {
    // A name the statement lacks has position 0: its value goes nowhere.
    if (binding.Index > 0) {
      BindValue(statement, binding.Index, binding.Value);
    }
  }
}

// Picks the bind call from the type the value holds, at compile time for each alternative. An
// empty value binds null and an enum binds its whole number; lists, object references and other
// values are refused with their type name.
void DbCommand::BindValue(sqlite3_stmt* statement, int position, const Value& value) {
  std::visit(
      [&](const auto& held) {
        using H = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<H, std::monostate>) {
          CheckBind(statement, sqlite3_bind_null(statement, position));
        } else if constexpr (std::is_same_v<H, EnumValue>) {
          CheckBind(statement, sqlite3_bind_int64(statement, position, held.Value));
        } else if constexpr (std::is_same_v<H, ValueList> || std::is_same_v<H, ObjectRef> ||
                             std::is_same_v<H, OtherValue>) {
          ThrowUnsupportedBind(value.TypeName());
        } else {
          SqlCell<H>::Bind(statement, position, held);
        }
      },
      value.Variant());
}

namespace {

template <class U> Value ReadAs(sqlite3_stmt* statement, int column) {
  U value{};
  SqlCell<U>::Read(statement, column, value);
  return Value(std::move(value));
}

} // namespace

// The wanted kind, not the stored class, picks the reader. Null is handled first because SQLite's
// own column readers would turn it into 0 for a number. The caller passes the storage class, which
// must be fetched before any read converts the column.
Value DbCommand::ReadColumnValue(sqlite3_stmt* statement, int column, int storageClass,
                                 const ValueType& wanted) {
  if (storageClass == SQLITE_NULL) {
    return Value();
  }
  switch (wanted.Kind) {
  case ValueKind::Text:
    return ReadAs<std::string>(statement, column);
  case ValueKind::Int32:
    return ReadAs<std::int32_t>(statement, column);
  case ValueKind::Bool:
    return ReadAs<bool>(statement, column);
  case ValueKind::Double:
    return ReadAs<double>(statement, column);
  case ValueKind::Float:
    return ReadAs<float>(statement, column);
  case ValueKind::DateTime:
    return ReadAs<core::DateTime>(statement, column);
  case ValueKind::Enum:
    // Keeps the wanted type's name with the number, which alone would not tell which enum it
    // belongs to.
    return Value(EnumValue{sqlite3_column_int64(statement, column), wanted.Name});
  case ValueKind::Int64:
    return ReadAs<std::int64_t>(statement, column);
  case ValueKind::UInt32:
    return ReadAs<std::uint32_t>(statement, column);
  case ValueKind::UInt8:
    return ReadAs<std::uint8_t>(statement, column);
  case ValueKind::Int8:
    return ReadAs<std::int8_t>(statement, column);
  case ValueKind::UInt16:
    return ReadAs<std::uint16_t>(statement, column);
  case ValueKind::Int16:
    return ReadAs<std::int16_t>(statement, column);
  case ValueKind::Bytes:
    return ReadAs<Bytes>(statement, column);
  default:
    break;
  }
  ThrowUnsupportedRead(wanted.Name);
}

std::string DbCommand::ToString() const {
  std::string text = text_;
  // Bindings are numbered from 0 in list order here, unlike the statement positions, which start
  // at 1.
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    text += '\n';
    text += fmt::format(sql::BindingLineFormat, i, bindings_[i].Value.ToString());
  }
  return text;
}

const TableMap& DbCommand::MapOf(const RecordType& type) const {
  return connection_->GetTableMap(type);
}

} // namespace zelvor::db
