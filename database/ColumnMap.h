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
  // What moves the property straight to and from a statement; null for one described without it.
  const CellAccess* Cell() const { return cell_; }
  // Whether BindCell leaves the statement pointing into the record (CellAccess::BindsInPlace).
  bool BindsInPlace() const { return cell_ != nullptr && cell_->BindsInPlace(); }

  // The property's value on the record, unconverted.
  virtual Value ReadValue(const void* record) const;
  // Sets the property on the record; a value of the wrong type is refused by the property.
  virtual void AssignValue(void* record, Value&& value) const;

  // The property straight to a statement parameter, and a result column straight into it, by the
  // same rules as through a Value. A text or blob member is bound in place (see BindsInPlace).
  void BindCell(sqlite3_stmt* statement, int position, const void* record) const {
    if (cell_ != nullptr) {
      cell_->Bind(statement, position, record);
    } else {
      BindThroughValue(statement, position, record);
    }
  }
  void ReadCell(sqlite3_stmt* statement, int column, void* record) const {
    if (cell_ != nullptr) {
      cell_->Read(statement, column, record);
    } else {
      ReadThroughValue(statement, column, record);
    }
  }

  // Writes a whole number straight into an integer property; false for a property of another
  // type. Throws std::out_of_range when the property cannot hold it.
  bool AssignWhole(void* record, std::int64_t value) const {
    return cell_ != nullptr && cell_->AssignWhole(record, value);
  }

private:
  // For a property described without a cell of its own.
  void BindThroughValue(sqlite3_stmt* statement, int position, const void* record) const;
  void ReadThroughValue(sqlite3_stmt* statement, int column, void* record) const;

  const PropertyInfo* property_;
  const CellAccess* cell_;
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
