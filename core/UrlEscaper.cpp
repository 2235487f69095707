/*
 * Turns a value into URL text in one pass over its bytes. The public methods share one loop and
 * differ only in which bytes they keep and in whether a space becomes a plus sign.
 */
#include "core/UrlEscaper.h"

namespace zelvor::core {
namespace {

bool IsAlphaNumeric(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

template <class KeepByte>
std::string Escape(std::string_view value, bool spaceAsPlus, KeepByte keep) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char ch : value) {
    // Where char is signed, 0xC3 would be negative and its shift would index outside hex; as an
    // unsigned byte it gives %C3.
    const auto c = static_cast<unsigned char>(ch);
    if (keep(c)) {
      out += ch;
    } else if (c == ' ' && spaceAsPlus) {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
  return out;
}

} // namespace

std::string UrlEscaper::EscapeDataString(std::string_view value) {
  return Escape(value, false, [](unsigned char c) {
    return IsAlphaNumeric(c) || c == '-' || c == '.' || c == '_' || c == '~';
  });
}

std::string UrlEscaper::EscapeFormValue(std::string_view value) {
  return Escape(value, true, [](unsigned char c) {
    return IsAlphaNumeric(c) || c == '-' || c == '_' || c == '.' || c == '*';
  });
}

std::string UrlEscaper::GuardRawValue(std::string_view value) {
  // The percent sign is listed, so a value that already holds %20 comes out with %2520.
  static constexpr std::string_view breaking = "\"#%&+<>\\^`{|}";
  return Escape(value, false, [](unsigned char c) {
    return c > 0x20 && c < 0x7F && breaking.find(static_cast<char>(c)) == std::string_view::npos;
  });
}

} // namespace zelvor::core
