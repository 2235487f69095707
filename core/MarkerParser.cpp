/*
 * Looks for the marker in two steps, a text search and then a real parse, so replies without the
 * word are not parsed.
 */
#include "core/MarkerParser.h"

#include "core/FixedTexts.h"
#include "core/JsonFields.h"
#include "core/StringHelper.h"

namespace zelvor::core {

std::optional<std::string> MarkerParser::MarkerValue(const std::optional<std::string>& text) {
  if (!StringHelper::ContainsIgnoreCase(text, std::string(texts::ReplyMarkerName))) {
    return std::nullopt;
  }
  const nlohmann::json reply = JsonFields::ParseText(*text);
  JsonFields::RequireObject(reply, "the reply");
  // Only top-level properties count: {"Text":"Error"} passes the text search but yields none here.
  const nlohmann::json* marker = JsonFields::Find(reply, texts::ReplyMarkerName);
  if (marker == nullptr || marker->is_null()) {
    return std::nullopt;
  }
  return marker->is_string() ? marker->get<std::string>() : marker->dump();
}

} // namespace zelvor::core
