#pragma once

#include "database/SqliteNativeApi.h"

#include <atomic>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace zelvor::db {

class CellAccess;
class ColumnMap;

// The mapped column of each result column of a statement, as of the statement's last
// preparation: the database prepares a statement again when the schema changes.
struct ResultColumns {
  struct Mapped {
    int Index;
    const ColumnMap* Column;
    // The column's own reader, called directly; null for a column read through values.
    const CellAccess* Cell;
  };
  // Only the result columns that have a mapped column, in result order.
  std::vector<Mapped> Columns;
  int PreparedAt = -1;
  // One statement text may be read into records of different types.
  const void* Map = nullptr;
};

// A statement prepared at its first use and then only bound, stepped and reset. Every use binds
// all of the statement's parameters, so nothing is cleared between uses, except values bound in
// place (Use::ClearBindingsAtEnd). One use at a time has the cached statement; a use that meets
// it busy (another thread on the same connection, or a property setter that uses the connection
// while a row is read) runs a statement prepared for itself, so the database's own serialisation
// of a connection is all that is needed.
class CachedStatement {
public:
  explicit CachedStatement(std::string text) : text_(std::move(text)) {}
  virtual ~CachedStatement() = default;
  CachedStatement(const CachedStatement&) = delete;
  CachedStatement& operator=(const CachedStatement&) = delete;

  const std::string& Text() const { return text_; }
  bool IsPrepared() const { return statement_ != nullptr; }

  // One use of the statement; the statement is reset when the use ends. A use made empty, or
  // moved from, holds no statement.
  class Use {
  public:
    Use() = default;
    Use(Use&& other) noexcept
        : owner_(other.owner_), statement_(other.statement_), own_(std::move(other.own_)),
          clearBindings_(other.clearBindings_) {
      other.owner_ = nullptr;
      other.statement_ = nullptr;
    }
    Use& operator=(Use&& other) noexcept {
      if (this != &other) {
        End();
        owner_ = other.owner_;
        statement_ = other.statement_;
        own_ = std::move(other.own_);
        clearBindings_ = other.clearBindings_;
        other.owner_ = nullptr;
        other.statement_ = nullptr;
      }
      return *this;
    }
    ~Use() { End(); }
    sqlite3_stmt* Get() const { return statement_; }
    // Values bound in place point into a record that may go once the use ends: the use then
    // clears every binding, also after a failure.
    void ClearBindingsAtEnd() { clearBindings_ = true; }
    ResultColumns& Columns() { return owner_ != nullptr ? owner_->columns_ : own_->Columns; }
    // Steps a statement that returns no rows; the rows it changed. Throws DbException on failure.
    int RunChanges() {
      const int result = sqlite3_step(statement_);
      sqlite3* handle = sqlite3_db_handle(statement_);
      if (result != SQLITE_DONE) {
        SqliteNativeApi::ThrowStepFailure(handle, result);
      }
      return sqlite3_changes(handle);
    }

  private:
    friend class CachedStatement;
    Use(CachedStatement* owner, sqlite3_stmt* statement) : owner_(owner), statement_(statement) {}
    // Resets the statement and hands the cached one back.
    void End() {
      if (statement_ == nullptr) {
        return;
      }
      sqlite3_reset(statement_);
      if (clearBindings_) {
        sqlite3_clear_bindings(statement_);
        clearBindings_ = false;
      }
      if (owner_ != nullptr) {
        owner_->inUse_.store(false, std::memory_order_release);
        owner_ = nullptr;
      }
      statement_ = nullptr;
      own_.reset();
    }
    explicit Use(StatementPtr own);

    // A statement of its own, for a use that met the cached one busy.
    struct Own {
      StatementPtr Statement;
      ResultColumns Columns;
    };
    CachedStatement* owner_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::unique_ptr<Own> own_;
    bool clearBindings_ = false;
  };

  // Prepares the statement with the handle at its first use; throws DbException when it cannot.
  Use Claim(sqlite3* handle) {
    const bool busy = inUse_.exchange(true, std::memory_order_acquire);
    if (!busy && statement_) [[likely]] {
      return Use(this, statement_.get());
    }
    return ClaimSlowly(handle, busy);
  }
  // Finalizes the statement; the next use prepares it again.
  void Dispose();

private:
  // A claim that prepares the statement, or runs one of its own when the cached one is busy.
  Use ClaimSlowly(sqlite3* handle, bool busy);

  std::string text_;
  StatementPtr statement_;
  ResultColumns columns_;
  std::atomic<bool> inUse_{false};
};

} // namespace zelvor::db
