#include "database/DbConnection.h"

#include "database/DbException.h"
#include "database/InsertStatement.h"
#include "database/InvalidOperationError.h"
#include "database/PragmaColumnRow.h"
#include "database/SqlText.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace zelvor::db {

void DbConnection::CloseHandle::operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }

DbConnection::DbConnection(std::string path) : databasePath_(std::move(path)) {
  sqlite3* handle = nullptr;
  const int result = sqlite3_open(databasePath_.c_str(), &handle);
  // SQLite hands out a handle even when opening fails; owning it at once releases it then too.
  handle_.reset(handle);
  if (result != SQLITE_OK) {
    throw DbException::Create(result, std::string(sql::OpenFailedMessage) + databasePath_);
  }
  SetBusyTimeout(Milliseconds(100));
}

DbConnection::~DbConnection() {
  try {
    CloseDatabase();
  } catch (const DbException&) {
    // The handle is released either way; nothing remains to report to.
  }
}

DbConnection::DbConnection(DbConnection&& other) noexcept { *this = std::move(other); }

DbConnection& DbConnection::operator=(DbConnection&& other) noexcept {
  if (this == &other) {
    return *this;
  }
  try {
    CloseDatabase();
  } catch (const DbException&) {
    // The handle is released either way, as on destruction.
  }
  std::scoped_lock lock(cacheMutex_, other.cacheMutex_);
  databasePath_ = std::move(other.databasePath_);
  isInTransaction_ = std::exchange(other.isInTransaction_, false);
  busyTimeout_ = other.busyTimeout_;
  handle_ = std::move(other.handle_);
  mapCache_ = std::move(other.mapCache_);
  other.mapCache_.clear();
  lastMap_.store(other.lastMap_.exchange(nullptr));
  queryCache_ = std::move(other.queryCache_);
  other.queryCache_.clear();
  createdTableMaps_ = std::move(other.createdTableMaps_);
  other.createdTableMaps_.clear();
  // A kept insert names its connection; the next insert prepares one that names this one.
  for (auto& [type, map] : mapCache_) {
    map->ReleaseInsertStatement();
  }
  return *this;
}

void DbConnection::SetBusyTimeout(Milliseconds timeout) {
  busyTimeout_ = timeout;
  if (!IsOpen()) {
    return;
  }
  // The database takes an int: a longer wait is its longest one, not a negative number that
  // would turn waiting off.
  const double milliseconds = timeout.count();
  constexpr int longest = std::numeric_limits<int>::max();
  const int passed = milliseconds >= static_cast<double>(longest) ? longest
                     : milliseconds > 0                           ? static_cast<int>(milliseconds)
                                                                  : 0;
  sqlite3_busy_timeout(Handle(), passed);
}

std::vector<const TableMap*> DbConnection::CreatedTables() const {
  std::lock_guard lock(cacheMutex_);
  return {createdTableMaps_.begin(), createdTableMaps_.end()};
}

TableMap& DbConnection::FindTableMap(const RecordType& type) {
  // Another description of the same type shares its map.
  if (TableMap* last = lastMap_.load(std::memory_order_acquire);
      last != nullptr && last->RecordType().Type() == type.Type()) {
    return *last;
  }
  std::lock_guard lock(cacheMutex_);
  auto it = mapCache_.find(type.Type());
  if (it == mapCache_.end()) {
    it = mapCache_.emplace(type.Type(), std::make_unique<TableMap>(type)).first;
  }
  lastMap_.store(it->second.get(), std::memory_order_release);
  return *it->second;
}

int DbConnection::EnsureTable(const RecordType& type) {
  TableMap& map = GetTableMap(type);
  {
    std::lock_guard lock(cacheMutex_);
    if (std::find(createdTableMaps_.begin(), createdTableMaps_.end(), &map) ==
        createdTableMaps_.end()) {
      createdTableMaps_.push_back(&map);
    }
  }
  int count = RunStatement(StatementText::CreateTable(map));
  // Checked on every call: a table made by an older version of the type gains its new columns.
  AddMissingColumns(map);
  for (const ColumnMap& column : map.Columns()) {
    if (column.IsIndexed()) {
      count += RunStatement(StatementText::CreateIndex(map, column));
    }
  }
  return count;
}

