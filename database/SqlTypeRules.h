#pragma once

#include "database/ColumnMap.h"

#include <cstdint>
#include <string>

namespace zelvor::db {

// Reads the markers of properties and writes the SQL declaration of columns.
class SqlTypeRules {
public:
  static constexpr std::int32_t DefaultMaxLength = 140;

  // Throws NotSupportedError for a value type without a type word or a collation name that is
  // not an identifier.
  static std::string ColumnDeclaration(const ColumnMap& column);
  static std::string SqlTypeOf(const ColumnMap& column);
  static bool IsKeyProperty(const PropertyInfo& property) { return property.Markers.Key > 0; }
  static bool IsAutoIncrementProperty(const PropertyInfo& property) {
    return property.Markers.AutoIncrement > 0;
  }
  static bool IsIndexedProperty(const PropertyInfo& property) {
    return property.Markers.Indexed > 0;
  }
  static bool IsIgnoredProperty(const PropertyInfo& property) {
    return property.Markers.Ignore > 0;
  }
  static std::string CollationOf(const PropertyInfo& property);
  static std::int32_t MaxLengthOf(const PropertyInfo& property);
};

} // namespace zelvor::db
