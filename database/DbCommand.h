#pragma once

#include "database/DbBinding.h"
#include "database/RecordSequence.h"
#include "database/RecordType.h"
#include "database/SqliteNativeApi.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvor::db {

class DbConnection;
class TableMap;

// One statement text with its bindings, run on a connection. Every run or read prepares its own
// statement and finalizes it before it returns (a lazy read: when its enumeration ends).
class DbCommand {
public:
  explicit DbCommand(DbConnection& connection) : connection_(&connection) {}

  DbConnection& Connection() const { return *connection_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::vector<DbBinding>& Bindings() const { return bindings_; }
  void AddBinding(std::optional<std::string> name, Value value) {
    DbBinding& binding = bindings_.emplace_back();
    binding.Name = std::move(name);
    binding.Value = std::move(value);
  }
  void AddBinding(Value value) { bindings_.emplace_back().Value = std::move(value); }

  // Runs a statement that returns no rows; the rows it changed (0 for one that changes none,
  // such as a schema statement).
  int RunNonQuery();

  // Every row as a record, read at once.
  template <class T> std::vector<T> ReadAll();
  std::vector<std::shared_ptr<void>> ReadAll(const TableMap& map);
  // One record per step of the enumeration.
  template <class T> RecordSequence<T> ReadLazily();
  RecordSequence<std::shared_ptr<void>> ReadLazily(const TableMap& map);
  // The first column of the first row as T; T's default when there is no row or the value is null.
  template <class T> T ReadScalar() {
    return ValueTraits<T>::FromValue(
        ConvertValue(ReadScalarValue(ValueTraits<T>::Type()), ValueTraits<T>::Type()));
  }
  Value ReadScalarValue(const ValueType& wanted);

  StatementPtr PrepareStatement();
  static void FinishStatement(StatementPtr statement) { statement.reset(); }
  void ApplyBindings(sqlite3_stmt* statement);
  // Binds one value by its type; a failed bind raises DbException.
  static void BindValue(sqlite3_stmt* statement, int position, const Value& value);
  // One column value as the wanted type; null for a null column.
  static Value ReadColumnValue(sqlite3_stmt* statement, int column, int storageClass,
                               const ValueType& wanted);

  std::string ToString() const;

private:
  const TableMap& MapOf(const RecordType& type) const;

  DbConnection* connection_;
  std::vector<DbBinding> bindings_;
  std::string text_;
};

} // namespace zelvor::db

// The templates that read records live beside the reader.
#include "database/LazyReadIterator.h"
