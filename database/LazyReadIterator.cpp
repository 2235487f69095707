#include "database/LazyReadIterator.h"

#include "database/DbConnection.h"

#include <algorithm>

namespace zelvor::db {

LazyReadIterator::LazyReadIterator(std::shared_ptr<DbCommand> command, const TableMap& map,
                                   bool cached)
    : command_(std::move(command)), map_(&map), cached_(cached) {}

void LazyReadIterator::Start() {
  DbConnection& connection = command_->Connection();
  CachedStatement* shared = cached_ ? connection.QueryStatement(command_->Text()) : nullptr;
  if (shared == nullptr) {
    statement_ = command_->PrepareStatement();
    current_ = statement_.get();
    return;
  }
  use_.emplace(shared->Claim(connection.Handle()));
  current_ = use_->Get();
  // Bindings stay from the statement's last use. A parameter this command leaves unbound (fewer
  // values, a name the text lacks, one name twice) must be null, not the last use's value.
  const std::vector<DbBinding>& bindings = command_->Bindings();
  if (bindings.size() < static_cast<std::size_t>(sqlite3_bind_parameter_count(current_)) ||
      std::any_of(bindings.begin(), bindings.end(),
                  [](const DbBinding& binding) { return binding.Name.has_value(); })) {
    sqlite3_clear_bindings(current_);
  }
  command_->ApplyBindings(current_);
}

void LazyReadIterator::Finish() {
  finished_ = true;
  current_ = nullptr;
  mapped_ = false;
  use_.reset();
  statement_.reset();
}

bool LazyReadIterator::MoveNext(void* record) {
  if (finished_) {
    return false;
  }
  if (current_ == nullptr) {
    try {
      Start();
    } catch (...) {
      use_.reset();
      statement_.reset();
      current_ = nullptr;
      mapped_ = false;
      throw;
    }
  }
  const int result = sqlite3_step(current_);
  if (result != SQLITE_ROW) {
    if (result != SQLITE_DONE) {
      // The message is taken before the statement is finalized.
      try {
        SqliteNativeApi::ThrowStepFailure(command_->Connection().Handle(), result);
      } catch (...) {
        Finish();
        throw;
      }
    }
    Finish();
    return false;
  }
  ResultColumns& columns = use_ ? use_->Columns() : columns_;
  if (!mapped_) {
    map_->MapResultColumns(current_, columns);
    mapped_ = true;
  }
  map_->ReadMappedRow(current_, columns, record);
  return true;
}

} // namespace zelvor::db
