#include "database/ColumnMap.h"

#include "database/SqlTypeRules.h"

namespace zelvor::db {

ColumnMap::ColumnMap(const PropertyInfo& property)
    : property_(&property), name_(property.name), valueType_(property.valueType),
      collationName_(SqlTypeRules::CollationOf(property)),
      isAutoIncrement_(SqlTypeRules::IsAutoIncrementProperty(property)),
      isKey_(SqlTypeRules::IsKeyProperty(property)),
      isIndexed_(SqlTypeRules::IsIndexedProperty(property)), allowsNull_(!isKey_),
      maxLength_(SqlTypeRules::MaxLengthOf(property)) {}

Value ColumnMap::ReadValue(const void* record) const { return property_->get(record); }

void ColumnMap::AssignValue(void* record, Value&& value) const {
  property_->set(record, std::move(value));
}

} // namespace zelvor::db
