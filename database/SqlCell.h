#pragma once

#include "database/DbDateText.h"
#include "database/SqliteNativeApi.h"
#include "database/Value.h"

#include <cstdint>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <type_traits>
#include <utility>

namespace zelvor::db {

// Binds a value of type U to a statement parameter and reads a result column into one, straight
// between the property and the database; the same rules as binding and reading through a Value.
// Types without a specialisation are refused both ways.
template <class U, class = void> struct SqlCell {
  static void Bind(sqlite3_stmt*, int, const U&) {
    ThrowUnsupportedBind(ValueTraits<U>::Type().Name);
  }
  static void Read(sqlite3_stmt*, int, U&) { ThrowUnsupportedRead(ValueTraits<U>::Type().Name); }
};

// A failed bind (a position the statement lacks, a value too big) is an error.
inline void CheckBind(sqlite3_stmt* statement, int result) {
  if (result != SQLITE_OK) {
    SqliteNativeApi::CheckResult(sqlite3_db_handle(statement), result);
  }
}

// Whole numbers that travel as 32-bit integers; a null column reads as 0, which SQLite gives.
template <class U>
struct SqlCell<
    U, std::enable_if_t<std::is_same_v<U, std::int8_t> || std::is_same_v<U, std::uint8_t> ||
                        std::is_same_v<U, std::int16_t> || std::is_same_v<U, std::uint16_t> ||
                        std::is_same_v<U, std::int32_t>>> {
  static void Bind(sqlite3_stmt* statement, int position, const U& value) {
    CheckBind(statement, sqlite3_bind_int(statement, position, value));
  }
  static void Read(sqlite3_stmt* statement, int column, U& into) {
    into = static_cast<U>(sqlite3_column_int(statement, column));
  }
};

// Whole numbers that travel as 64-bit integers.
template <class U>
struct SqlCell<
    U, std::enable_if_t<std::is_same_v<U, std::uint32_t> || std::is_same_v<U, std::int64_t>>> {
  static void Bind(sqlite3_stmt* statement, int position, const U& value) {
    CheckBind(statement,
              sqlite3_bind_int64(statement, position, static_cast<sqlite3_int64>(value)));
  }
  static void Read(sqlite3_stmt* statement, int column, U& into) {
    into = static_cast<U>(sqlite3_column_int64(statement, column));
  }
};

template <class U>
struct SqlCell<U, std::enable_if_t<std::is_same_v<U, float> || std::is_same_v<U, double>>> {
  static void Bind(sqlite3_stmt* statement, int position, const U& value) {
    CheckBind(statement, sqlite3_bind_double(statement, position, value));
  }
  static void Read(sqlite3_stmt* statement, int column, U& into) {
    into = static_cast<U>(sqlite3_column_double(statement, column));
  }
};

template <> struct SqlCell<bool> {
  static void Bind(sqlite3_stmt* statement, int position, const bool& value) {
    CheckBind(statement, sqlite3_bind_int(statement, position, value ? 1 : 0));
  }
  // Only 1 is true.
  static void Read(sqlite3_stmt* statement, int column, bool& into) {
    into = sqlite3_column_int(statement, column) == 1;
  }
};

template <class U> struct SqlCell<U, std::enable_if_t<std::is_enum_v<U>>> {
  static void Bind(sqlite3_stmt* statement, int position, const U& value) {
    CheckBind(statement, sqlite3_bind_int64(statement, position, static_cast<std::int64_t>(value)));
  }
  static void Read(sqlite3_stmt* statement, int column, U& into) {
    into = static_cast<U>(sqlite3_column_int64(statement, column));
  }
};

template <> struct SqlCell<std::string> {
  // The whole text, embedded NUL characters included; the database copies it.
  static void Bind(sqlite3_stmt* statement, int position, const std::string& value) {
    CheckBind(statement, sqlite3_bind_text64(statement, position, value.data(), value.size(),
                                             SQLITE_TRANSIENT, SQLITE_UTF8));
  }
  // A null column reads as the empty text.
  static void Read(sqlite3_stmt* statement, int column, std::string& into) {
    into.assign(SqliteNativeApi::ColumnView(statement, column));
  }
};

template <> struct SqlCell<core::DateTime> {
  static void Bind(sqlite3_stmt* statement, int position, const core::DateTime& value) {
    SqlCell<std::string>::Bind(statement, position, DbDateText::Format(value));
  }
  // A null column is no text to parse: it reads as the default date.
  static void Read(sqlite3_stmt* statement, int column, core::DateTime& into) {
    into = sqlite3_column_type(statement, column) == SQLITE_NULL
               ? core::DateTime{}
               : DbDateText::Parse(SqliteNativeApi::ColumnView(statement, column));
  }
};

template <> struct SqlCell<Bytes> {
  // A null data pointer would bind null: an empty array is an empty blob.
  static void Bind(sqlite3_stmt* statement, int position, const Bytes& value) {
    CheckBind(statement, value.empty() ? sqlite3_bind_zeroblob(statement, position, 0)
                                       : sqlite3_bind_blob64(statement, position, value.data(),
                                                             value.size(), SQLITE_TRANSIENT));
  }
  static void Read(sqlite3_stmt* statement, int column, Bytes& into) {
    into = SqliteNativeApi::ColumnBytes(statement, column);
  }
};

// The nullable columns: none binds and reads null, whatever the wrapped type.
template <class U> struct SqlCell<std::optional<U>> {
  static void Bind(sqlite3_stmt* statement, int position, const std::optional<U>& value) {
    if (value) {
      SqlCell<U>::Bind(statement, position, *value);
    } else {
      CheckBind(statement, sqlite3_bind_null(statement, position));
    }
  }
  static void Read(sqlite3_stmt* statement, int column, std::optional<U>& into) {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
      into.reset();
      return;
    }
    U value{};
    SqlCell<U>::Read(statement, column, value);
    into = std::move(value);
  }
};

