#pragma once

#include "database/DbCommand.h"
#include "database/RecordSequence.h"
#include "database/RecordType.h"
#include "database/StatementText.h"
#include "database/TableMap.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ranges>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace zelvor::db {

template <class T> class QueryBuilder;
class InsertStatement;

// One open database file through which record types become tables and records rows. Meant for
// one thread at a time; it adds no lock around its work to the database's own serialisation of a
// connection: its caches are locked only to be looked up, and a cached statement met busy is run
// as a one-off.
class DbConnection {
public:
  using Milliseconds = std::chrono::duration<double, std::milli>;

  // Opens (and creates) the file; throws DbException when it cannot.
  explicit DbConnection(std::string path);
  // Closes the database; a failure to close is not raised from here.
  ~DbConnection();
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;
  // The database, its maps and kept statements go along; the moved-from connection is closed.
  // Commands, builders and lazy reads made from it before must be finished first.
  DbConnection(DbConnection&& other) noexcept;
  // Closes this connection's own database first, as CloseDatabase does.
  DbConnection& operator=(DbConnection&& other) noexcept;

  const std::string& DatabasePath() const { return databasePath_; }
  bool IsOpen() const { return handle_ != nullptr; }
  bool IsInTransaction() const { return isInTransaction_; }
  sqlite3* Handle() const { return handle_.get(); }
  Milliseconds BusyTimeout() const { return busyTimeout_; }
  void SetBusyTimeout(Milliseconds timeout);

  // The maps of the record types that EnsureTable has handled.
  std::vector<const TableMap*> CreatedTables() const;
  TableMap& GetTableMap(const RecordType& type) {
    // Runs of operations on one type skip the lock and the hashing of the type; maps live as long
    // as the connection and never change their type.
    if (TableMap* last = lastMap_.load(std::memory_order_acquire);
        last != nullptr && &last->RecordType() == &type) [[likely]] {
      return *last;
    }
    return FindTableMap(type);
  }
  template <class T> TableMap& GetTableMap() { return GetTableMap(RecordType::Of<T>()); }

  // Creates the type's table, adds the columns it lacks and creates its indexes; the rows the
  // statements changed (0 for schema statements).
  int EnsureTable(const RecordType& type);
  template <class T> int EnsureTable() { return EnsureTable(RecordType::Of<T>()); }
  void AddMissingColumns(const TableMap& map);

  DbCommand NewCommand(std::string text, std::vector<Value> values = {});
  int RunStatement(std::string text, std::vector<Value> values = {});
  template <class T> std::vector<T> RunQuery(std::string text, std::vector<Value> values = {}) {
    return NewCommand(std::move(text), std::move(values)).template ReadAll<T>();
  }
  template <class T>
  RecordSequence<T> RunQueryLazy(std::string text, std::vector<Value> values = {}) {
    return NewCommand(std::move(text), std::move(values)).template ReadLazily<T>();
  }
  // Records of the map's type, created through its description.
  std::vector<std::shared_ptr<void>> RunMappedQuery(const TableMap& map, std::string text,
                                                    std::vector<Value> values = {});
  RecordSequence<std::shared_ptr<void>> RunMappedQueryLazy(const TableMap& map, std::string text,
                                                           std::vector<Value> values = {});

  template <class T> QueryBuilder<T> QueryTable();
  // The record whose key equals the value; none when there is no such row. Throws
  // NotSupportedError for a type without a key column.
  template <class T> std::optional<T> LoadByKey(const Value& key);

  void StartTransaction();
  void RollbackTransaction();
  void CommitTransaction();
  // Runs the action in one transaction; on an error rolls back and raises that error again.
  // Throws InvalidOperationError when a transaction is already open, also one begun without the
  // connection, and leaves that transaction to whoever began it.
  void InTransaction(const std::function<void()>& action);

