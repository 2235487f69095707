/*
 * Turns one mapped column into the text that declares it in a create or alter statement, and reads
 * the collation and length markers with their fallbacks. The declaration grows from left to right:
 * quoted name, type word, constraints, and the collation last. A type without a type word or a bad
 * collation name throws, so no partial text gets out.
 */
#include "database/SqlTypeRules.h"

#include "database/NotSupportedError.h"
#include "database/SqlNames.h"
#include "database/SqlText.h"

#include <fmt/format.h>

namespace zelvor::db {

std::string SqlTypeRules::ColumnDeclaration(const ColumnMap& column) {
  std::string text = SqlNames::Quote(column.Name());
  text += ' ';
  text += SqlTypeOf(column);
  if (column.IsKey()) {
    text += " primary key";
  }
  if (column.IsAutoIncrement()) {
    text += " autoincrement";
  }
  if (!column.AllowsNull()) {
    text += " not null";
  }
  if (!column.CollationName().empty()) {
    // The collation is appended without quotes, so it has to pass as an identifier first.
    SqlNames::RequireIdentifier(column.CollationName());
    text += " collate ";
    text += column.CollationName();
  }
  return text;
}

std::string SqlTypeRules::SqlTypeOf(const ColumnMap& column) {
  const ValueKind kind = column.ValueType().Kind;
  // Bool and enum kinds count as integral too and are declared as integers.
  if (IsIntegral(kind)) {
    return std::string(sql::SqlTypeInteger);
  }
  if (IsFloating(kind)) {
    return "float";
  }
  switch (kind) {
  case ValueKind::Text:
    // A column without a length marker ends up as varchar(140).
    return fmt::format("varchar({})", column.MaxLength());
  case ValueKind::DateTime:
    return "datetime";
  case ValueKind::Bytes:
    return "blob";
  default:
    break;
  }
  throw NotSupportedError(fmt::format(sql::UnsupportedColumnTypeMessage, column.ValueType().Name));
}

std::string SqlTypeRules::CollationOf(const PropertyInfo& property) {
  return property.Markers.Collations.empty() ? std::string() : property.Markers.Collations.front();
}

std::int32_t SqlTypeRules::MaxLengthOf(const PropertyInfo& property) {
  return property.Markers.MaxLengths.empty() ? DefaultMaxLength
                                             : property.Markers.MaxLengths.front();
}

} // namespace zelvor::db