// The types whose bytes a statement can point to instead of copying them.
template <class U> struct InPlaceBinding {
  static constexpr bool Is = std::is_same_v<U, std::string> || std::is_same_v<U, Bytes>;
};
template <class U> struct InPlaceBinding<std::optional<U>> : InPlaceBinding<U> {};

// Binds like SqlCell<U>::Bind, but a text or blob without a copy: the statement points to the
// value's bytes until its bindings are cleared or replaced.
template <class U> void BindInPlace(sqlite3_stmt* statement, int position, const U& value) {
  if constexpr (std::is_same_v<U, std::string>) {
    CheckBind(statement, sqlite3_bind_text64(statement, position, value.data(), value.size(),
                                             SQLITE_STATIC, SQLITE_UTF8));
  } else if constexpr (std::is_same_v<U, Bytes>) {
    if (value.empty()) {
      SqlCell<Bytes>::Bind(statement, position, value);
    } else {
      CheckBind(statement, sqlite3_bind_blob64(statement, position, value.data(), value.size(),
                                               SQLITE_STATIC));
    }
  } else if constexpr (InPlaceBinding<U>::Is) {
    if (value) {
      BindInPlace(statement, position, *value);
    } else {
      CheckBind(statement, sqlite3_bind_null(statement, position));
    }
  } else {
    SqlCell<U>::Bind(statement, position, value);
  }
}

// The integer types a whole number is written into directly, refused when it does not fit.
template <class U, class = void> struct WholeTarget {
  static constexpr bool Is = false;
  static U From(std::int64_t);
};
template <class U>
struct WholeTarget<
    U, std::enable_if_t<std::is_same_v<U, std::int8_t> || std::is_same_v<U, std::uint8_t> ||
                        std::is_same_v<U, std::int16_t> || std::is_same_v<U, std::uint16_t> ||
                        std::is_same_v<U, std::int32_t> || std::is_same_v<U, std::uint32_t> ||
                        std::is_same_v<U, std::int64_t>>> {
  static constexpr bool Is = true;
  static U From(std::int64_t value) {
    if (!std::in_range<U>(value)) {
      ThrowOutOfRange(ValueTraits<U>::Type().Name);
    }
    return static_cast<U>(value);
  }
};
template <class U> struct WholeTarget<std::optional<U>> {
  static constexpr bool Is = WholeTarget<U>::Is;
  static std::optional<U> From(std::int64_t value) { return WholeTarget<U>::From(value); }
};

} // namespace zelvor::db
