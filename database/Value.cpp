/*
 * Classifies, names, prints and converts the dynamic values that pass between records and the
 * database. Conversion carries integral kinds as a signed 64-bit number and narrows only after a
 * range check, while floating kinds are checked before their fraction is dropped. The exception
 * type tells callers what went wrong: out_of_range for a number that does not fit,
 * invalid_argument for a wrong kind, NotSupportedError for a type that cannot be read or bound.
 */
#include "database/Value.h"

#include "database/DbDateText.h"
#include "database/NotSupportedError.h"
#include "database/SqlText.h"

#include <cmath>
#include <cxxabi.h>
#include <fmt/format.h>
#include <stdexcept>
#include <utility>

namespace zelvor::db {

// Each kind listed fits into a signed 64-bit integer, which IntegerOf depends on. Adding a kind
// here also changes its declared column type and lets ConvertValue treat it as a number.
bool IsIntegral(ValueKind kind) {
  switch (kind) {
  case ValueKind::Bool:
  case ValueKind::Int8:
  case ValueKind::UInt8:
  case ValueKind::Int16:
  case ValueKind::UInt16:
  case ValueKind::Int32:
  case ValueKind::UInt32:
  case ValueKind::Int64:
  case ValueKind::Enum:
    return true;
  default:
    return false;
  }
}

bool IsFloating(ValueKind kind) { return kind == ValueKind::Float || kind == ValueKind::Double; }

namespace {

// Booleans become 0 or 1 and enums their underlying number. Anything else yields 0 without an
// error, so the kind has to be checked first, as ConvertValue does.
std::int64_t IntegerOf(const Value& value) {
  return std::visit(
      [](const auto& held) -> std::int64_t {
        using H = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<H, EnumValue>) {
          return held.Value;
        } else if constexpr (std::is_integral_v<H>) {
          return static_cast<std::int64_t>(held);
        } else {
          return 0;
        }
      },
      value.Variant());
}

double FloatingOf(const Value& value) {
  if (const auto* f = std::get_if<float>(&value)) {
    return *f;
  }
  if (const auto* d = std::get_if<double>(&value)) {
    return *d;
  }
  // Integers beyond 2^53 may be rounded here, since a double cannot hold all of them exactly.
  return static_cast<double>(IntegerOf(value));
}

template <class I> Value CheckedInteger(std::int64_t number, const ValueType& to) {
  static_assert(sizeof(I) < sizeof(std::int64_t));
  // The comparison respects the sign, so -1 is refused for an unsigned byte instead of wrapping to
  // 255; 255 passes and 256 throws.
  if (!std::in_range<I>(number)) {
    ThrowOutOfRange(to.Name);
  }
  return Value(static_cast<I>(number));
}

// Whole part of a floating value, refused when it leaves the 64-bit range.
std::int64_t WholeOf(double number, const ValueType& to) {
  // The lower bound, -2^63, is allowed, but the upper one is not, because 2^63 is one more than
  // the largest 64-bit integer. Casting a number outside this range would be undefined behaviour.
  // Within it the fraction is cut towards zero: 3.9 gives 3 and -3.9 gives -3.
  if (!std::isfinite(number) || number < -9.2233720368547758e18 ||
      number >= 9.2233720368547758e18) {
    ThrowOutOfRange(to.Name);
  }
  return static_cast<std::int64_t>(number);
}

} // namespace

std::string KindName(ValueKind kind) {
  switch (kind) {
  case ValueKind::Null:
    return std::string(sql::NullText);
  case ValueKind::Bool:
    return "bool";
  case ValueKind::Int8:
    return "std::int8_t";
  case ValueKind::UInt8:
    return "std::uint8_t";
  case ValueKind::Int16:
    return "std::int16_t";
  case ValueKind::UInt16:
    return "std::uint16_t";
  case ValueKind::Int32:
    return "std::int32_t";
  case ValueKind::UInt32:
    return "std::uint32_t";
  case ValueKind::Int64:
    return "std::int64_t";
  case ValueKind::Float:
    return "float";
  case ValueKind::Double:
    return "double";
  case ValueKind::Text:
    return "std::string";
  case ValueKind::DateTime:
    return "zelvor::core::DateTime";
  case ValueKind::Enum:
    return "enum";
  case ValueKind::Bytes:
    return "zelvor::db::Bytes";
  case ValueKind::List:
    return std::string(sql::ListTypeName);
  case ValueKind::Object:
  case ValueKind::Other:
    break;
  }
  return "object";
}

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it is released with free. When demangling
  // fails, the raw name from the compiler is used.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Enums, objects and other values carry the name of their real type, so they are asked first; the
