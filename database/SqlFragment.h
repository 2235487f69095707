#pragma once

#include "database/Value.h"

#include <string>
#include <vector>

namespace zelvor::db {

// The SQL text of one translated node, the value it stands for (null when none), and the
// arguments of its placeholders in the order they appear in the text.
struct SqlFragment {
  std::string Text;
  db::Value Value;
  std::vector<db::Value> Arguments;
};

} // namespace zelvor::db
