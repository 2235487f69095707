#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIFont.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How the device sets text: the advance widths of its sans face, regular and bold, and lines
// broken at spaces. The widths are those of a wide face, so that a text that fits here fits
// with the common faces a picture of the screen may be drawn in.
class TextMeasure {
public:
  // A line of a broken text: its bytes, trailing spaces left out, and its width in points.
  struct Line {
    std::size_t Begin = 0;
    std::size_t End = 0;
    double Width = 0.0;
  };

  static bool IsBold(const UIFont& font);
  static double Width(std::string_view text, const UIFont& font);
  // Each character in the font its attributed run gives it, else in the default font.
  static double Width(const NSAttributedString& text, const UIFont& defaultFont);
  static double LineHeight(const UIFont& font) { return font.PointSize() * LineSpacing; }

  // The text broken into lines no wider than width: at spaces where it can, inside a word that
  // alone is too wide, and at every line feed. maxLines 0 means any number; with a limit, the
  // text left over is not in the lines.
  static std::vector<Line> BreakLines(const NSAttributedString& text, const UIFont& defaultFont,
                                      double width, int maxLines);

  static constexpr double LineSpacing = 1.2;
};

} // namespace platform
