/*
 * Defines a flat record whose single field list drives both directions of its JSON conversion.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace zelvor::core {

// A plain data record of the library's public surface, read and written by property name.
struct EntityRecord {
  std::int32_t Key = 0;
  // None is written as a JSON null, and a null reads back as none.
  std::optional<std::string> Text1;
  std::optional<std::string> Text2;
  std::optional<std::string> Text3;
  std::int32_t Number1 = 0;
  std::int32_t Number2 = 0;
  std::optional<std::string> Text4;
  std::int32_t Number3 = 0;
  std::optional<std::string> Text5;
  bool Flag = false;
  std::optional<std::string> Text6;
  std::int32_t Number4 = 0;

  friend bool operator==(const EntityRecord&, const EntityRecord&) = default;

  // Self is const when writing and mutable when reading, so one list serves both. A member left
  // out here would still count in operator== but would be lost in JSON. The strings are the
  // property names, so changing one changes the format.
  template <class Self, class Visit> static void Fields(Self& self, Visit&& visit) {
    visit("Key", self.Key);
    visit("Text1", self.Text1);
    visit("Text2", self.Text2);
    visit("Text3", self.Text3);
    visit("Number1", self.Number1);
    visit("Number2", self.Number2);
    visit("Text4", self.Text4);
    visit("Number3", self.Number3);
    visit("Text5", self.Text5);
    visit("Flag", self.Flag);
    visit("Text6", self.Text6);
    visit("Number4", self.Number4);
  }
};

void from_json(const nlohmann::json& json, EntityRecord& record);
void to_json(nlohmann::json& json, const EntityRecord& record);

} // namespace zelvor::core
