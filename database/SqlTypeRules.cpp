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
    SqlNames::RequireIdentifier(column.CollationName());
    text += " collate ";
    text += column.CollationName();
  }
  return text;
}

std::string SqlTypeRules::SqlTypeOf(const ColumnMap& column) {
  switch (column.ValueType().kind) {
  case ValueKind::Bool:
  case ValueKind::Int8:
  case ValueKind::UInt8:
  case ValueKind::Int16:
  case ValueKind::UInt16:
  case ValueKind::Int32:
  case ValueKind::UInt32:
  case ValueKind::Int64:
    return std::string(sql::SqlTypeInteger);
  case ValueKind::Float:
  case ValueKind::Double:
    return "float";
  case ValueKind::Text:
    return fmt::format("varchar({})", column.MaxLength());
  case ValueKind::DateTime:
    return "datetime";
  case ValueKind::Enum:
    return std::string(sql::SqlTypeInteger);
  case ValueKind::Bytes:
    return "blob";
  default:
    break;
  }
  throw NotSupportedError(fmt::format(sql::UnsupportedColumnTypeMessage, column.ValueType().name));
}

std::string SqlTypeRules::CollationOf(const PropertyInfo& property) {
  return property.markers.collations.empty() ? std::string() : property.markers.collations.front();
}

std::int32_t SqlTypeRules::MaxLengthOf(const PropertyInfo& property) {
  return property.markers.maxLengths.empty() ? DefaultMaxLength
                                             : property.markers.maxLengths.front();
}

} // namespace zelvor::db
