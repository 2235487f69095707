#pragma once

#include "files/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>

namespace platform {

// Reading the phone's own JSON files, which anyone with access to the data folder may have
// damaged. Every failure raises a nlohmann::json exception, so a loader catches one kind.
class JsonText {
public:
  // The files nest a few levels. Deeper text is refused while it is read: writing out or
  // copying a value recurses once per level, and could otherwise exhaust the stack. The read
  // takes time in proportion to the text's length.
  static constexpr int MaxDepth = static_cast<int>(zelvor::files::JsonNesting::MaxDepth);
  static nlohmann::json Parse(std::string_view text);
  // The file's text. A text value that is not UTF-8 (typed by a user, say) is written with
  // U+FFFD in place of its bad bytes rather than failing the write.
  static std::string Dump(const nlohmann::json& value);
  // The same without spaces or line breaks, for a file too large to be read by eye.
  static std::string DumpCompact(const nlohmann::json& value);
  // A whole number within [min, max]; a fraction, a text or a number out of range raises.
  static std::int64_t Integer(const nlohmann::json& value, std::int64_t min, std::int64_t max);
};

} // namespace platform
