/*
 * Prepares and checks text meant for SQL statements. Quote accepts any name and escapes it, while
 * the Require functions change nothing and throw NotSupportedError for text they do not accept.
 */
#include "database/SqlNames.h"

#include "database/NotSupportedError.h"
#include "database/SqlText.h"

#include <algorithm>
#include <cctype>

namespace zelvor::db {
namespace {

constexpr std::string_view ConflictClauses[] = {"or replace", "or ignore", "or abort", "or fail",
                                                "or rollback"};

} // namespace

std::string SqlNames::Quote(std::string_view name) {
  std::string text;
  text.reserve(name.size() + 2);
  text += '"';
  // An inner quote is doubled so that it cannot end the name early: a"b becomes "a""b".
  for (char c : name) {
    text += c;
    if (c == '"') {
      text += c;
    }
  }
  text += '"';
  return text;
}

bool SqlNames::IsIdentifier(std::string_view name) {
  // The casts are needed because the character functions are undefined for negative char values.
  // 2nd is refused, _2nd passes.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

void SqlNames::RequireIdentifier(std::string_view name) {
  if (!IsIdentifier(name)) {
    throw NotSupportedError(std::string(sql::BadIdentifierMessage) + std::string(name));
  }
}

// Empty means no clause and passes. The match is exact, so OR REPLACE in capitals throws.
void SqlNames::RequireConflictClause(std::string_view extra) {
  if (extra.empty()) {
    return;
  }
  for (std::string_view clause : ConflictClauses) {
    if (clause == extra) {
      return;
    }
  }
  throw NotSupportedError(std::string(sql::BadConflictClauseMessage) + std::string(extra));
}

} // namespace zelvor::db