void DbConnection::AddMissingColumns(const TableMap& map) {
  const std::vector<PragmaColumnRow> rows =
      RunQuery<PragmaColumnRow>(StatementText::TableInfo(map));
  std::vector<const ColumnMap*> missing;
  for (const ColumnMap& column : map.Columns()) {
    const bool present = std::any_of(rows.begin(), rows.end(), [&](const PragmaColumnRow& row) {
      return row.Name == column.Name();
    });
    if (!present) {
      missing.push_back(&column);
    }
  }
  for (const ColumnMap* column : missing) {
    RunStatement(StatementText::AddColumn(map, *column));
  }
}

DbCommand DbConnection::NewCommand(std::string text, std::vector<Value> values) {
  if (!IsOpen()) {
    throw DbException::Create(SQLITE_ERROR, std::string(sql::NotOpenMessage));
  }
  DbCommand command(*this);
  command.SetText(std::move(text));
  for (Value& value : values) {
    command.AddBinding(std::move(value));
  }
  return command;
}

int DbConnection::RunStatement(std::string text, std::vector<Value> values) {
  return NewCommand(std::move(text), std::move(values)).RunNonQuery();
}

std::vector<std::shared_ptr<void>>
DbConnection::RunMappedQuery(const TableMap& map, std::string text, std::vector<Value> values) {
  return NewCommand(std::move(text), std::move(values)).ReadAll(map);
}

RecordSequence<std::shared_ptr<void>>
DbConnection::RunMappedQueryLazy(const TableMap& map, std::string text, std::vector<Value> values) {
  return NewCommand(std::move(text), std::move(values)).ReadLazily(map);
}

CachedStatement* DbConnection::QueryStatement(const std::string& text) {
  std::lock_guard lock(cacheMutex_);
  if (auto it = queryCache_.find(text); it != queryCache_.end()) {
    return it->second.get();
  }
  if (queryCache_.size() >= QueryCacheSize) {
    return nullptr;
  }
  return queryCache_.emplace(text, std::make_unique<CachedStatement>(text)).first->second.get();
}

bool DbConnection::HasOpenTransaction() const {
  return isInTransaction_ || (IsOpen() && sqlite3_get_autocommit(Handle()) == 0);
}

void DbConnection::SyncTransactionFlag() {
  isInTransaction_ = IsOpen() && sqlite3_get_autocommit(Handle()) == 0;
}

void DbConnection::RunTransactionStatement(std::string_view statement, bool opens) {
  try {
    RunStatement(std::string(statement));
  } catch (...) {
    SyncTransactionFlag();
    throw;
  }
  isInTransaction_ = opens;
}

void DbConnection::RollbackKeepingError() {
  try {
    RollbackTransaction();
  } catch (...) {
    // The error being raised is the one that matters; the flag already follows the database.
  }
}

void DbConnection::StartTransaction() {
  if (!isInTransaction_) {
    RunTransactionStatement("begin", true);
  }
}

void DbConnection::RollbackTransaction() {
  if (isInTransaction_) {
    RunTransactionStatement("rollback", false);
  }
}

void DbConnection::CommitTransaction() {
  if (isInTransaction_) {
    RunTransactionStatement("commit", false);
  }
}

void DbConnection::InTransaction(const std::function<void()>& action) {
  // Also a transaction begun with a plain statement: rolling that back would lose the
  // caller's work.
  if (HasOpenTransaction()) {
    throw InvalidOperationError(std::string(sql::NestedTransactionMessage));
  }
  // A begin that fails began nothing, so there is nothing to roll back.
  StartTransaction();
  try {
    action();
    CommitTransaction();
  } catch (...) {
    RollbackKeepingError();
    throw;
  }
}

DbConnection::InsertBatch::InsertBatch(DbConnection& connection)
    : connection_(&connection), began_(!connection.HasOpenTransaction()) {
  // A transaction the caller opened, through this connection or not, stays the caller's.
  if (began_) {
    connection.StartTransaction();
  }
}

DbConnection::InsertBatch::~InsertBatch() {
  use_ = {};
  if (began_ && !finished_) {
    connection_->RollbackKeepingError();
  }
}

