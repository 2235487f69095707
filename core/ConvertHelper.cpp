/*
 * Converts numbers and Base64 the same way under any C locale, since from_chars and to_chars
 * ignore it. The number readers tidy the text first and then require the parser to consume all
 * that is left, so a trailing character is an error rather than a shorter number. The device's
 * separator is swapped with the point just before parsing or just after writing. Decoding Base64
 * to text is the byte decoder followed by the UTF-8 repair.
 */
#include "core/ConvertHelper.h"

#include "core/Environment.h"
#include "core/FixedTexts.h"
#include "core/RegexText.h"
#include "core/StringHelper.h"

#include <nettle/base64.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace zelvor::core {
namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// Valid UTF-8 copied, each maximal invalid part replaced by one U+FFFD.
std::string RepairUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out += bytes[i++];
      continue;
    }
    // need counts the continuation bytes; low and high bound the next one. The second byte has
    // narrower bounds after E0 and F0 (no overlong forms), ED (no surrogates) and F4 (nothing
    // above U+10FFFF). A lead that fits no range keeps need at 0 and is replaced alone.
    std::size_t need = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      low = lead == 0xE0 ? 0xA0 : 0x80;
      high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      low = lead == 0xF0 ? 0x90 : 0x80;
      high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    std::size_t j = i + 1;
    for (std::size_t k = 0; k < need && j < bytes.size(); ++k, ++j) {
      const auto c = static_cast<unsigned char>(bytes[j]);
      if (c < low || c > high) {
        break;
      }
      low = 0x80;
      high = 0xBF;
    }
    // A sequence cut short resumes at the byte that did not fit, which is read again as a lead: E2
    // 82 41 gives one U+FFFD and then "A".
    if (need > 0 && j - i == need + 1) {
      out.append(bytes.substr(i, j - i));
    } else {
      out.append(ReplacementCharacter);
    }
    i = j;
  }
  return out;
}

// A leading plus sign dropped, as the number readers below accept none. A second sign stays, so
// that "+-7" is refused rather than read as -7.
std::string_view WithoutPlus(std::string_view text) {
  if (text.starts_with('+') && !text.substr(1).starts_with('-')) {
    text.remove_prefix(1);
  }
  return text;
}

// The whole of text as a double or float, or an error.
template <class Number> Number ParseWhole(std::string_view text) {
  const std::string_view digits = WithoutPlus(text);
  Number value{};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    throw std::out_of_range("the number is out of range");
  }
  // from_chars stops quietly at the first character it cannot use and accepts "inf" and "nan", so
  // "1.5x" is caught by the end test and "inf" by isfinite.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
      !std::isfinite(value)) {
    throw std::invalid_argument("the text is not a number");
  }
  return value;
}

} // namespace

std::string ConvertHelper::RepairUtf8Text(std::string_view bytes) { return RepairUtf8(bytes); }

std::string ConvertHelper::Base64Encode(std::string_view text) {
  // Every started group of three bytes takes four characters: 4 bytes need 8.
  std::string encoded(BASE64_ENCODE_RAW_LENGTH(text.size()), '\0');
  base64_encode_raw(encoded.data(), text.size(),
                    reinterpret_cast<const std::uint8_t*>(text.data()));
  return encoded;
}

std::string ConvertHelper::Base64Decode(std::string_view text) {
  return RepairUtf8(Base64DecodeBytes(text));
}

std::string ConvertHelper::Base64DecodeBytes(std::string_view text) {
  // White space goes first, so that the length and padding tests below count Base64 characters
  // alone.
  std::string compact;
  for (const char c : text) {
    if (std::string_view(" \t\r\n").find(c) == std::string_view::npos) {
      compact += c;
    }
  }
  // An upper bound, as padding is counted like data: "QQ==" reserves 3 bytes and yields 1. The
  // decoder puts the true count in length, and the resize cuts to it.
  std::string bytes(BASE64_DECODE_LENGTH(compact.size()), '\0');
  base64_decode_ctx context;
  base64_decode_init(&context);
  std::size_t length = bytes.size();
  // A last group of one character and three pads holds six bits: no byte.
  if (compact.size() % 4 != 0 || compact.ends_with("===") ||
      !base64_decode_update(&context, &length, reinterpret_cast<std::uint8_t*>(bytes.data()),
                            compact.size(), compact.data()) ||
      !base64_decode_final(&context)) {
    throw std::invalid_argument(std::string(texts::Base64DecodeErrorText) +
                                "the text is not valid Base64");
  }
  bytes.resize(length);
  return bytes;
}

float ConvertHelper::ParseFloat(std::string_view text) {
  // Empty text is an error here, not zero as in ParseIntOrZero and ParseNumber.
  return ParseWhole<float>(StringHelper::Trim(text));
}

std::int32_t ConvertHelper::ParseIntOrZero(const Text& text) {
  if (!text || text->empty()) {
    return 0;
  }
  // Kept in a named string because digits is only a view into it. Text of nothing but spaces
  // passes the test above, is trimmed to nothing and then refused.
  const std::string trimmed = StringHelper::Trim(*text);
  const std::string_view digits = WithoutPlus(trimmed);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    throw std::out_of_range("the number does not fit in 32 bits");
  }
  if (error != std::errc() || end != digits.data() + digits.size()) {
    throw std::invalid_argument("the text is not a whole number");
  }
  return value;
}

double ConvertHelper::ParseNumber(const Text& text) {
  if (!text || text->empty()) {
    return 0.0;
  }
  const std::string stripped =
      RegexText::RemoveMatches(*text, std::string(texts::NumberStripPattern), false);
  // Every comma is replaced, so "1,5" reads as 1.5, while "1,234.5" becomes "1.234.5" and is
  // refused at the second point.
  return ParseWhole<double>(StringHelper::ReplaceAll(stripped, texts::CommaText, texts::PointText));
}

char ConvertHelper::DecimalSeparator() { return Environment::Current()->DecimalSeparator; }

std::string ConvertHelper::ToText(double value) {
  if (value == 0.0) {
    value = 0.0; // no "-0"
  }
  // Fixed notation of a double needs at most about 330 characters.
  std::array<char, 400> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  std::string text(buffer.data(), error == std::errc() ? end : buffer.data());
  // Fixed notation writes a whole number without a point (3.0 gives "3"), so there may be none to
  // replace.
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    text[point] = DecimalSeparator();
  }
  return text;
}

double ConvertHelper::ParseCulture(std::string_view text) {
  std::string normal = StringHelper::Trim(text);
  const char separator = DecimalSeparator();
  if (separator != '.') {
    // With a comma as separator, "3,5" reads as 3.5. Without this test "1.234" would reach the
    // parser unchanged and pass as a number in the wrong notation.
    if (normal.find('.') != std::string::npos) {
      throw std::invalid_argument("the text is not a number");
    }
    std::replace(normal.begin(), normal.end(), separator, '.');
  }
  return ParseWhole<double>(normal);
}

} // namespace zelvor::core