// kind alone would only give "enum" or "object".
std::string Value::TypeName() const {
  if (const auto* e = std::get_if<EnumValue>(this)) {
    return e->TypeName;
  }
  if (const auto* o = std::get_if<ObjectRef>(this)) {
    return o->TypeName;
  }
  if (const auto* o = std::get_if<OtherValue>(this)) {
    return o->TypeName;
  }
  return KindName(Kind());
}

std::string Value::ToString() const {
  return std::visit(
      [this](const auto& held) -> std::string {
        using H = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<H, std::monostate>) {
          return std::string(sql::NullText);
        } else if constexpr (std::is_same_v<H, bool>) {
          return held ? "true" : "false";
        } else if constexpr (std::is_arithmetic_v<H>) {
          return fmt::format("{}", held);
        } else if constexpr (std::is_same_v<H, std::string>) {
          return held;
        } else if constexpr (std::is_same_v<H, core::DateTime>) {
          return DbDateText::Format(held);
        } else if constexpr (std::is_same_v<H, EnumValue>) {
          // Enums print as their number, not as the name of an enumerator.
          return fmt::format("{}", held.Value);
        } else if constexpr (std::is_same_v<H, Bytes>) {
          return fmt::format("<{} bytes>", held.size());
        } else if constexpr (std::is_same_v<H, ValueList>) {
          std::string text(sql::SqlOpenParen);
          // A list without items prints as "()". Elements are printed recursively and texts get no
          // quotes, so the values 1, null and a give "(1,null,a)".
          if (held.Items) {
            for (std::size_t i = 0; i < held.Items->size(); ++i) {
              if (i > 0) {
                text += sql::SqlComma;
              }
              text += (*held.Items)[i].ToString();
            }
          }
          return text + std::string(sql::SqlCloseParen);
        } else {
          return TypeName();
        }
      },
      Variant());
}

Value ConvertValue(const Value& value, const ValueType& to) {
  const ValueKind from = value.Kind();
  // Null passes for every target type, so a caller that needs a real value must check for it.
  if (from == ValueKind::Null) {
    return value;
  }
  const bool numeric = IsIntegral(from) || IsFloating(from);
  if (numeric) {
    const std::int64_t whole = IsFloating(from) ? WholeOf(FloatingOf(value), to) : IntegerOf(value);
    switch (to.Kind) {
    case ValueKind::Bool:
      // A floating value is tested itself, not its whole part: 0.5 becomes true although its whole
      // part is 0.
      return Value(IsFloating(from) ? FloatingOf(value) != 0.0 : whole != 0);
    case ValueKind::Int8:
      // The narrower integers all go through the range check, so 200 does not fit here and throws,
      // while 3.9 arrives as 3.
      return CheckedInteger<std::int8_t>(whole, to);
    case ValueKind::UInt8:
      return CheckedInteger<std::uint8_t>(whole, to);
    case ValueKind::Int16:
      return CheckedInteger<std::int16_t>(whole, to);
    case ValueKind::UInt16:
      return CheckedInteger<std::uint16_t>(whole, to);
    case ValueKind::Int32:
      return CheckedInteger<std::int32_t>(whole, to);
    case ValueKind::UInt32:
      return CheckedInteger<std::uint32_t>(whole, to);
    case ValueKind::Int64:
      return Value(whole);
    case ValueKind::Enum:
      // The number takes on the target's type name; whether an enumerator with that number exists
      // is not checked.
      return Value(EnumValue{whole, to.Name});
    case ValueKind::Float:
      // Narrowing to float may round: 16777217 becomes 16777216.
      return Value(static_cast<float>(FloatingOf(value)));
    case ValueKind::Double:
      return Value(FloatingOf(value));
    case ValueKind::Text:
      return Value(value.ToString());
    default:
      break;
    }
  } else if (from == to.Kind && from != ValueKind::Other) {
    // Other kinds are passed through only when the kind already matches, so the text "5" is not
    // parsed into an integer. Two values of kind Other may hold unrelated types, which is why that
    // kind is left out.
    return value;
  }
  // Numbers end here too when the target is a kind such as bytes or a date.
  throw std::invalid_argument(std::string(sql::CannotConvertMessage) + to.Name);
}

void ThrowUnsupportedRead(const std::string& typeName) {
  throw NotSupportedError(fmt::format(sql::UnsupportedReadTypeMessage, typeName));
}

void ThrowUnsupportedBind(const std::string& typeName) {
  throw NotSupportedError(fmt::format(sql::UnsupportedBindTypeMessage, typeName));
}

void ThrowOutOfRange(const std::string& typeName) {
  // TableMap::SetAutoKey catches exactly this type to report the row id, so changing it would let
  // the plain message through.
  throw std::out_of_range(std::string(sql::ValueOutOfRangeMessage) + typeName);
}

void ThrowWrongValueType(const std::string& typeName) {
  throw std::invalid_argument(std::string(sql::WrongValueTypeMessage) + typeName);
}

} // namespace zelvor::db
