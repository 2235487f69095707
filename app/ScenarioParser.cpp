/*
 * Breaks scenario lines into words and turns words into phone numbers, durations, indexes and
 * finite numbers. The functions keep no state, and refused text ends in a StepError that quotes
 * it, not in a default value. The numeric parsers use std::from_chars and insist that it consumed
 * the whole word, so "12x" is refused.
 */
#include "app/ScenarioParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace zelvor {

std::vector<std::string> ScenarioParser::Split(const std::string& line) {
  std::vector<std::string> words;
  // Without a comment mark find returns npos, and substr then keeps the whole line.
  std::istringstream in(line.substr(0, line.find(CommentMark)));
  std::string word;
  while (in >> word) {
    words.push_back(word);
  }
  return words;
}

std::vector<std::string> ScenarioParser::SplitQuoted(const std::string& text) {
  constexpr std::string_view Blanks = " \t\r\n\v\f";
  std::vector<std::string> words;
  std::size_t at = text.find_first_not_of(Blanks);
  while (at != std::string::npos) {
    std::size_t end;
    if (text[at] == '"') {
      const std::size_t close = text.find('"', at + 1);
      if (close == std::string::npos) {
        throw StepError("the closing quote is missing after " + text.substr(at, 20));
      }
      end = close + 1;
      if (end < text.size() && Blanks.find(text[end]) == std::string_view::npos) {
        throw StepError("a quoted word ends at its closing quote: " + text.substr(at, 20));
      }
      // For "Anne Marie" in quotes at the start of the text, at is 0 and close is 11, which leaves
      // the 10 characters between them.
      words.push_back(text.substr(at + 1, close - at - 1));
    } else {
      // The last word has no blank after it; min turns npos into the text's size, so end stays a
      // usable position.
      end = std::min(text.find_first_of(Blanks, at), text.size());
      words.push_back(text.substr(at, end - at));
    }
    at = text.find_first_not_of(Blanks, end);
  }
  return words;
}

std::string ScenarioParser::ParsePhoneNumber(const std::string& text) {
  constexpr std::string_view DialCharacters = "0123456789+*#,; -().";
  const bool digits =
      std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits || text.find_first_not_of(DialCharacters) != std::string::npos) {
    throw StepError("not a phone number: '" + text.substr(0, 40) +
                    (text.size() > 40 ? "...'" : "'") +
                    " (digits, with + * # , ; and the spacing characters space - ( ) .)");
  }
  // The text is returned as typed, spacing characters included.
  return text;
}

long long ScenarioParser::ParseDuration(const std::string& text) {
  struct Unit {
    const char* Suffix;
    double Micros;
  };
  // "ms" has to come before "s": "500ms" ends with both, and "s" would leave "500m" as the number.
  static constexpr Unit units[] = {{"ms", 1e3}, {"s", 1e6}, {"m", 60e6}, {"h", 3600e6}};
  for (const auto& unit : units) {
    const std::string suffix = unit.Suffix;
    if (text.size() > suffix.size() && text.ends_with(suffix)) {
      const std::string number = text.substr(0, text.size() - suffix.size());
      double value = 0.0;
      const auto [rest, error] =
          std::from_chars(number.data(), number.data() + number.size(), value);
      // Durations longer than a year are a typing error, not a test.
      if (error == std::errc() && rest == number.data() + number.size() && value >= 0.0 &&
          value * unit.Micros <= 365.0 * 24 * 3600e6) {
        // "1.5m" gives 1.5 * 60e6 = 90000000. NaN fails the test for zero or more and infinity the
        // upper bound, so llround gets a value that fits.
        return static_cast<long long>(std::llround(value * unit.Micros));
      }
      // One matching suffix settles the unit; a bad number before it goes straight to the error.
      break;
    }
  }
  throw StepError("not a duration: '" + text + "' (for example 500ms, 2s, 1.5m)");
}

int ScenarioParser::ParseIndex(const std::string& text, const std::string& what) {
  int index = -1;
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  // A number too large for int comes back as an error, and "-1" parses but is refused by the range
  // test.
  if (error != std::errc() || rest != text.data() + text.size() || index < 0) {
    throw StepError("not " + what + ": '" + text + "'");
  }
  return index;
}

double ScenarioParser::ParseNumber(const std::string& text, const std::string& what) {
  double value = 0.0;
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars also accepts "inf" and "nan", hence the test for a finite value.
  if (error != std::errc() || rest != text.data() + text.size() || !std::isfinite(value)) {
    throw StepError("not a number for " + what + ": '" + text + "'");
  }
  return value;
}

} // namespace zelvor
