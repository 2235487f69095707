#pragma once

#include "database/RecordType.h"

#include <cstdint>
#include <string>

namespace zelvor::db {

// One row of the database's description of an existing table.
struct PragmaColumnRow {
  std::int32_t Cid = 0;
  std::string Name;
  std::string Type;
  std::int32_t NotNull = 0;
  std::optional<std::string> DefaultValue;
  std::int32_t Pk = 0;
};

// Columns are named as the pragma names its result columns.
void DescribeRecord(RecordBuilder<PragmaColumnRow>& record);

} // namespace zelvor::db
