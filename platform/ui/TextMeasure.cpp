#include "platform/ui/TextMeasure.h"

#include "platform/base/Utf8.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Advance widths against the font size, for the printable ASCII characters from the space on.
constexpr double AsciiWidths[] = {
    0.318, 0.401, 0.460, 0.838, 0.636, 0.950, 0.780, 0.275, 0.390, 0.390, 0.500, 0.838,
    0.318, 0.361, 0.318, 0.337, 0.636, 0.636, 0.636, 0.636, 0.636, 0.636, 0.636, 0.636,
    0.636, 0.636, 0.337, 0.337, 0.838, 0.838, 0.838, 0.531, 1.000, 0.684, 0.686, 0.698,
    0.770, 0.632, 0.575, 0.775, 0.752, 0.295, 0.295, 0.656, 0.557, 0.863, 0.748, 0.787,
    0.603, 0.787, 0.695, 0.635, 0.611, 0.732, 0.684, 0.989, 0.685, 0.611, 0.685, 0.390,
    0.337, 0.390, 0.838, 0.500, 0.500, 0.613, 0.635, 0.550, 0.635, 0.615, 0.352, 0.635,
    0.634, 0.278, 0.278, 0.579, 0.278, 0.974, 0.634, 0.612, 0.635, 0.635, 0.411, 0.521,
    0.392, 0.634, 0.592, 0.818, 0.592, 0.592, 0.525, 0.636, 0.337, 0.636, 0.838};
// Letters beyond ASCII are mostly Latin letters with marks; a wide letter's width covers them.
constexpr double OtherWidth = 0.75;
constexpr double BoldFactor = 1.1;

struct Glyph {
  std::size_t begin;
  std::size_t end;
  double width;
  char ascii; // 0 beyond ASCII
};

double Advance(char ascii, std::size_t length) {
  if (length == 1 && ascii >= ' ' && ascii <= '~') {
    return AsciiWidths[ascii - ' '];
  }
  // Control characters take no room; a combining mark is rare enough to count as a letter.
  return length == 1 && static_cast<unsigned char>(ascii) < 0x80 ? 0.0 : OtherWidth;
}

double Scale(const UIFont& font) {
  return font.PointSize() * (TextMeasure::IsBold(font) ? BoldFactor : 1.0);
}

std::vector<Glyph> Glyphs(const NSAttributedString& text, const UIFont& defaultFont) {
  const std::string& bytes = text.String();
  std::vector<Glyph> glyphs;
  std::size_t unit = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(bytes, at);
    const auto font = unit < text.Length() ? text.AttributesAt(unit).Font : nullptr;
    const char ascii = length == 1 ? bytes[at] : '\0';
    glyphs.push_back({at, at + length, Advance(ascii, length) * Scale(font ? *font : defaultFont),
                      static_cast<unsigned char>(ascii) < 0x80 ? ascii : '\0'});
    unit += length == 4 ? 2 : 1;
    at += length;
  }
  return glyphs;
}

} // namespace

bool TextMeasure::IsBold(const UIFont& font) {
  const std::string& name = font.FontName();
  return name.find("Bold") != std::string::npos || name.find("Heavy") != std::string::npos ||
         name.find("Black") != std::string::npos;
}

double TextMeasure::Width(std::string_view text, const UIFont& font) {
  return Width(NSAttributedString(std::string(text)), font);
}

double TextMeasure::Width(const NSAttributedString& text, const UIFont& defaultFont) {
  double width = 0.0;
  for (const auto& glyph : Glyphs(text, defaultFont)) {
    width += glyph.width;
  }
  return width;
}

std::vector<TextMeasure::Line> TextMeasure::BreakLines(const NSAttributedString& text,
                                                       const UIFont& defaultFont, double width,
                                                       int maxLines) {
  const auto glyphs = Glyphs(text, defaultFont);
  std::vector<Line> lines;
  const auto full = [&] {
    return maxLines > 0 && lines.size() >= static_cast<std::size_t>(maxLines);
  };
  std::size_t i = 0;
  while (i < glyphs.size() && !full()) {
    // One line from glyph i: as many glyphs as fit, then back to the last space.
    std::size_t end = i;
    double used = 0.0;
    std::size_t lastSpace = glyphs.size();
    bool feed = false;
    while (end < glyphs.size()) {
      const Glyph& g = glyphs[end];
      if (g.ascii == '\n') {
        feed = true;
        break;
      }
      if (g.ascii == ' ') {
        lastSpace = end;
      } else if (used + g.width > width && end > i) {
        break;
      }
      used += g.width;
      ++end;
    }
    std::size_t next = end;
    if (!feed && end < glyphs.size() && lastSpace < glyphs.size() && lastSpace > i) {
      end = lastSpace;
      next = lastSpace;
    }
    // Spaces at the line's end take no room; those at a break are dropped.
    std::size_t visible = end;
    while (visible > i && glyphs[visible - 1].ascii == ' ') {
      --visible;
    }
    double lineWidth = 0.0;
    for (std::size_t k = i; k < visible; ++k) {
      lineWidth += glyphs[k].width;
    }
    lines.push_back(
        {glyphs[i].begin, visible > i ? glyphs[visible - 1].end : glyphs[i].begin, lineWidth});
    if (feed) {
      next = end + 1;
    } else {
      while (next < glyphs.size() && glyphs[next].ascii == ' ') {
        ++next;
      }
    }
    i = next;
  }
  // A line feed at the very end opens an empty last line, as it does on the phone.
  if (!glyphs.empty() && glyphs.back().ascii == '\n' && !full()) {
    lines.push_back({glyphs.back().end, glyphs.back().end, 0.0});
  }
  return lines;
}

} // namespace platform
