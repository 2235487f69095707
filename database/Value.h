#pragma once

#include "core/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace zelvor::db {

using Bytes = std::vector<std::uint8_t>;

// The value types a column, a binding or an expression can have.
enum class ValueKind {
  Null,
  Bool,
  Int8,
  UInt8,
  Int16,
  UInt16,
  Int32,
  UInt32,
  Int64,
  Float,
  Double,
  Text,
  DateTime,
  Enum,
  Bytes,
  List,
  Object,
  Other,
};

// Held as a whole number: the booleans, the integers and the enumerations.
bool IsIntegral(ValueKind kind);
// Held as a floating-point number.
bool IsFloating(ValueKind kind);

// A value type with the name that messages show.
struct ValueType {
  ValueKind Kind = ValueKind::Other;
  std::string Name;
};

// The integer of an enumeration value.
struct EnumValue {
  std::int64_t Value = 0;
  std::string TypeName;
  bool operator==(const EnumValue& other) const { return Value == other.Value; }
};

struct Value;

// A collection captured by a query; it becomes a list of placeholders.
struct ValueList {
  std::shared_ptr<const std::vector<Value>> Items;
  bool operator==(const ValueList& other) const;
};

// An object captured by a query, whose members are read when the query runs.
struct ObjectRef {
  const void* Object = nullptr;
  std::string TypeName;
  bool operator==(const ObjectRef& other) const { return Object == other.Object; }
};

// A value of a type the layer does not map; binding or reading it is refused.
struct OtherValue {
  std::string TypeName;
  bool operator==(const OtherValue& other) const { return TypeName == other.TypeName; }
};

using ValueVariant =
    std::variant<std::monostate, bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                 std::int32_t, std::uint32_t, std::int64_t, float, double, std::string,
                 core::DateTime, EnumValue, Bytes, ValueList, ObjectRef, OtherValue>;

// A value that travels between records, statements and expressions; empty means null.
struct Value : ValueVariant {
  using ValueVariant::ValueVariant;
  Value() = default;
  Value(const char* text) : ValueVariant(std::string(text)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(*this); }
  // The alternatives are declared in the order of ValueKind.
  ValueKind Kind() const { return static_cast<ValueKind>(index()); }
  const ValueVariant& Variant() const { return *this; }
  // The name of the value's type, as messages show it.
  std::string TypeName() const;
  // A readable form for descriptions of commands and expressions.
  std::string ToString() const;
};

inline bool ValueList::operator==(const ValueList& other) const {
  if (!Items || !other.Items) {
    return Items == other.Items;
  }
  return *Items == *other.Items;
}

std::string KindName(ValueKind kind);
std::string DemangledName(const std::type_info& type);

// Converts a value to the given type: whole numbers within range, numbers between integer and
// floating forms, enumerations and numbers alike. Throws std::out_of_range when the value does not
// fit and std::invalid_argument when there is no conversion. Null stays null.
Value ConvertValue(const Value& value, const ValueType& to);

// How a C++ type travels as a Value. Types without a specialisation are "other" types: they can be
// described, but binding or reading them is refused.
template <class U, class = void> struct ValueTraits {
  static constexpr bool Nullable = false;
  static ValueType Type() { return {ValueKind::Other, DemangledName(typeid(U))}; }
  static Value ToValue(const U&) { return OtherValue{Type().Name}; }
  static U FromValue(Value&& value);
};

[[noreturn]] void ThrowUnsupportedRead(const std::string& typeName);
[[noreturn]] void ThrowUnsupportedBind(const std::string& typeName);
// std::out_of_range for a number that the type cannot hold.
[[noreturn]] void ThrowOutOfRange(const std::string& typeName);
[[noreturn]] void ThrowWrongValueType(const std::string& typeName);

template <class U, class E> U ValueTraits<U, E>::FromValue(Value&&) {
  ThrowUnsupportedRead(Type().Name);
}

template <class U, ValueKind K> struct PlainValueTraits {
  static constexpr bool Nullable = false;
  static ValueType Type() { return {K, KindName(K)}; }
  static Value ToValue(const U& value) { return Value(value); }
  static U FromValue(Value&& value) {
    if (auto* held = std::get_if<U>(&value)) {
      return std::move(*held);
    }
    if (value.IsNull()) {
      return U{};
    }
    ThrowWrongValueType(KindName(K));
  }
};

template <> struct ValueTraits<bool> : PlainValueTraits<bool, ValueKind::Bool> {};
template <> struct ValueTraits<std::int8_t> : PlainValueTraits<std::int8_t, ValueKind::Int8> {};
template <> struct ValueTraits<std::uint8_t> : PlainValueTraits<std::uint8_t, ValueKind::UInt8> {};
template <> struct ValueTraits<std::int16_t> : PlainValueTraits<std::int16_t, ValueKind::Int16> {};
template <>
struct ValueTraits<std::uint16_t> : PlainValueTraits<std::uint16_t, ValueKind::UInt16> {};
template <> struct ValueTraits<std::int32_t> : PlainValueTraits<std::int32_t, ValueKind::Int32> {};
template <>
struct ValueTraits<std::uint32_t> : PlainValueTraits<std::uint32_t, ValueKind::UInt32> {};
template <> struct ValueTraits<std::int64_t> : PlainValueTraits<std::int64_t, ValueKind::Int64> {};
template <> struct ValueTraits<float> : PlainValueTraits<float, ValueKind::Float> {};
template <> struct ValueTraits<double> : PlainValueTraits<double, ValueKind::Double> {};
template <> struct ValueTraits<std::string> : PlainValueTraits<std::string, ValueKind::Text> {};
template <>
struct ValueTraits<core::DateTime> : PlainValueTraits<core::DateTime, ValueKind::DateTime> {};
template <> struct ValueTraits<Bytes> : PlainValueTraits<Bytes, ValueKind::Bytes> {};

template <class U> struct ValueTraits<U, std::enable_if_t<std::is_enum_v<U>>> {
  static constexpr bool Nullable = false;
  static ValueType Type() { return {ValueKind::Enum, DemangledName(typeid(U))}; }
  static Value ToValue(const U& value) {
    return EnumValue{static_cast<std::int64_t>(value), Type().Name};
  }
  static U FromValue(Value&& value) {
    if (auto* held = std::get_if<EnumValue>(&value)) {
      return static_cast<U>(held->Value);
    }
    if (value.IsNull()) {
      return U{};
    }
    ThrowWrongValueType(Type().Name);
  }
};

// Optional values are the nullable columns; their type is the type they wrap.
template <class U> struct ValueTraits<std::optional<U>> {
  static constexpr bool Nullable = true;
  static ValueType Type() { return ValueTraits<U>::Type(); }
  static Value ToValue(const std::optional<U>& value) {
    return value ? ValueTraits<U>::ToValue(*value) : Value();
  }
  static std::optional<U> FromValue(Value&& value) {
    if (value.IsNull()) {
      return std::nullopt;
    }
    return ValueTraits<U>::FromValue(std::move(value));
  }
};

template <class U> Value ToValue(const U& value) { return ValueTraits<U>::ToValue(value); }

} // namespace zelvor::db
