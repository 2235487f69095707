/*
 * Trims, cuts, compares, filters and replaces UTF-8 text. Positions and counts given by callers
 * are in characters, meaning code points, and the local helpers turn them into byte offsets so
 * that a cut does not split a character. Between, After, Before and Mid trim the piece they
 * return. Comparisons ignore case for ASCII letters only, through Lower, whereas Forward maps case
 * over Unicode. A position beyond the end of the text raises std::out_of_range from ByteOffset.
 */
#include "core/StringHelper.h"

#include "core/FixedTexts.h"
#include "core/RegexText.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <iterator>
#include <locale.h>
#include <stdexcept>
#include <wctype.h>

namespace zelvor::core {
namespace {

constexpr std::string_view AsciiWhiteSpace = " \t\n\v\f\r";

// The Unicode white space beyond ASCII, in UTF-8: next line, no-break space, ogham space, the
// spaces U+2000 to U+200A, line and paragraph separators, narrow no-break, medium mathematical
// and ideographic space.
constexpr std::string_view WideWhiteSpace[] = {"\u0085", "\u00A0", "\u1680", "\u2000", "\u2001",
                                               "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
                                               "\u2007", "\u2008", "\u2009", "\u200A", "\u2028",
                                               "\u2029", "\u202F", "\u205F", "\u3000"};

// The byte length of the white space character at the start, or the end, of text; 0 for none.
std::size_t SpaceLength(std::string_view text, bool atEnd) {
  // The test for empty must come first: front and back are undefined on an empty view.
  if (!text.empty() &&
      AsciiWhiteSpace.find(atEnd ? text.back() : text.front()) != std::string_view::npos) {
    return 1;
  }
  // The length comes from the entry that matched, as it varies: U+00A0 takes two bytes, U+2003
  // three.
  for (const std::string_view space : WideWhiteSpace) {
    if (atEnd ? text.ends_with(space) : text.starts_with(space)) {
      return space.size();
    }
  }
  return 0;
}

// UTF-8 continuation bytes have the bit pattern 10xxxxxx, that is 0x80 to 0xBF.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts the bytes that start a character: "aé" has three bytes, one of them a continuation byte,
// so the count is 2.
std::size_t CharCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The byte offset at which character number index starts (the size for index == count).
std::size_t ByteOffset(std::string_view text, std::size_t index) {
  std::size_t offset = 0;
  // Each round passes one lead byte and its continuation bytes. For "aéb" and index 2 the offset
  // goes 0, 1, 3, which is where "b" starts.
  for (; index > 0; --index) {
    if (offset >= text.size()) {
      throw std::out_of_range("position beyond the end of the text");
    }
    ++offset;
    while (offset < text.size() && IsContinuationByte(text[offset])) {
      ++offset;
    }
  }
  return offset;
}

// The byte offset of the character after the one at offset; beyond the end raises.
std::size_t NextChar(std::string_view text, std::size_t offset) {
  return offset + ByteOffset(text.substr(std::min(offset, text.size())), 1);
}

// Leaves bytes outside A to Z alone, so the length in bytes never changes; EqualsIgnoreCase relies
// on this when it compares sizes first.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower;
}

// Tests single bytes. Both filters in use accept ASCII only, so every byte of a multi-byte
// character is dropped.
std::string KeepChars(std::string_view text, bool (*keep)(char)) {
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept), keep);
  return kept;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string StringHelper::Trim(std::string_view text) {
  // SpaceLength gives 0 at the first character that is no white space, or once the text is empty,
  // and that ends the loop.
  while (const std::size_t size = SpaceLength(text, false)) {
    text.remove_prefix(size);
  }
  while (const std::size_t size = SpaceLength(text, true)) {
    text.remove_suffix(size);
  }
  return std::string(text);
}