  // Inserts every record in one transaction; the sum of the counts. Inside a transaction the
  // caller opened it neither commits nor rolls back; when it began the transaction itself, it
  // commits it, or rolls it back on an error.
  int InsertRecords(const std::vector<RecordRef>& records);
  template <std::ranges::range R>
  requires(!std::same_as<std::remove_cvref_t<R>, std::vector<RecordRef>>) int InsertRecords(
      R&& records) {
    using Record = std::remove_cvref_t<
        std::remove_pointer_t<std::remove_cvref_t<std::ranges::range_reference_t<R>>>>;
    if constexpr (std::is_polymorphic_v<Record>) {
      // Each record's own type is found before anything is written, so that one without a
      // description is refused with nothing inserted.
      std::vector<RecordRef> refs;
      for (auto& record : records) {
        refs.push_back(RefOf(record));
      }
      return InsertRecords(static_cast<const std::vector<RecordRef>&>(refs));
    } else {
      InsertBatch batch(*this);
      int count = 0;
      for (auto& record : records) {
        count += batch.Add(RefOf(record));
      }
      batch.Finish();
      return count;
    }
  }
  // Inserts the record as a row of its type's table (of ref.Type); `extra` is empty or a
  // conflict clause such as "or replace". Writes the new row id into an auto-incremented key
  // when a row was inserted; when the key cannot hold it, the row is deleted again and
  // std::out_of_range raised. A null record inserts nothing.
  int InsertRecord(RecordRef record, std::string_view extra = {});
  template <class T> int InsertRecord(T& record, std::string_view extra = {}) {
    return InsertRecord(RefOf(record), extra);
  }
  // Writes every non-key column of the row that has the record's key.
  int UpdateRecord(RecordRef record);
  template <class T> int UpdateRecord(const T& record) { return UpdateRecord(RefOf(record)); }
  // Deletes the row that has the record's key, by the record's own type.
  int DeleteRecord(RecordRef record);
  template <class T> int DeleteRecord(const T& record) { return DeleteRecord(RefOf(record)); }

  // Releases the cached inserts and closes the database; a second call does nothing.
  void CloseDatabase();

  // The statement of a query text read whole, prepared at its first use and kept; none once
  // QueryCacheSize texts are kept, when the caller prepares one of its own.
  CachedStatement* QueryStatement(const std::string& text);
  static constexpr std::size_t QueryCacheSize = 64;

private:
  template <class T> static RecordRef RefOf(T& record) {
    if constexpr (std::is_pointer_v<std::remove_cvref_t<T>>) {
      return RecordRefOf(record);
    } else {
      return RecordRefOf(&record);
    }
  }
  // The inserts of one InsertRecords call, in one transaction: begun when none is open, and
  // then committed by Finish, or rolled back when the batch ends without it. A table's insert is
  // claimed once for each run of records of its type.
  class InsertBatch {
  public:
    explicit InsertBatch(DbConnection& connection);
    ~InsertBatch();
    InsertBatch(const InsertBatch&) = delete;
    InsertBatch& operator=(const InsertBatch&) = delete;

    // Inserts the record; the rows inserted. A null record inserts nothing.
    int Add(RecordRef record) {
      if (record.Record == nullptr || record.Type == nullptr) {
        return 0;
      }
      if (record.Type != type_) [[unlikely]] {
        StartRun(*record.Type);
      }
      return connection_->InsertInto(*map_, use_, record.Record);
    }
    void Finish();

  private:
    void StartRun(const RecordType& type);

    DbConnection* connection_;
    bool began_;
    bool finished_ = false;
    const RecordType* type_ = nullptr;
    TableMap* map_ = nullptr;
    std::shared_ptr<InsertStatement> statement_;
    CachedStatement::Use use_;
  };

  // The map of a type met for the first time, or after another type.
  TableMap& FindTableMap(const RecordType& type);
  // Begun by this connection or by a plain statement the connection did not see.
  bool HasOpenTransaction() const;
  // One insert through a statement already looked up.
  int InsertInto(TableMap& map, CachedStatement::Use& use, void* record);
  // Reads the row with the key into the record of the map's type; false when there is none.
  bool LoadRow(const TableMap& map, const Value& key, void* record);
  // After a failed begin, commit or rollback the flag follows the database's own state.
  void SyncTransactionFlag();
  void RunTransactionStatement(std::string_view statement, bool opens);
  // Rolls back while another error is on its way out, which must not be replaced.
  void RollbackKeepingError();

  // Closes with sqlite3_close_v2, which waits for statements still open elsewhere.
  struct CloseHandle {
    void operator()(sqlite3* handle) const;
  };

  std::string databasePath_;
  bool isInTransaction_ = false;
  Milliseconds busyTimeout_{0};
  std::unique_ptr<sqlite3, CloseHandle> handle_;
  mutable std::mutex cacheMutex_;
  // By C++ type: two types may declare the same names, and each map casts records to its own.
  std::unordered_map<std::type_index, std::unique_ptr<TableMap>> mapCache_;
  std::atomic<TableMap*> lastMap_{nullptr};
  std::unordered_map<std::string, std::unique_ptr<CachedStatement>> queryCache_;
  // In the order EnsureTable first handled them.
  std::vector<TableMap*> createdTableMaps_;
};

} // namespace zelvor::db

#include "database/QueryBuilder.h"

namespace zelvor::db {

template <class T> QueryBuilder<T> DbConnection::QueryTable() { return QueryBuilder<T>(*this); }

template <class T> std::optional<T> DbConnection::LoadByKey(const Value& key) {
  std::optional<T> record(std::in_place);
  if (!LoadRow(GetTableMap<T>(), key, &*record)) {
    record.reset();
  }
  return record;
}

} // namespace zelvor::db
