#pragma once

#include "database/CachedStatement.h"
#include "database/ColumnMap.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

namespace zelvor::db {

class DbConnection;
class InsertStatement;

// The table of one record type: its name, columns, key columns and its prepared insert.
class TableMap {
public:
  explicit TableMap(const db::RecordType& type);
  ~TableMap();
  TableMap(const TableMap&) = delete;
  TableMap& operator=(const TableMap&) = delete;

  const db::RecordType& RecordType() const { return *recordType_; }
  const std::string& TableName() const { return tableName_; }
  const std::vector<ColumnMap>& Columns() const { return columns_; }
  const ColumnMap* KeyColumn() const { return keyColumn_; }
  const ColumnMap* AutoKeyColumn() const { return autoKeyColumn_; }
  bool HasAutoKey() const { return autoKeyColumn_ != nullptr; }
  // The columns an insert writes: those without the auto-increment flag, in column order.
  const std::vector<const ColumnMap*>& InsertableColumns() const { return insertableColumns_; }
  // The columns in the order the update binds them: every other column, then the key.
  const std::vector<const ColumnMap*>& UpdateColumns() const { return updateColumns_; }
  // Whether the insert, the update or the delete binds a value in place, so that its use must
  // clear the bindings before the record may go.
  bool InsertBindsInPlace() const { return insertBindsInPlace_; }
  bool UpdateBindsInPlace() const { return updateBindsInPlace_; }
  bool DeleteBindsInPlace() const { return deleteBindsInPlace_; }
  // Exact, case-sensitive; null when there is no such column.
  const ColumnMap* FindColumnByName(std::string_view name) const;

  // The cached insert statement, rebuilt when the conflict clause differs. Throws
  // NotSupportedError for a text that is not a conflict clause.
  InsertStatement& GetInsertStatement(DbConnection& connection, std::string_view extra) {
    return *ShareInsertStatement(connection, extra);
  }
  // The same, kept alive for the holder even when another clause replaces it meanwhile.
  std::shared_ptr<InsertStatement> ShareInsertStatement(DbConnection& connection,
                                                        std::string_view extra);
  std::unique_ptr<InsertStatement> BuildInsertStatement(DbConnection& connection,
                                                        std::string_view extra) const;
  void ReleaseInsertStatement();

  // The statements that select, update and delete the row with a key, each bound by position
  // (the update: UpdateColumns()). They throw NotSupportedError for a table without a key column.
  CachedStatement& SelectByKeyStatement() const {
    if (!selectByKey_) [[unlikely]] {
      RefuseWithoutKey(KeyedStatement::SelectByKey);
    }
    return *selectByKey_;
  }
  CachedStatement& UpdateStatement() const {
    if (!update_) [[unlikely]] {
      RefuseWithoutKey(KeyedStatement::Update);
    }
    return *update_;
  }
  CachedStatement& DeleteStatement() const {
    if (!delete_) [[unlikely]] {
      RefuseWithoutKey(KeyedStatement::Delete);
    }
    return *delete_;
  }
  // Finalizes every cached statement, the insert among them.
  void ReleaseStatements();

  // Reads the statement's current row into the record: each result column into the column of
  // its name, the others skipped. `columns` keeps that mapping for the statement.
  void ReadRow(sqlite3_stmt* statement, ResultColumns& columns, void* record) const {
    ReadMappedRow(statement, MapResultColumns(statement, columns), record);
  }
  // The mapping of the statement's result columns, made anew when the statement was prepared
  // again or last read into another type. A statement is prepared again only before its first
  // row, so one mapping serves every row of one run.
  const ResultColumns& MapResultColumns(sqlite3_stmt* statement, ResultColumns& columns) const {
    const int prepared = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (columns.PreparedAt != prepared || columns.Map != this) [[unlikely]] {
      RemapResultColumns(statement, prepared, columns);
    }
    return columns;
  }
  // Reads the current row through a mapping of this run of the statement.
  void ReadMappedRow(sqlite3_stmt* statement, const ResultColumns& columns, void* record) const {
    for (const ResultColumns::Mapped& mapped : columns.Columns) {
      if (mapped.Cell != nullptr) {
        mapped.Cell->Read(statement, mapped.Index, record);
      } else {
        mapped.Column->ReadCell(statement, mapped.Index, record);
      }
    }
  }
  // Writes a new row id into the auto-incremented key; throws std::out_of_range when the key's
  // type cannot hold it.
  void SetAutoKey(void* record, std::int64_t id) const;

private:
  enum class KeyedStatement { SelectByKey, Update, Delete };
  void RemapResultColumns(sqlite3_stmt* statement, int prepared, ResultColumns& columns) const;
  // Throws the operation's NotSupportedError for a table without a key column.
  [[noreturn]] void RefuseWithoutKey(KeyedStatement statement) const;

  const db::RecordType* recordType_;
  std::string tableName_;
  std::vector<ColumnMap> columns_;
  const ColumnMap* keyColumn_ = nullptr;
  const ColumnMap* autoKeyColumn_ = nullptr;
  std::vector<const ColumnMap*> insertableColumns_;
  std::vector<const ColumnMap*> updateColumns_;
  bool insertBindsInPlace_ = false;
  bool updateBindsInPlace_ = false;
  bool deleteBindsInPlace_ = false;
  // Taken only to look up or replace the cached insert, not while it runs.
  std::mutex insertMutex_;
  std::shared_ptr<InsertStatement> cachedInsert_;
  std::string cachedInsertExtra_;
  // Made with the map when it has a key column; prepared at their first use.
  std::unique_ptr<CachedStatement> selectByKey_;
  std::unique_ptr<CachedStatement> update_;
  std::unique_ptr<CachedStatement> delete_;
};

} // namespace zelvor::db
