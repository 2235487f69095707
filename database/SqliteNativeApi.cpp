/*
 * Wraps the SQLite calls that need ownership, null handling or error translation around them.
 * Preparing a text yields an owning pointer and then checks that nothing runnable follows the
 * first statement; the column readers copy data out of the current row. Failures become a
 * DbException that carries the result code.
 */
#include "database/SqliteNativeApi.h"

#include "database/DbException.h"
#include "database/DbResult.h"
#include "database/NotSupportedError.h"
#include "database/SqlText.h"

namespace zelvor::db {

StatementPtr SqliteNativeApi::PrepareStatement(sqlite3* handle, std::string_view text) {
  if (handle == nullptr) {
    throw DbException::Create(SQLITE_ERROR, std::string(sql::NotOpenMessage));
  }
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  // The length is passed along, so the text need not end in a NUL character.
  const int result =
      sqlite3_prepare_v2(handle, text.data(), static_cast<int>(text.size()), &statement, &tail);
  // Ownership is taken before the result is looked at, so every throw below still finalizes the
  // statement.
  StatementPtr owned(statement);
  if (result != SQLITE_OK) {
    throw DbException::Create(result, LastErrorText(handle));
  }
  RequireNothingAfter(handle, text.substr(static_cast<std::size_t>(tail - text.data())));
  return owned;
}

void SqliteNativeApi::RequireNothingAfter(sqlite3* handle, std::string_view rest) {
  // Only one statement is ever run: whatever follows it would be dropped without a word.
  while (rest.find_first_not_of(" \t\r\n\f\v") != std::string_view::npos) {
    sqlite3_stmt* next = nullptr;
    const char* tail = nullptr;
    const int result =
        sqlite3_prepare_v2(handle, rest.data(), static_cast<int>(rest.size()), &next, &tail);
    StatementPtr owned(next);
    // The loop ends because each pass must consume something; a pass that uses nothing is refused
    // instead of repeating forever. A rest of "; -- done" passes, while "; select 2" prepares a
    // statement and throws.
    const auto used = static_cast<std::size_t>(tail - rest.data());
    // Semicolons and comments alone prepare to no statement.
    if (result != SQLITE_OK || next != nullptr || used == 0) {
      throw NotSupportedError(std::string(sql::MoreThanOneStatementMessage));
    }
    rest.remove_prefix(used);
  }
}

std::string SqliteNativeApi::LastErrorText(sqlite3* handle) {
  // Copied at once, since a later call on the same connection may overwrite SQLite's buffer.
  const char* message = sqlite3_errmsg(handle);
  return message ? std::string(message) : std::string();
}

std::string SqliteNativeApi::ColumnNameText(sqlite3_stmt* statement, int column) {
  const char* name = sqlite3_column_name(statement, column);
  return name ? std::string(name) : std::string();
}

std::string SqliteNativeApi::ColumnText(sqlite3_stmt* statement, int column) {
  return std::string(ColumnView(statement, column));
}

Bytes SqliteNativeApi::ColumnBytes(sqlite3_stmt* statement, int column) {
  const int count = sqlite3_column_bytes(statement, column);
  Bytes bytes(static_cast<std::size_t>(count));
  // SQLite may return a null pointer for an empty blob, so nothing is copied at length zero.
  if (count > 0) {
    const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
    std::copy(blob, blob + count, bytes.begin());
  }
  return bytes;
}

void SqliteNativeApi::ThrowStepFailure(sqlite3* handle, int result) {
  if (result == SQLITE_ERROR) {
    throw DbException::Create(result, LastErrorText(handle));
  }
  throw DbException::Create(result, DbResultName(result));
}

void SqliteNativeApi::CheckResult(sqlite3* handle, int result) {
  // Row and done results of a step are not SQLITE_OK and would throw here as well.
  if (result != SQLITE_OK) {
    throw DbException::Create(result, LastErrorText(handle));
  }
}

} // namespace zelvor::db
