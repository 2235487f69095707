#pragma once

#include "database/DbCommand.h"
#include "database/RecordSequence.h"
#include "database/SqliteNativeApi.h"
#include "database/TableMap.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace zelvor::db {

// Reads the rows of one command into records of a table map, one row per step. The statement is
// prepared at the first step and finalized at the end, on a failure, or when the reader goes.
class LazyReadIterator {
public:
  // The command's bindings receive their positions when the statement is prepared. A reader
  // that reads to the end at once may use the connection's cached statement of the same text.
  LazyReadIterator(std::shared_ptr<DbCommand> command, const TableMap& map, bool cached = false);

  // Fills the record from the next row; false when there is none. A failed step raises
  // DbException like a failed statement and ends the reading.
  bool MoveNext(void* record);
  const TableMap& Map() const { return *map_; }

private:
  void Start();
  void Finish();

  std::shared_ptr<DbCommand> command_;
  const TableMap* map_;
  StatementPtr statement_;
  std::optional<CachedStatement::Use> use_;
  sqlite3_stmt* current_ = nullptr;
  ResultColumns columns_;
  // Whether this run's result columns are mapped: at its first row.
  bool mapped_ = false;
  bool cached_;
  bool finished_ = false;
};

// The source of a lazy sequence: T records, or type-erased records of the map's type.
template <class T> class LazyRecordSource : public RecordSource<T> {
public:
  LazyRecordSource(std::shared_ptr<DbCommand> command, const TableMap& map)
      : reader_(std::move(command), map) {}
  bool Next(T& out) override {
    if constexpr (std::is_same_v<T, std::shared_ptr<void>>) {
      std::shared_ptr<void> record = reader_.Map().RecordType().CreateRecord();
      if (!reader_.MoveNext(record.get())) {
        return false;
      }
      out = std::move(record);
      return true;
    } else {
      out = T{};
      return reader_.MoveNext(&out);
    }
  }

private:
  LazyReadIterator reader_;
};

} // namespace zelvor::db

namespace zelvor::db {

template <class T> std::vector<T> DbCommand::ReadAll() {
  // Reads through this command itself, which outlives the reader.
  LazyReadIterator reader(std::shared_ptr<DbCommand>(std::shared_ptr<DbCommand>(), this),
                          MapOf(RecordType::Of<T>()), true);
  std::vector<T> records;
  // Each row is read into its place in the list.
  while (reader.MoveNext(&records.emplace_back())) {
  }
  records.pop_back();
  return records;
}

template <class T> RecordSequence<T> DbCommand::ReadLazily() {
  const TableMap* map = &MapOf(RecordType::Of<T>());
  return RecordSequence<T>([command = std::make_shared<DbCommand>(*this), map] {
    return std::make_unique<LazyRecordSource<T>>(command, *map);
  });
}

} // namespace zelvor::db
