/*
 * Works out where a system panel and its parts lie, without drawing anything. The heights of the
 * title and message are measured first, because the panel's height, and with it the centred
 * position that the other frames start from, depends on them.
 */
#include "platform/sim/SystemPanel.h"

#include "platform/ui/TextMeasure.h"

#include <algorithm>

namespace platform {
namespace {

double TextHeight(const std::string& text, const UIFont& font, double width) {
  return text.empty()
             ? 0.0
             : TextMeasure::LineHeight(font) *
                   static_cast<double>(
                       TextMeasure::BreakLines(NSAttributedString(text), font, width, 0).size());
}

} // namespace

std::shared_ptr<const UIFont> SystemPanel::TitleFont() {
  return UIFont::FontWithName("Helvetica-Bold", 17.0);
}

std::shared_ptr<const UIFont> SystemPanel::MessageFont() { return UIFont::SystemFontOfSize(13.0); }

std::shared_ptr<const UIFont> SystemPanel::ButtonFont() { return UIFont::SystemFontOfSize(17.0); }

SystemPanel SystemPanel::Make(Kind kind, std::string title, std::string message,
                              std::vector<std::string> buttons, CGRect screen) {
  SystemPanel panel;
  panel.PanelKind = kind;
  const double textWidth = Width - 2 * Margin;
  const double titleHeight = TextHeight(title, *TitleFont(), textWidth);
  const double messageHeight = TextHeight(message, *MessageFont(), textWidth);
  const bool sideBySide = buttons.size() == 2;
  // Two buttons share one row; three take 132 points. With no buttons one row is still kept free.
  const double buttonsHeight =
      ButtonHeight * static_cast<double>(sideBySide ? 1 : std::max<std::size_t>(buttons.size(), 1));
  // A title 20 high, a message 32 high and two buttons give 20 + 20 + 8 + 32 + 20 + 44 = 144. On a
  // 320 by 480 screen at the origin the panel then starts at x 25, y 168, and its buttons at y
  // 268.
  const double height = 20 + titleHeight + 8 + messageHeight + 20 + buttonsHeight;
  const double x = screen.Origin.X + (screen.Width() - Width) / 2;
  const double y = screen.Origin.Y + (screen.Height() - height) / 2;
  panel.Frame = CGRect::Make(x, y, Width, height);
  panel.TitleFrame = CGRect::Make(x + Margin, y + 20, textWidth, titleHeight);
  panel.MessageFrame = CGRect::Make(x + Margin, y + 20 + titleHeight + 8, textWidth, messageHeight);
  const double top = y + height - buttonsHeight;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const double w = sideBySide ? Width / 2 : Width;
    panel.ButtonFrames.push_back(
        sideBySide ? CGRect::Make(x + w * static_cast<double>(i), top, w, ButtonHeight)
                   : CGRect::Make(x, top + ButtonHeight * static_cast<double>(i), w, ButtonHeight));
  }
  // Moved only now, since the measuring and the button count above still needed them.
  panel.Title = std::move(title);
  panel.Message = std::move(message);
  panel.Buttons = std::move(buttons);
  return panel;
}

} // namespace platform
