/*
 * Describes a property as a column and moves its values through Value when it has no cell. Flags,
 * collation and length are worked out once, at construction.
 */
#include "database/ColumnMap.h"

#include "database/DbCommand.h"
#include "database/SqlTypeRules.h"

namespace zelvor::db {

// Keeps pointers into the property, which must outlive the map. allowsNull_ reads isKey_, so
// isKey_ must stay declared before it.
ColumnMap::ColumnMap(const PropertyInfo& property)
    : property_(&property), cell_(property.Cell.get()), name_(property.Name),
      valueType_(property.ValueType), collationName_(SqlTypeRules::CollationOf(property)),
      isAutoIncrement_(SqlTypeRules::IsAutoIncrementProperty(property)),
      isKey_(SqlTypeRules::IsKeyProperty(property)),
      isIndexed_(SqlTypeRules::IsIndexedProperty(property)), allowsNull_(!isKey_),
      maxLength_(SqlTypeRules::MaxLengthOf(property)) {}

Value ColumnMap::ReadValue(const void* record) const { return property_->Get(record); }

void ColumnMap::AssignValue(void* record, Value&& value) const {
  property_->Set(record, std::move(value));
}

void ColumnMap::BindThroughValue(sqlite3_stmt* statement, int position, const void* record) const {
  DbCommand::BindValue(statement, position, ReadValue(record));
}

// The storage class is taken before the read, since SQLite leaves it undefined after a conversion.
void ColumnMap::ReadThroughValue(sqlite3_stmt* statement, int column, void* record) const {
  AssignValue(record, DbCommand::ReadColumnValue(
                          statement, column, sqlite3_column_type(statement, column), valueType_));
}

} // namespace zelvor::db
