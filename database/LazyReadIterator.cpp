#include "database/LazyReadIterator.h"

#include "database/DbConnection.h"

namespace zelvor::db {

LazyReadIterator::LazyReadIterator(std::shared_ptr<DbCommand> command, const TableMap& map)
    : command_(std::move(command)), map_(&map) {}

void LazyReadIterator::Start() {
  statement_ = command_->PrepareStatement();
  const int count = sqlite3_column_count(statement_.get());
  columns_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    columns_[static_cast<std::size_t>(i)] =
        map_->FindColumnByName(SqliteNativeApi::ColumnNameText(statement_.get(), i));
  }
}

bool LazyReadIterator::MoveNext(void* record) {
  if (finished_) {
    return false;
  }
  if (!statement_) {
    Start();
  }
  sqlite3_stmt* statement = statement_.get();
  const int result = sqlite3_step(statement);
  if (result != SQLITE_ROW) {
    finished_ = true;
    if (result != SQLITE_DONE) {
      // The message is taken before the statement is finalized.
      try {
        SqliteNativeApi::ThrowStepFailure(command_->Connection().Handle(), result);
      } catch (...) {
        statement_.reset();
        throw;
      }
    }
    statement_.reset();
    return false;
  }
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (const ColumnMap* column = columns_[i]) {
      const int index = static_cast<int>(i);
      column->AssignValue(record, DbCommand::ReadColumnValue(statement, index,
                                                             sqlite3_column_type(statement, index),
                                                             column->ValueType()));
    }
  }
  return true;
}

} // namespace zelvor::db
