#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace zelvor::db {

// A record with a number: `Id`, 0 until the record is stored.
template <class T>
concept IItemId = requires(const T& record) {
  requires std::same_as<std::remove_cvref_t<decltype(record.Id)>, std::int32_t>;
};

// A record with a text by which it can be looked up: `Key`, a text or an optional text.
template <class T>
concept IItemKey = requires(const T& record) {
  requires std::same_as<std::remove_cvref_t<decltype(record.Key)>, std::string> ||
      std::same_as<std::remove_cvref_t<decltype(record.Key)>, std::optional<std::string>>;
};

} // namespace zelvor::db
