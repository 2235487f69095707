#pragma once

#include "database/RecordMarkers.h"
#include "database/Value.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

struct sqlite3_stmt;

namespace zelvor::db {

// Moves one property straight between a record and a statement, with no Value in between.
class CellAccess {
public:
  virtual ~CellAccess() = default;
  // A text or blob may be bound without a copy, pointing into the record (see BindsInPlace).
  virtual void Bind(sqlite3_stmt* statement, int position, const void* record) const = 0;
  virtual void Read(sqlite3_stmt* statement, int column, void* record) const = 0;
  // Writes a whole number into a property of an integer type; false for other types. Throws
  // std::out_of_range when the type cannot hold the number.
  virtual bool AssignWhole(void* record, std::int64_t value) const = 0;
  // Whether Bind leaves the statement pointing into the record: the record must then outlive
  // the step, and the binding must be cleared before the record may go.
  virtual bool BindsInPlace() const { return false; }
};

// One property of a record type as the mapping sees it.
struct PropertyInfo {
  std::string Name;
  db::ValueType ValueType;
  bool Nullable = false;
  bool Writable = true;
  PropertyMarkers Markers;
  std::function<Value(const void*)> Get;
  std::function<void(void*, Value&&)> Set;
  // Reads and writes the property as a statement's cell; null for a property that cannot be
  // written.
  std::shared_ptr<const CellAccess> Cell;
  // The member pointer a column was declared with, so that queries can name it by pointer.
  std::any MemberPointer;
};

template <class T> class RecordBuilder;

// The run-time description of a record type: names, properties and how to create an empty
// record. Built once per type from its DescribeRecord declaration and kept for the process.
class RecordType {
public:
  RecordType(std::type_index type, std::string name, std::string fullName,
             std::vector<PropertyInfo> properties, std::function<std::shared_ptr<void>()> create)
      : type_(type), name_(std::move(name)), fullName_(std::move(fullName)),
        properties_(std::move(properties)), create_(std::move(create)) {}

  std::type_index Type() const { return type_; }
  const std::string& Name() const { return name_; }
  const std::string& FullName() const { return fullName_; }
  const std::vector<PropertyInfo>& Properties() const { return properties_; }
  std::shared_ptr<void> CreateRecord() const { return create_(); }

  // The description of T; T declares it with a DescribeRecord(RecordBuilder<T>&) function that
  // argument-dependent lookup finds (beside the type, in its namespace).
  template <class T> static const RecordType& Of();
  // A described type by its run-time type, built on first use; null when it has no description.
  static const RecordType* Find(std::type_index type);
  // Makes a described type known from the start of the process, so that Find builds its
  // description even before anything names the type. Every description does this.
  static bool Announce(std::type_index type, const RecordType& (*describe)());
  // The description of a record's own type, reached through a reference to a base; throws
  // NotSupportedError when that type has no description.
  static const RecordType& OwnTypeOf(const std::type_info& type);

  // The name after the last namespace qualifier.
  static std::string SimpleName(const std::string& fullName);

private:
  static const RecordType& Register(std::unique_ptr<RecordType> type);

  std::type_index type_;
  std::string name_;
  std::string fullName_;
  std::vector<PropertyInfo> properties_;
  std::function<std::shared_ptr<void>()> create_;
};

// A record together with its description: what the type-independent operations work on.
struct RecordRef {
  void* Record = nullptr;
  const RecordType* Type = nullptr;
};

} // namespace zelvor::db

#include "database/RecordBuilder.h"

namespace zelvor::db {

template <class T> const RecordType& RecordType::Of() {
  static const RecordType* const type = [] {
    RecordBuilder<T> builder;
    DescribeRecord(builder);
    return &Register(builder.Build());
  }();
  return *type;
}

// The record and the description of its own (dynamic) type, never its base's: a derived record
// written to its base's table would lose its own columns. A null pointer gives an empty reference.
template <class T> RecordRef RecordRefOf(T* record) {
  if (record == nullptr) {
    return {nullptr, &RecordType::Of<std::remove_const_t<T>>()};
  }
  if constexpr (std::is_polymorphic_v<T>) {
    const std::type_info& own = typeid(*record);
    if (own != typeid(T)) {
      return {const_cast<void*>(dynamic_cast<const void*>(record)), &RecordType::OwnTypeOf(own)};
    }
  }
  return {const_cast<std::remove_const_t<T>*>(record), &RecordType::Of<std::remove_const_t<T>>()};
}

} // namespace zelvor::db
