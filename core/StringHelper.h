#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvor::core {

// Substring and text operations with the library's long-standing rules. Positions and counts
// are characters (code points of UTF-8 text), never bytes. "Trimmed" removes white space at
// both ends, Unicode's as well as ASCII's (a no-break space alone is blank); "ignoring case"
// compares ASCII letters in lower case. Where a parameter is an optional, none has a meaning of its
// own; elsewhere a text is required.
//
// A computed start beyond the end of the text raises std::out_of_range: Between when the start
// marker ends the text, After when the marker is missing and at least two characters longer
// than the text, Mid with a start beyond the end.
class StringHelper {
public:
  using Text = std::optional<std::string>;

  // The trimmed text between the first start and the next end found from one character after
  // it; empty when either is missing.
  static std::string Between(std::string_view text, std::string_view start, std::string_view end);
  // The trimmed text after the first marker. A missing marker counts as found at -1, so the
  // result starts (length of marker - 1) characters in: the whole text for a one-character one.
  static std::string After(std::string_view text, std::string_view marker);
  // The trimmed text before the first marker found from the second character on; empty for
  // none, the empty text, or no such marker.
  static std::string Before(const Text& text, std::string_view marker);
  // Before + separator + the first count characters of After.
  static std::string TruncateDecimals(std::string_view text, std::string_view separator, int count);
  static std::string Trim(std::string_view text);
  // Line breaks and tabs become PieceSeparatorText, in five fixed replacements.
  static std::string NormaliseText(std::string_view text);
  // Every markup tag removed.
  static std::string RegexRemove(std::string_view text);
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
  static bool ContainsIgnoreCase(const Text& text, const Text& part);
  static bool StartsWithIgnoreCase(const Text& text, const Text& prefix);
  static bool EndsWithIgnoreCase(const Text& text, const Text& suffix);
  static std::string StripLeadingMinus(std::string_view text);
  // The ASCII digits, in order.
  static std::string DigitsOnly(std::string_view text);
  // The ASCII digits and plus signs, in order.
  static std::string PhoneChars(std::string_view text);
  // The text itself, untrimmed, when count reaches its length; empty for a negative count;
  // otherwise the first count characters, trimmed.
  static std::string Left(int count, std::string_view text);
  // Empty for a negative start; otherwise from start to the end, trimmed.
  static std::string Mid(int start, std::string_view text);
  // The text with its letters in upper case (æ, ø and å as well as ASCII).
  static std::string Forward(std::string_view text);
  static Text RemoveSeparator(const Text& text);
  // Every occurrence of part removed; an empty part removes nothing.
  static Text Remove(const Text& text, std::string_view part);
  // Every occurrence of oldText replaced; an empty oldText replaces nothing.
  static Text SafeReplace(const Text& text, std::string_view oldText, std::string_view newText);
  // The same, for a text that is never none.
  static std::string ReplaceAll(std::string text, std::string_view oldText,
                                std::string_view newText);
};

} // namespace zelvor::core
