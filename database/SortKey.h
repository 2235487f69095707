#pragma once

#include <string>

namespace zelvor::db {

// One sort key of a query: the column, named as the record's member, and its direction.
struct SortKey {
  std::string ColumnName;
  bool IsAscending = true;
};

} // namespace zelvor::db
