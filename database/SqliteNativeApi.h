#pragma once

#include "database/Value.h"

#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace zelvor::db {

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
// A prepared statement that is finalized when it goes out of scope.
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The database's C operations that need more than a direct call.
class SqliteNativeApi {
public:
  // Throws DbException with the result and the database's message; a closed connection (null
  // handle) is refused with result 1. A text with a second statement after the first is refused
  // with NotSupportedError.
  static StatementPtr PrepareStatement(sqlite3* handle, std::string_view text);
  static std::string LastErrorText(sqlite3* handle);
  static std::string ColumnNameText(sqlite3_stmt* statement, int column);
  // The whole text, embedded NUL characters included.
  static std::string ColumnText(sqlite3_stmt* statement, int column);
  // The same text where the database holds it, valid until the statement steps or resets.
  static std::string_view ColumnView(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int length = sqlite3_column_bytes(statement, column);
    return text ? std::string_view(text, static_cast<std::size_t>(length)) : std::string_view();
  }
  static Bytes ColumnBytes(sqlite3_stmt* statement, int column);
  // The error of a failed step: the database's message for a general error, otherwise the
  // result's name.
  [[noreturn]] static void ThrowStepFailure(sqlite3* handle, int result);
  // Throws DbException with the database's message unless the result is success.
  static void CheckResult(sqlite3* handle, int result);

private:
  // Throws NotSupportedError unless the text holds only blanks, semicolons and comments.
  static void RequireNothingAfter(sqlite3* handle, std::string_view rest);
};

} // namespace zelvor::db
