/*
 * Maps a record type to its table: the constructor selects the columns and sorts them into insert
 * and update order, and the other methods rely on those lists. Keyed statements are created once
 * with the map, while the insert is built on demand and cached under a mutex for one conflict
 * clause at a time. Rows travel back through a mapping from result columns to table columns, and a
 * new row id is written into the automatic key.
 */
#include "database/TableMap.h"

#include "database/InsertStatement.h"
#include "database/SqlNames.h"
#include "database/SqlText.h"
#include "database/SqlTypeRules.h"
#include "database/StatementText.h"

#include <fmt/format.h>
#include <stdexcept>

namespace zelvor::db {
namespace {

[[noreturn]] void ThrowRowIdOutOfRange(std::int64_t id) {
  throw std::out_of_range(fmt::format("{}{}", sql::RowIdOutOfRangeMessage, id));
}

} // namespace

TableMap::TableMap(const db::RecordType& type) : recordType_(&type), tableName_(type.Name()) {
  for (const PropertyInfo& property : type.Properties()) {
    if (property.Writable && property.Set && !SqlTypeRules::IsIgnoredProperty(property)) {
      columns_.emplace_back(property);
    }
  }
  // A second pass, because the pointers taken here go into columns_: adding a column could
  // reallocate the vector and leave them dangling. For the same reason columns_ must not change
  // after construction.
  for (const ColumnMap& column : columns_) {
    if (column.IsAutoIncrement() && column.IsKey()) {
      autoKeyColumn_ = &column;
    }
    if (column.IsKey()) {
      // If several columns are marked as key, the last one wins and the others are updated like
      // ordinary columns.
      keyColumn_ = &column;
    }
    // An automatic column stays out of the insert so that the database assigns its value.
    if (!column.IsAutoIncrement()) {
      insertableColumns_.push_back(&column);
      insertBindsInPlace_ = insertBindsInPlace_ || column.BindsInPlace();
    }
  }
  if (keyColumn_ != nullptr) {
    for (const ColumnMap& column : columns_) {
      if (&column != keyColumn_) {
        updateColumns_.push_back(&column);
      }
    }
    // The key goes last because its placeholder stands in the where clause, after all assignments.
    updateColumns_.push_back(keyColumn_);
    for (const ColumnMap* column : updateColumns_) {
      updateBindsInPlace_ = updateBindsInPlace_ || column->BindsInPlace();
    }
    deleteBindsInPlace_ = keyColumn_->BindsInPlace();
    // These texts read the key and the column list from this map, so both must be complete by now.
    selectByKey_ = std::make_unique<CachedStatement>(StatementText::SelectByKey(*this));
    update_ = std::make_unique<CachedStatement>(StatementText::Update(*this));
    delete_ = std::make_unique<CachedStatement>(StatementText::Delete(*this));
  }
}

TableMap::~TableMap() = default;

const ColumnMap* TableMap::FindColumnByName(std::string_view name) const {
  for (const ColumnMap& column : columns_) {
    if (column.Name() == name) {
      return &column;
    }
  }
  return nullptr;
}

std::shared_ptr<InsertStatement> TableMap::ShareInsertStatement(DbConnection& connection,
                                                                std::string_view extra) {
  // The lock also covers building, so two threads cannot both replace the statement. The clause
  // alone decides on reuse; the connection is used only for building. If building throws, the
  // previous statement stays cached.
  std::lock_guard lock(insertMutex_);
  if (!cachedInsert_ || cachedInsertExtra_ != extra) {
    // A holder of the one replaced keeps it until it is done; it is finalized then.
    cachedInsert_ = BuildInsertStatement(connection, extra);
    cachedInsertExtra_ = extra;
  }
  return cachedInsert_;
}

std::unique_ptr<InsertStatement> TableMap::BuildInsertStatement(DbConnection& connection,
                                                                std::string_view extra) const {
  // The clause is written into the text unquoted, so it is checked before anything is built.
  SqlNames::RequireConflictClause(extra);
  // The trailing space belongs to the clause, so an empty one leaves plain "insert into".
  const std::string conflict = extra.empty() ? std::string() : std::string(extra) + " ";
  const std::string table = SqlNames::Quote(tableName_);
  // Happens when the automatic key is the only column, for instance; SQL does not accept an empty
  // column list.
  if (insertableColumns_.empty()) {
    return std::make_unique<InsertStatement>(
        connection, fmt::format("insert {}into {} default values", conflict, table));
  }
  std::string names;
  std::string placeholders;
  for (const ColumnMap* column : insertableColumns_) {
    if (!names.empty()) {
      names += sql::SqlComma;
      placeholders += sql::SqlComma;
    }
    names += SqlNames::Quote(column->Name());
    placeholders += sql::SqlPlaceholder;
  }
  // Names and placeholders grow together, so columns Name and Age give two names and "?,?".
  // Arguments are bound in the order of insertableColumns_.
  return std::make_unique<InsertStatement>(
      connection,
      fmt::format("insert {}into {} ({}) values ({})", conflict, table, names, placeholders));
}

void TableMap::ReleaseInsertStatement() {
  std::lock_guard lock(insertMutex_);
  if (cachedInsert_) {
    // Disposed explicitly, because resetting only drops the map's own reference and another holder
    // may still have one.
    cachedInsert_->Dispose();
    cachedInsert_.reset();
  }
}

void TableMap::RefuseWithoutKey(KeyedStatement statement) const {
  // Each text refuses a table without a key with its own operation's message.
  switch (statement) {
  case KeyedStatement::SelectByKey:
    StatementText::SelectByKey(*this);
    break;
  case KeyedStatement::Update:
    StatementText::Update(*this);
    break;
  case KeyedStatement::Delete:
    StatementText::Delete(*this);
    break;
  }
  // Reached only if the map does have a key, since otherwise the call above has thrown; the texts
  // those calls return are not used.
  throw std::logic_error("a keyed statement is missing for a table with a key");
}

void TableMap::ReleaseStatements() {
  ReleaseInsertStatement();
  // The pointers are null for a table without a key. Unlike the insert, these objects stay in the
  // map after being disposed.
  for (CachedStatement* statement : {selectByKey_.get(), update_.get(), delete_.get()}) {
    if (statement != nullptr) {
      statement->Dispose();
    }
  }
}

void TableMap::RemapResultColumns(sqlite3_stmt* statement, int prepared,
                                  ResultColumns& columns) const {
  const int count = sqlite3_column_count(statement);
  columns.Columns.clear();
  for (int i = 0; i < count; ++i) {
    // The name as the database holds it; nothing is copied.
    const char* name = sqlite3_column_name(statement, i);
    // A result column without a counterpart is skipped but keeps its number: for Id, Total, Name
    // with no column Total, the entries have indexes 0 and 2.
    if (const ColumnMap* column = FindColumnByName(name != nullptr ? name : "")) {
      columns.Columns.push_back({i, column, column->Cell()});
    }
  }
  // MapResultColumns compares these two marks to decide whether the mapping can be reused.
  columns.PreparedAt = prepared;
  columns.Map = this;
}

void TableMap::SetAutoKey(void* record, std::int64_t id) const {
  if (autoKeyColumn_ == nullptr) {
    return;
  }
  try {
    // The direct assignment is tried first; false means the column could not take the number that
    // way, and the id goes through a Value instead.
    if (autoKeyColumn_->AssignWhole(record, id)) {
      return;
    }
  } catch (const std::out_of_range&) {
    ThrowRowIdOutOfRange(id);
  }
  Value converted;
  try {
    // For a 16-bit key, id 40000 fails the range check here, and the error is replaced by one that
    // names the id.
    converted = ConvertValue(Value(id), autoKeyColumn_->ValueType());
  } catch (const std::out_of_range&) {
    ThrowRowIdOutOfRange(id);
  }
  autoKeyColumn_->AssignValue(record, std::move(converted));
}

} // namespace zelvor::db
