#pragma once

#include "database/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zelvor::db {

// One value bound to a statement: by name, or by position when it has none.
struct DbBinding {
  std::optional<std::string> Name;
  db::Value Value;
  // The parameter position, set when the statement is prepared; 0 for a name it lacks.
  std::int32_t Index = 0;
};

} // namespace zelvor::db
