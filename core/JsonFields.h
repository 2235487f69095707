#pragma once

#include "files/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zelvor::core {

// A reply that cannot be read into the record it should fill.
class JsonReadError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reading the services' JSON into records: properties are found by name without regard to
// letter case (an exact match wins), a missing property leaves the field as it was, and a value
// of the wrong kind, or a number that does not fit its field, is an error rather than a guess.
class JsonFields {
public:
  // Replies nest a few levels. Deeper text is refused before it is read: writing out or copying
  // a value recurses once per level, and a hostile reply could otherwise exhaust the stack.
  static constexpr int MaxDepth = static_cast<int>(files::JsonNesting::MaxDepth);
  // Text read as JSON; raises for text that is not JSON or nests deeper than MaxDepth.
  static nlohmann::json ParseText(std::string_view text);

  // The property, or nullptr when the object has none of that name.
  static const nlohmann::json* Find(const nlohmann::json& object, std::string_view name);

  static void RequireObject(const nlohmann::json& value, std::string_view record);

  static void Read(const nlohmann::json& object, std::string_view name, bool& field);
  static void Read(const nlohmann::json& object, std::string_view name, std::int32_t& field);
  // A JSON null gives none.
  static void Read(const nlohmann::json& object, std::string_view name,
                   std::optional<std::string>& field);
  // A JSON null gives none; each element is read with Value<T>.
  template <class T>
  static void Read(const nlohmann::json& object, std::string_view name,
                   std::optional<std::vector<T>>& field) {
    const nlohmann::json* value = Find(object, name);
    if (value == nullptr) {
      return;
    }
    if (value->is_null()) {
      field.reset();
      return;
    }
    if (!value->is_array()) {
      throw JsonReadError(std::string(name) + " is not a list");
    }
    std::vector<T> items;
    for (const nlohmann::json& item : *value) {
      items.push_back(Value<T>(item));
    }
    field = std::move(items);
  }

  static std::int32_t ToInt32(const nlohmann::json& value);
  // A text for writing: none becomes the JSON null.
  static nlohmann::json Text(const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
  }

  // One JSON value as T: a 32-bit integer checked for range, or a record through its from_json.
  template <class T> static T Value(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
      return ToInt32(value);
    } else {
      return value.get<T>();
    }
  }

  // A reply body read as T. None for an empty body or the JSON null; raises for anything that
  // is not JSON of T.
  template <class T> static std::optional<T> Parse(std::string_view body) {
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
      return std::nullopt;
    }
    const nlohmann::json value = ParseText(body);
    if (value.is_null()) {
      return std::nullopt;
    }
    return Value<T>(value);
  }

  // A record that lists its fields once, as
  //   template <class Self, class Visit> static void Fields(Self& self, Visit&& visit)
  // calling visit(name, self.Member) for each, is read and written field by field.
  template <class Record>
  static void ReadFields(const nlohmann::json& json, Record& record, std::string_view name) {
    RequireObject(json, name);
    Record::Fields(record,
                   [&json](std::string_view field, auto& value) { Read(json, field, value); });
  }
  template <class Record> static nlohmann::json WriteFields(const Record& record) {
    nlohmann::json json = nlohmann::json::object();
    Record::Fields(record, [&json](std::string_view field, const auto& value) {
      if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<std::string>>) {
        json[std::string(field)] = Text(value);
      } else {
        json[std::string(field)] = value;
      }
    });
    return json;
  }

  // The same for a reply that may be missing, with every failure read as none.
  template <class T> static std::optional<T> TryParse(const std::optional<std::string>& body) {
    if (!body) {
      return std::nullopt;
    }
    try {
      return Parse<T>(*body);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
};

} // namespace zelvor::core
