#pragma once

#include "core/DateTime.h"

#include <optional>
#include <string>

namespace zelvor::core {

// Builds one-line messages about a period that starts at timeText (ExactDateFormat) and lasts
// amountText hours (a number in the device's notation). A timeText that does not match, or an
// amountText that is not a number, raises std::invalid_argument.
class MessageComposer {
public:
  using Text = std::optional<std::string>;

  // fallback when timeText is none or empty, or amountText is none.
  static std::string ComposeLong(const std::string& text1, const std::string& text2,
                                 const std::string& text3, const Text& timeText,
                                 const Text& amountText, const std::string& fallback,
                                 const std::string& text7);
  // The empty text under the same conditions.
  static std::string ComposeShort(const DateTime& value, const Text& timeText,
                                  const Text& amountText);
};

} // namespace zelvor::core