std::string StringHelper::Between(std::string_view text, std::string_view start,
                                  std::string_view end) {
  std::size_t p = text.find(start);
  if (p == std::string_view::npos) {
    return {};
  }
  p += start.size();
  // The search for end begins one character after p, so the piece holds at least one character
  // before trimming. In "a[b]c" with "[" and "]", p is 2 and the search starts at 3, giving "b";
  // "[]" gives the empty text. A start that ends the text raises from NextChar.
  const std::size_t q = text.find(end, NextChar(text, p));
  if (q == std::string_view::npos) {
    return {};
  }
  return Trim(text.substr(p, q - p));
}

std::string StringHelper::After(std::string_view text, std::string_view marker) {
  const std::size_t found = text.find(marker);
  if (found != std::string_view::npos) {
    return Trim(text.substr(found + marker.size()));
  }
  // Without the marker, the text is cut after the marker's length less one character: "abcdef"
  // with the marker "xyz" gives "cdef". A text shorter than that raises.
  const std::size_t markerChars = CharCount(marker);
  return markerChars == 0 ? Trim(text) : Trim(text.substr(ByteOffset(text, markerChars - 1)));
}

std::string StringHelper::Before(const Text& text, std::string_view marker) {
  // The empty text must leave here, because NextChar would raise on it.
  if (!text || text->empty()) {
    return {};
  }
  // The search skips the first character, so a marker at the very start is not taken as a match
  // there.
  const std::size_t q = text->find(marker, NextChar(*text, 0));
  if (q == std::string::npos) {
    return {};
  }
  return Trim(std::string_view(*text).substr(0, q));
}

// For "12.345", the separator "." and count 2, Before gives "12" and After "345", of which Left
// keeps "34": the result is "12.34". The digits are cut, not rounded.
std::string StringHelper::TruncateDecimals(std::string_view text, std::string_view separator,
                                           int count) {
  return Before(std::string(text), separator) + std::string(separator) +
         Left(count, After(text, separator));
}

std::string StringHelper::NormaliseText(std::string_view text) {
  // The replacements run in sequence, each on the result of the one before, so changing their
  // order can change the result.
  std::string result(text);
  result = ReplaceAll(std::move(result), texts::NormaliseFind1, texts::NormaliseReplace1);
  result = ReplaceAll(std::move(result), texts::NormaliseFind1, texts::NormaliseReplace2);
  result = ReplaceAll(std::move(result), texts::NormaliseFind3, texts::NormaliseReplace3);
  result = ReplaceAll(std::move(result), texts::NormaliseFind4, texts::NormaliseReplace4);
  return ReplaceAll(std::move(result), texts::NormaliseFind5, texts::PieceSeparatorText);
}

std::string StringHelper::RegexRemove(std::string_view text) {
  return RegexText::RemoveMatches(text, std::string(texts::RemovePattern), true);
}

bool StringHelper::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Lower(a) == Lower(b);
}

// A text or part that is none gives false, while an empty part is found in every text that is
// present.
bool StringHelper::ContainsIgnoreCase(const Text& text, const Text& part) {
  return text && part && Lower(*text).find(Lower(*part)) != std::string::npos;
}

bool StringHelper::StartsWithIgnoreCase(const Text& text, const Text& prefix) {
  return text && prefix && Lower(*text).starts_with(Lower(*prefix));
}

bool StringHelper::EndsWithIgnoreCase(const Text& text, const Text& suffix) {
  return text && suffix && Lower(*text).ends_with(Lower(*suffix));
}

// Mid drops one character and trims the rest; a text without the sign comes back untrimmed.
std::string StringHelper::StripLeadingMinus(std::string_view text) {
  return StartsWithIgnoreCase(std::string(text), std::string(texts::MinusSignText))
             ? Mid(1, text)
             : std::string(text);
}

std::string StringHelper::DigitsOnly(std::string_view text) { return KeepChars(text, IsDigit); }

// A plus sign is kept wherever it stands: "+49 (30) 12" becomes "+493012".
std::string StringHelper::PhoneChars(std::string_view text) {
  return KeepChars(text, [](char c) { return IsDigit(c) || c == '+'; });
}

