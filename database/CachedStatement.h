#pragma once

#include "database/SqliteNativeApi.h"

#include <atomic>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace zelvor::db {

class ColumnMap;

// The mapped column of each result column of a statement, as of the statement's last
// preparation: the database prepares a statement again when the schema changes.
struct ResultColumns {
  struct Mapped {
    int index;
    const ColumnMap* column;
  };
  // Only the result columns that have a mapped column, in result order.
  std::vector<Mapped> columns;
  int preparedAt = -1;
  // One statement text may be read into records of different types.
  const void* map = nullptr;
};

// A statement prepared at its first use and then only bound, stepped and reset. Every use binds
// all of the statement's parameters, so nothing is cleared between uses. One
// use at a time has the cached statement; a use that meets it busy (another thread on the same
// connection, or a property setter that uses the connection while a row is read) runs a statement
// prepared for itself, so the database's own serialisation of a connection is all that is needed.
class CachedStatement {
public:
  explicit CachedStatement(std::string text) : text_(std::move(text)) {}
  virtual ~CachedStatement() = default;
  CachedStatement(const CachedStatement&) = delete;
  CachedStatement& operator=(const CachedStatement&) = delete;

  const std::string& Text() const { return text_; }
  bool IsPrepared() const { return statement_ != nullptr; }

  // One use of the statement; the statement is reset when the use ends.
  class Use {
  public:
    Use(Use&& other) noexcept;
    Use& operator=(Use&&) = delete;
    ~Use();
    sqlite3_stmt* Get() const { return statement_; }
    ResultColumns& Columns() { return owner_ != nullptr ? owner_->columns_ : own_.columns; }
    // Steps a statement that returns no rows; the rows it changed. Throws DbException on failure.
    int RunChanges();

  private:
    friend class CachedStatement;
    Use(CachedStatement* owner, sqlite3_stmt* statement) : owner_(owner), statement_(statement) {}
    explicit Use(StatementPtr own) : statement_(own.get()) { own_.statement = std::move(own); }

    struct Own {
      StatementPtr statement;
      ResultColumns columns;
    };
    CachedStatement* owner_ = nullptr;
    sqlite3_stmt* statement_;
    Own own_;
  };

  // Prepares the statement with the handle at its first use; throws DbException when it cannot.
  Use Claim(sqlite3* handle);
  // Finalizes the statement; the next use prepares it again.
  void Dispose();

private:
  std::string text_;
  StatementPtr statement_;
  ResultColumns columns_;
  std::atomic<bool> inUse_{false};
};

} // namespace zelvor::db
