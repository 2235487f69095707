#pragma once

#include <string>
#include <string_view>

namespace zelvor::db {

// Identifiers and clauses that go into statement texts: quoted, or checked before they go in.
class SqlNames {
public:
  // The name between identifier quotes, with every embedded quote doubled.
  static std::string Quote(std::string_view name);
  // A letter or underscore, then letters, digits or underscores.
  static bool IsIdentifier(std::string_view name);
  // Throws NotSupportedError when the name is not an identifier.
  static void RequireIdentifier(std::string_view name);
  // Throws NotSupportedError unless the text is empty or one of the conflict clauses.
  static void RequireConflictClause(std::string_view extra);
};

} // namespace zelvor::db