std::string StringHelper::Left(int count, std::string_view text) {
  if (count < 0) {
    return {};
  }
  // A text that fits is returned untouched, with its outer white space; only a text that is really
  // cut gets trimmed. Left(3, "ab cd") cuts to "ab " and returns "ab".
  if (static_cast<std::size_t>(count) >= CharCount(text)) {
    return std::string(text);
  }
  return Trim(text.substr(0, ByteOffset(text, static_cast<std::size_t>(count))));
}

// A start equal to the character count gives the empty text, and one beyond it raises, while a
// negative start gives the empty text.
std::string StringHelper::Mid(int start, std::string_view text) {
  if (start < 0) {
    return {};
  }
  return Trim(text.substr(ByteOffset(text, static_cast<std::size_t>(start))));
}

// The C library's Unicode case mapping under its built-in UTF-8 locale, character by character;
// bytes that are no valid UTF-8 stay as they are (ASCII letters among them upper-cased).
std::string StringHelper::Forward(std::string_view text) {
  // Created once, on the first call, and kept for all later ones.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  const auto asciiUpper = [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  };
  std::string upper;
  upper.reserve(text.size());
  // Without that locale only ASCII letters are upper-cased, and other bytes are copied.
  if (utf8 == locale_t{}) {
    std::transform(text.begin(), text.end(), std::back_inserter(upper), asciiUpper);
    return upper;
  }
  // The conversions follow the thread's locale: switched for this call only.
  const locale_t previous = uselocale(utf8);
  std::mbstate_t in{};
  std::size_t offset = 0;
  while (offset < text.size()) {
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, text.data() + offset, text.size() - offset, &in);
    // mbrtowc returns 0 for a NUL character and reports invalid or incomplete input as the largest
    // size_t values, which exceed the bytes left. Each case copies one byte and restarts with a
    // fresh state, so the loop always advances.
    if (used == 0 || used > text.size() - offset) {
      upper += asciiUpper(text[offset]);
      in = std::mbstate_t{};
      ++offset;
      continue;
    }
    char bytes[MB_LEN_MAX];
    std::mbstate_t out{};
    const std::size_t written = std::wcrtomb(
        bytes, static_cast<wchar_t>(towupper_l(static_cast<wint_t>(wide), utf8)), &out);
    // An upper-case form that cannot be encoded leaves the original bytes in place.
    if (written == static_cast<std::size_t>(-1)) {
      upper.append(text.substr(offset, used));
    } else {
      upper.append(bytes, written);
    }
    // Advances by the bytes read, not written, since the upper-case form may have another length
    // in UTF-8.
    offset += used;
  }
  // Puts back the locale the thread had, on which its other conversions depend.
  uselocale(previous);
  return upper;
}

StringHelper::Text StringHelper::RemoveSeparator(const Text& text) {
  return Remove(text, texts::PieceSeparatorText);
}

StringHelper::Text StringHelper::Remove(const Text& text, std::string_view part) {
  return SafeReplace(text, part, "");
}

StringHelper::Text StringHelper::SafeReplace(const Text& text, std::string_view oldText,
                                             std::string_view newText) {
  // None stays none, so callers can still tell a missing text from an empty one.
  if (!text) {
    return std::nullopt;
  }
  return ReplaceAll(*text, oldText, newText);
}

std::string StringHelper::ReplaceAll(std::string text, std::string_view oldText,
                                     std::string_view newText) {
  // The empty text is found at every position without moving from forward, so the loop below would
  // never end.
  if (oldText.empty()) {
    return text;
  }
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(oldText); at != std::string::npos;
       at = text.find(oldText, from)) {
    result.append(text, from, at - from);
    result.append(newText);
    // The search goes on behind the match, so matches do not overlap and inserted text is not
    // searched again: "aaa" with "aa" replaced by "b" gives "ba".
    from = at + oldText.size();
  }
  result.append(text, from);
  return result;
}

} // namespace zelvor::core
