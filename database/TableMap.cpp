#include "database/TableMap.h"

#include "database/InsertStatement.h"
#include "database/SqlNames.h"
#include "database/SqlText.h"
#include "database/SqlTypeRules.h"
#include "database/StatementText.h"

#include <fmt/format.h>
#include <stdexcept>

namespace zelvor::db {

TableMap::TableMap(const db::RecordType& type) : recordType_(&type), tableName_(type.Name()) {
  for (const PropertyInfo& property : type.Properties()) {
    if (property.writable && property.set && !SqlTypeRules::IsIgnoredProperty(property)) {
      columns_.emplace_back(property);
    }
  }
  for (const ColumnMap& column : columns_) {
    if (column.IsAutoIncrement() && column.IsKey()) {
      autoKeyColumn_ = &column;
    }
    if (column.IsKey()) {
      keyColumn_ = &column;
    }
    if (!column.IsAutoIncrement()) {
      insertableColumns_.push_back(&column);
    }
  }
  if (keyColumn_ != nullptr) {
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
  SqlNames::RequireConflictClause(extra);
  const std::string conflict = extra.empty() ? std::string() : std::string(extra) + " ";
  const std::string table = SqlNames::Quote(tableName_);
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
  return std::make_unique<InsertStatement>(
      connection,
      fmt::format("insert {}into {} ({}) values ({})", conflict, table, names, placeholders));
}

void TableMap::ReleaseInsertStatement() {
  std::lock_guard lock(insertMutex_);
  if (cachedInsert_) {
    cachedInsert_->Dispose();
    cachedInsert_.reset();
  }
}

CachedStatement& TableMap::SelectByKeyStatement() const {
  if (!selectByKey_) {
    StatementText::SelectByKey(*this); // refuses a table without a key
  }
  return *selectByKey_;
}

CachedStatement& TableMap::UpdateStatement() const {
  if (!update_) {
    StatementText::Update(*this);
  }
  return *update_;
}

CachedStatement& TableMap::DeleteStatement() const {
  if (!delete_) {
    StatementText::Delete(*this);
  }
  return *delete_;
}

void TableMap::ReleaseStatements() {
  ReleaseInsertStatement();
  for (CachedStatement* statement : {selectByKey_.get(), update_.get(), delete_.get()}) {
    if (statement != nullptr) {
      statement->Dispose();
    }
  }
}

void TableMap::ReadRow(sqlite3_stmt* statement, ResultColumns& columns, void* record) const {
  const int prepared = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0);
  if (columns.preparedAt != prepared || columns.map != this) {
    const int count = sqlite3_column_count(statement);
    columns.columns.clear();
    for (int i = 0; i < count; ++i) {
      // The name as the database holds it; nothing is copied.
      const char* name = sqlite3_column_name(statement, i);
      if (const ColumnMap* column = FindColumnByName(name != nullptr ? name : "")) {
        columns.columns.push_back({i, column});
      }
    }
    columns.preparedAt = prepared;
    columns.map = this;
  }
  for (const ResultColumns::Mapped& mapped : columns.columns) {
    mapped.column->ReadCell(statement, mapped.index, record);
  }
}

void TableMap::SetAutoKey(void* record, std::int64_t id) const {
  if (autoKeyColumn_ == nullptr) {
    return;
  }
  Value converted;
  try {
    if (autoKeyColumn_->AssignWhole(record, id)) {
      return;
    }
    converted = ConvertValue(Value(id), autoKeyColumn_->ValueType());
  } catch (const std::out_of_range&) {
    throw std::out_of_range(fmt::format("{}{}", sql::RowIdOutOfRangeMessage, id));
  }
  autoKeyColumn_->AssignValue(record, std::move(converted));
}

} // namespace zelvor::db
