#include "database/LazyReadIterator.h"

#include "database/DbConnection.h"

namespace zelvor::db {

LazyReadIterator::LazyReadIterator(std::shared_ptr<DbCommand> command, const TableMap& map)
    : command_(std::move(command)), map_(&map) {}

bool LazyReadIterator::MoveNext(void* record) {
  if (finished_) {
    return false;
  }
  if (!statement_) {
    statement_ = command_->PrepareStatement();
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
  map_->ReadRow(statement, columns_, record);
  return true;
}

} // namespace zelvor::db
