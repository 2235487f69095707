#pragma once

#include "database/SqliteNativeApi.h"
#include "database/Value.h"

#include <sqlite3.h>
#include <string>
#include <vector>

namespace zelvor::db {

class DbConnection;

// A table's insert, prepared at its first run and then only bound, stepped and reset.
class InsertStatement {
public:
  static constexpr sqlite3_stmt* NullStatement = nullptr;

  InsertStatement(DbConnection& connection, std::string text)
      : connection_(&connection), text_(std::move(text)) {}
  virtual ~InsertStatement() = default;
  InsertStatement(const InsertStatement&) = delete;
  InsertStatement& operator=(const InsertStatement&) = delete;

  const std::string& Text() const { return text_; }
  bool IsPrepared() const { return statement_ != nullptr; }

  // Binds the values by position, steps and resets; the rows inserted. The statement stays
  // prepared after a failure.
  int Run(const std::vector<Value>& values);
  virtual StatementPtr Prepare();
  void Dispose();

private:
  DbConnection* connection_;
  std::string text_;
  StatementPtr statement_;
};

} // namespace zelvor::db
