/*
 * Covers the claims that must prepare a statement: the cached one, or a separate one when that is
 * busy.
 */
#include "database/CachedStatement.h"

namespace zelvor::db {

CachedStatement::Use::Use(StatementPtr own) : own_(std::make_unique<Own>()) {
  statement_ = own.get();
  own_->Statement = std::move(own);
}

CachedStatement::Use CachedStatement::ClaimSlowly(sqlite3* handle, bool busy) {
  if (busy) {
    return Use(SqliteNativeApi::PrepareStatement(handle, text_));
  }
  try {
    statement_ = SqliteNativeApi::PrepareStatement(handle, text_);
  } catch (...) {
    // Claim has already set the flag, and no Use exists to clear it.
    inUse_.store(false, std::memory_order_release);
    throw;
  }
  columns_ = {};
  return Use(this, statement_.get());
}

void CachedStatement::Dispose() { statement_.reset(); }

} // namespace zelvor::db
