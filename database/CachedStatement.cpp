#include "database/CachedStatement.h"

namespace zelvor::db {

CachedStatement::Use::Use(Use&& other) noexcept
    : owner_(other.owner_), statement_(other.statement_), own_(std::move(other.own_)) {
  other.owner_ = nullptr;
  other.statement_ = nullptr;
}

CachedStatement::Use::~Use() {
  if (statement_ == nullptr) {
    return;
  }
  sqlite3_reset(statement_);
  if (owner_ != nullptr) {
    owner_->inUse_.store(false, std::memory_order_release);
  }
}

int CachedStatement::Use::RunChanges() {
  const int result = sqlite3_step(statement_);
  sqlite3* handle = sqlite3_db_handle(statement_);
  if (result != SQLITE_DONE) {
    SqliteNativeApi::ThrowStepFailure(handle, result);
  }
  return sqlite3_changes(handle);
}

CachedStatement::Use CachedStatement::Claim(sqlite3* handle) {
  if (inUse_.exchange(true, std::memory_order_acquire)) {
    return Use(SqliteNativeApi::PrepareStatement(handle, text_));
  }
  if (!statement_) {
    try {
      statement_ = SqliteNativeApi::PrepareStatement(handle, text_);
    } catch (...) {
      inUse_.store(false, std::memory_order_release);
      throw;
    }
    columns_ = {};
  }
  return Use(this, statement_.get());
}

void CachedStatement::Dispose() { statement_.reset(); }

} // namespace zelvor::db
