#pragma once

#include "database/RecordType.h"

#include <cstdint>
#include <string>

namespace zelvor::db {

// One mapped property: the column's name, value type, flags, length and collation.
class ColumnMap {
public:
  explicit ColumnMap(const PropertyInfo& property);
  virtual ~ColumnMap() = default;
  ColumnMap(const ColumnMap&) = default;
  ColumnMap& operator=(const ColumnMap&) = default;

  const std::string& Name() const { return name_; }
  const db::ValueType& ValueType() const { return valueType_; }
  const std::string& CollationName() const { return collationName_; }
  bool IsAutoIncrement() const { return isAutoIncrement_; }
  bool IsKey() const { return isKey_; }
  bool IsIndexed() const { return isIndexed_; }
  bool AllowsNull() const { return allowsNull_; }
  std::int32_t MaxLength() const { return maxLength_; }
  const PropertyInfo& Property() const { return *property_; }

  // The property's value on the record, unconverted.
  virtual Value ReadValue(const void* record) const;
  // Sets the property on the record; a value of the wrong type is refused by the property.
  virtual void AssignValue(void* record, Value&& value) const;

private:
  const PropertyInfo* property_;
  std::string name_;
  db::ValueType valueType_;
  std::string collationName_;
  bool isAutoIncrement_;
  bool isKey_;
  bool isIndexed_;
  bool allowsNull_;
  std::int32_t maxLength_;
};

} // namespace zelvor::db
