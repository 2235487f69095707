#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIFont.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A panel the system lays over the dimmed screen: an alert or a permission prompt. Its title
// and message take the lines they need; two buttons stand side by side, more one below the
// other. Frames are in the screen's points.
struct SystemPanel {
  enum class Kind { Alert, Prompt };

  Kind PanelKind = Kind::Alert;
  std::string Title;
  std::string Message;
  std::vector<std::string> Buttons;
  CGRect Frame;
  CGRect TitleFrame;
  CGRect MessageFrame;
  std::vector<CGRect> ButtonFrames;

  static SystemPanel Make(Kind kind, std::string title, std::string message,
                          std::vector<std::string> buttons, CGRect screen);

  static std::shared_ptr<const UIFont> TitleFont();
  static std::shared_ptr<const UIFont> MessageFont();
  static std::shared_ptr<const UIFont> ButtonFont();

  static constexpr double Width = 270.0;
  static constexpr double Margin = 16.0;
  static constexpr double ButtonHeight = 44.0;
};

} // namespace platform
