#pragma once

#include "database/DbConnection.h"
#include "database/DbException.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace zelvor::test {

// A fresh folder with one database file per test, a connection to it, and the texts of every
// statement the connection ran, as the database saw them.
class TempDatabase : public ::testing::Test {
protected:
  void SetUp() override {
    path_ = (folder_ / "test.db").string();
    db = std::make_unique<zelvor::db::DbConnection>(path_);
    Trace(*db);
  }

  void TearDown() override { db.reset(); }

  // Records the statements of a connection in `statements`.
  void Trace(zelvor::db::DbConnection& connection) {
    sqlite3_trace_v2(connection.Handle(), SQLITE_TRACE_STMT, &TempDatabase::OnTrace, &statements);
  }

  // A second connection to the same file.
  std::unique_ptr<zelvor::db::DbConnection> OpenAnother() const {
    return std::make_unique<zelvor::db::DbConnection>(path_);
  }

  std::vector<std::string> TakeStatements() {
    std::vector<std::string> taken;
    taken.swap(statements);
    return taken;
  }

  // One value read with the plain C interface, for checks that bypass the layer.
  std::string ScalarText(const std::string& query) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db->Handle(), query.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db->Handle());
    std::string text = "<no row>";
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* value = sqlite3_column_text(statement, 0);
      text = value ? reinterpret_cast<const char*>(value) : "<null>";
    }
    sqlite3_finalize(statement);
    return text;
  }

  std::string TableSql(const std::string& table) {
    return ScalarText("select sql from sqlite_master where type = 'table' and name = '" + table +
                      "'");
  }

  // Runs the operation and expects a DbException with that result (and message, when given).
  static void ExpectDbError(const std::function<void()>& operation, int result,
                            const std::string& message = {}) {
    try {
      operation();
      ADD_FAILURE() << "expected a database error " << result;
    } catch (const zelvor::db::DbException& error) {
      EXPECT_EQ(error.Result(), result);
      if (!message.empty()) {
        EXPECT_EQ(std::string(error.what()), message);
      }
    }
  }

  const std::filesystem::path& Folder() const { return folder_.Path(); }
  const std::string& Path() const { return path_; }

  std::unique_ptr<zelvor::db::DbConnection> db;
  std::vector<std::string> statements;

private:
  static int OnTrace(unsigned, void* context, void*, void* text) {
    static_cast<std::vector<std::string>*>(context)->emplace_back(static_cast<const char*>(text));
    return 0;
  }

  TempFolder folder_{"db"};
  std::string path_;
};

} // namespace zelvor::test