void DbConnection::InsertBatch::StartRun(const RecordType& type) {
  use_ = {};
  map_ = &connection_->GetTableMap(type);
  statement_ = map_->ShareInsertStatement(*connection_, {});
  use_ = statement_->Claim();
  if (map_->InsertBindsInPlace()) {
    use_.ClearBindingsAtEnd();
  }
  type_ = &type;
}

void DbConnection::InsertBatch::Finish() {
  use_ = {};
  if (began_) {
    connection_->CommitTransaction();
  }
  finished_ = true;
}

int DbConnection::InsertRecords(const std::vector<RecordRef>& records) {
  InsertBatch batch(*this);
  int count = 0;
  for (const RecordRef& record : records) {
    count += batch.Add(record);
  }
  batch.Finish();
  return count;
}

int DbConnection::InsertRecord(RecordRef record, std::string_view extra) {
  if (record.Record == nullptr || record.Type == nullptr) {
    return 0;
  }
  TableMap& map = GetTableMap(*record.Type);
  const std::shared_ptr<InsertStatement> statement = map.ShareInsertStatement(*this, extra);
  CachedStatement::Use use = statement->Claim();
  if (map.InsertBindsInPlace()) {
    use.ClearBindingsAtEnd();
  }
  return InsertInto(map, use, record.Record);
}

int DbConnection::InsertInto(TableMap& map, CachedStatement::Use& use, void* record) {
  const int count = InsertStatement::RunRecord(use, record, map.InsertableColumns());
  // With no row inserted (a conflict clause that ignored it) the last row id is not this record's.
  if (map.HasAutoKey() && count > 0) {
    const std::int64_t id = sqlite3_last_insert_rowid(Handle());
    try {
      map.SetAutoKey(record, id);
    } catch (const std::out_of_range&) {
      // A row whose key the record cannot hold would stay behind unknown to it.
      RunStatement(StatementText::DeleteBy(map, *map.AutoKeyColumn()), {Value(id)});
      throw;
    }
  }
  return count;
}

bool DbConnection::LoadRow(const TableMap& map, const Value& key, void* record) {
  CachedStatement::Use use = map.SelectByKeyStatement().Claim(Handle());
  DbCommand::BindValue(use.Get(), 1, key);
  const int result = sqlite3_step(use.Get());
  if (result == SQLITE_ROW) {
    map.ReadRow(use.Get(), use.Columns(), record);
    return true;
  }
  if (result != SQLITE_DONE) {
    SqliteNativeApi::ThrowStepFailure(Handle(), result);
  }
  return false;
}

int DbConnection::UpdateRecord(RecordRef record) {
  if (record.Record == nullptr || record.Type == nullptr) {
    return 0;
  }
  const TableMap& map = GetTableMap(*record.Type);
  CachedStatement::Use use = map.UpdateStatement().Claim(Handle());
  if (map.UpdateBindsInPlace()) {
    use.ClearBindingsAtEnd();
  }
  int position = 1;
  for (const ColumnMap* column : map.UpdateColumns()) {
    column->BindCell(use.Get(), position++, record.Record);
  }
  return use.RunChanges();
}

int DbConnection::DeleteRecord(RecordRef record) {
  if (record.Record == nullptr || record.Type == nullptr) {
    return 0;
  }
  const TableMap& map = GetTableMap(*record.Type);
  CachedStatement::Use use = map.DeleteStatement().Claim(Handle());
  if (map.DeleteBindsInPlace()) {
    use.ClearBindingsAtEnd();
  }
  map.KeyColumn()->BindCell(use.Get(), 1, record.Record);
  return use.RunChanges();
}

void DbConnection::CloseDatabase() {
  if (!IsOpen()) {
    return;
  }
  // Released first: the connection counts as closed even when closing fails.
  sqlite3* handle = handle_.release();
  {
    std::lock_guard lock(cacheMutex_);
    for (auto& [type, map] : mapCache_) {
      map->ReleaseStatements();
    }
    for (auto& [text, statement] : queryCache_) {
      statement->Dispose();
    }
  }
  // A statement still open elsewhere (an unfinished lazy read) defers the close until it is
  // finalized instead of failing.
  const int result = sqlite3_close_v2(handle);
  if (result != SQLITE_OK) {
    throw DbException::Create(result, sqlite3_errmsg(handle));
  }
}

} // namespace zelvor::db
