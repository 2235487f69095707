#include "platform/ui/UILabel.h"

#include "platform/base/MainThread.h"

namespace platform {
namespace {
void Check() { RequireMainThread("UILabel"); }
} // namespace

void UILabel::SetText(std::string text) {
  Check();
  text_ = std::move(text);
  attributed_.reset();
}

NSAttributedString UILabel::AttributedText() const {
  if (attributed_) {
    return *attributed_;
  }
  return NSAttributedString(text_, {textColor_, font_, std::nullopt});
}

void UILabel::SetAttributedText(NSAttributedString text) {
  Check();
  text_ = text.String();
  attributed_ = std::move(text);
}

void UILabel::SetFont(std::shared_ptr<const UIFont> font) {
  Check();
  // As on the phone, no font means the system font.
  font_ = font ? std::move(font) : UIFont::SystemFontOfSize(17.0);
}

void UILabel::SetTextColor(UIColor color) {
  Check();
  textColor_ = color;
}

void UILabel::SetTextAlignment(NSTextAlignment alignment) {
  Check();
  alignment_ = alignment;
}

void UILabel::SetAdjustsFontSizeToFitWidth(bool adjusts) {
  Check();
  adjustsFontSize_ = adjusts;
}

void UILabel::SetMinimumFontSize(double size) {
  Check();
  minimumFontSize_ = size;
}

void UILabel::SetMinimumScaleFactor(double factor) {
  Check();
  minimumScaleFactor_ = factor;
}

void UILabel::SetNumberOfLines(int lines) {
  Check();
  numberOfLines_ = lines;
}

void UILabel::SetLineBreakMode(NSLineBreakMode mode) {
  Check();
  lineBreakMode_ = mode;
}

void UILabel::SetBaselineAdjustment(UIBaselineAdjustment adjustment) {
  Check();
  baselineAdjustment_ = adjustment;
}

void UILabel::SetShadowColor(std::optional<UIColor> color) {
  Check();
  shadowColor_ = color;
}

void UILabel::SetShadowOffset(CGSize offset) {
  Check();
  shadowOffset_ = offset;
}

void UILabel::SetHighlightedTextColor(std::optional<UIColor> color) {
  Check();
  highlightedTextColor_ = color;
}

void UILabel::SetHighlighted(bool highlighted) {
  Check();
  highlighted_ = highlighted;
}

void UILabel::SetEnabled(bool enabled) {
  Check();
  enabled_ = enabled;
}

} // namespace platform
