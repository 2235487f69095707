#pragma once

#include "platform/ui/CGGeometry.h"

#include <string>
#include <vector>

namespace platform {
class Phone;
}

namespace zelvor {

// Draws the screen as SVG from the view tree: frames, background colours, borders and corner
// radii, label, field and button texts in their fonts and colours, the bundle's images, switches
// and segmented controls, table rows, and progress overlays and alerts above. Hidden views and
// what lies in them are left out.
class ScreenshotWriter {
public:
  static std::string Svg(platform::Phone& phone);

  // A line of text as the picture sets it, on the screen: the frame it is drawn in, where its
  // glyphs' ink lies, and whether a glyph is a box for a character no face holds.
  struct DrawnLine {
    std::string Text;
    platform::CGRect Frame;
    platform::CGRect Ink;
    bool Boxes = false;
  };
  // Every line of text the picture of the screen draws.
  static std::vector<DrawnLine> Lines(platform::Phone& phone);
  // Writes the drawing to the path, and beside it the same name ending in .png; false, with
  // the reason, when either cannot be written.
  static bool Write(platform::Phone& phone, const std::string& path, std::string& error);
  // The drawing rasterised into a PNG file, PngScale pixels a point.
  static bool WritePng(const std::string& svg, const std::string& path, std::string& error);
  static constexpr double PngScale = 2.0;
};

} // namespace zelvor
