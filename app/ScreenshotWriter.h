#pragma once

#include <string>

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
  // Writes the drawing to the path; false, with the reason, when it cannot.
  static bool Write(platform::Phone& phone, const std::string& path, std::string& error);
};

} // namespace zelvor
