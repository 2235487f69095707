#pragma once

#include "database/CachedStatement.h"
#include "database/ColumnMap.h"
#include "database/Value.h"

#include <sqlite3.h>
#include <string>
#include <vector>

namespace zelvor::db {

class DbConnection;

// A table's insert, prepared at its first run and then only bound, stepped and reset.
class InsertStatement : public CachedStatement {
public:
  static constexpr sqlite3_stmt* NullStatement = nullptr;

  InsertStatement(DbConnection& connection, std::string text)
      : CachedStatement(std::move(text)), connection_(&connection) {}

  // Binds the values by position, steps and resets; the rows inserted. Parameters beyond the
  // values are null. The statement stays prepared after a failure.
  int Run(const std::vector<Value>& values);
  // The same through a use claimed for one or more records, with the record's values of the
  // columns read straight from the record; the statement is reset for the next.
  static int RunRecord(Use& use, const void* record, const std::vector<const ColumnMap*>& columns) {
    int position = 1;
    for (const ColumnMap* column : columns) {
      column->BindCell(use.Get(), position++, record);
    }
    const int count = use.RunChanges();
    sqlite3_reset(use.Get());
    return count;
  }
  using CachedStatement::Claim;
  Use Claim() { return CachedStatement::Claim(Handle()); }
  // Finalizes the statement; it cannot be run again.
  void Dispose();

private:
  sqlite3* Handle() const;

  DbConnection* connection_;
};

} // namespace zelvor::db
