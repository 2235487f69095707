#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIFont.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How the device sets text: shaped by the text engine in the one face the screen is drawn in,
// regular or bold, and broken into lines where Unicode allows a break. A picture of the screen
// names the same face, so a text measured to fit is drawn to fit.
class TextMeasure {
public:
  // A line of a broken text: its bytes, trailing spaces left out, and its width in points;
  // where its ink lies from the start of its baseline (up is negative), and whether a glyph
  // stands for a character no face holds (drawn as a box).
  struct Line {
    std::size_t Begin = 0;
    std::size_t End = 0;
    double Width = 0.0;
    double InkLeft = 0.0;
    double InkRight = 0.0;
    double InkTop = 0.0;
    double InkBottom = 0.0;
    bool Boxes = false;
  };

  // The face every text is set in, and the Debian package that puts it on the machine; what it
  // lacks (the ideographs of Chinese, Japanese and Korean, say) comes from the fallback face.
  static constexpr const char* FontFamily = "DejaVu Sans";
  static constexpr const char* FontPackage = "fonts-dejavu-core";
  static constexpr const char* FallbackFamily = "Droid Sans Fallback";
  static constexpr const char* FallbackPackage = "fonts-droid-fallback";
  // Both, in order, as the text engine and a picture name them.
  static constexpr const char* FontFamilies = "DejaVu Sans,Droid Sans Fallback";

  // The file the system's font configuration gives for the family in the weight. Throws
  // std::runtime_error, naming the family and its package, when the family is not installed.
  static std::string FontFile(const std::string& family, bool bold);
  // Both weights of the face and the fallback face are installed; throws as FontFile does
  // when not.
  static void RequireFont();

  static bool IsBold(const UIFont& font);
  static double Width(std::string_view text, const UIFont& font);
  // Each character in the font its attributed run gives it, else in the default font.
  static double Width(const NSAttributedString& text, const UIFont& defaultFont);
  // The width of the text on one line, or a width beyond limit once the text reaches it: a
  // long text costs no more than its first limit points.
  static double WidthUpTo(const NSAttributedString& text, const UIFont& defaultFont, double limit);
  static double LineHeight(const UIFont& font) { return font.PointSize() * LineSpacing; }
  // Where a line of the given height sets its baseline, from its top: the face's ascent and
  // descent centred in the line.
  static double Baseline(const UIFont& font, double lineHeight);

  // The text broken into lines no wider than width: where Unicode allows a break, inside a
  // word that alone is too wide, and at every line feed. maxLines 0 means any number; with a
  // limit, the text left over is not in the lines, and only as much of the text is laid out
  // as the lines can hold.
  static std::vector<Line> BreakLines(const NSAttributedString& text, const UIFont& defaultFont,
                                      double width, int maxLines);
  // The most bytes of a text that breaking it into the lines ever reads, however long it is.
  static std::size_t MostBytesRead(int maxLines);

  static constexpr double LineSpacing = 1.2;
};

} // namespace platform
