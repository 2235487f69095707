#include "database/InsertStatement.h"

#include "database/ColumnMap.h"
#include "database/DbCommand.h"
#include "database/DbConnection.h"

namespace zelvor::db {

int InsertStatement::Run(const std::vector<Value>& values) {
  Use use = Claim(Handle());
  // Bindings stay from one run to the next; parameters this run leaves out must not insert the
  // last run's values.
  if (values.size() < static_cast<std::size_t>(sqlite3_bind_parameter_count(use.Get()))) {
    sqlite3_clear_bindings(use.Get());
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    DbCommand::BindValue(use.Get(), static_cast<int>(i) + 1, values[i]);
  }
  return use.RunChanges();
}

void InsertStatement::Dispose() {
  CachedStatement::Dispose();
  connection_ = nullptr;
}

sqlite3* InsertStatement::Handle() const {
  return connection_ != nullptr ? connection_->Handle() : nullptr;
}

} // namespace zelvor::db
