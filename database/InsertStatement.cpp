#include "database/InsertStatement.h"

#include "database/DbCommand.h"
#include "database/DbConnection.h"

namespace zelvor::db {

int InsertStatement::Run(const std::vector<Value>& values) {
  if (!statement_) {
    statement_ = Prepare();
  }
  sqlite3_stmt* statement = statement_.get();
  sqlite3* handle = sqlite3_db_handle(statement);
  try {
    for (std::size_t i = 0; i < values.size(); ++i) {
      DbCommand::BindValue(statement, static_cast<int>(i) + 1, values[i]);
    }
    const int result = sqlite3_step(statement);
    if (result != SQLITE_DONE) {
      SqliteNativeApi::ThrowStepFailure(handle, result);
    }
  } catch (...) {
    sqlite3_reset(statement);
    throw;
  }
  const int count = sqlite3_changes(handle);
  sqlite3_reset(statement);
  return count;
}

StatementPtr InsertStatement::Prepare() {
  if (connection_ == nullptr) {
    return SqliteNativeApi::PrepareStatement(nullptr, text_);
  }
  return SqliteNativeApi::PrepareStatement(connection_->Handle(), text_);
}

void InsertStatement::Dispose() {
  statement_.reset();
  connection_ = nullptr;
}

} // namespace zelvor::db
