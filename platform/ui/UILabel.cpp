#include "platform/ui/UILabel.h"

#include "platform/base/MainThread.h"

#include <algorithm>
#include <cmath>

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

UILabel::TextLayout UILabel::LaidOutText() const {
  TextLayout layout;
  // A long plain text is read no further than its lines could ever reach: a megabyte costs
  // what the label shows. Only a one-line label shrinks its font, so the frame's height at the
  // font's own size bounds the lines.
  std::optional<NSAttributedString> plain;
  if (!attributed_) {
    const int lines = numberOfLines_ > 0
                          ? numberOfLines_
                          : static_cast<int>(std::min(
                                Frame().Height() / TextMeasure::LineHeight(*font_) + 1.0, 1.0e6));
    std::size_t end = std::min(text_.size(), TextMeasure::MostBytesRead(lines));
    while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) {
      ++end;
    }
    plain.emplace(text_.substr(0, end), TextAttributes{textColor_, font_, std::nullopt});
  }
  const NSAttributedString& text = attributed_ ? *attributed_ : *plain;
  const double width = Frame().Width();
  if (numberOfLines_ == 1 && adjustsFontSize_) {
    const double least = minimumScaleFactor_ > 0.0 ? minimumScaleFactor_
                         : minimumFontSize_ > 0.0  ? minimumFontSize_ / font_->PointSize()
                                                   : 1.0;
    // A text wider than the smallest scale can fit is measured no further.
    const double full = TextMeasure::WidthUpTo(text, *font_, width / std::min(least, 1.0));
    if (full > width && full > 0.0) {
      layout.FontScale = std::clamp(width / full, std::min(least, 1.0), 1.0);
    }
  }
  layout.LineHeight = TextMeasure::LineHeight(*font_) * layout.FontScale;
  // A sliver of a line is not a line: only lines the height holds are drawn.
  const int held =
      std::max(1, static_cast<int>(std::floor(Frame().Height() / layout.LineHeight + 1e-6)));
  const int limit = numberOfLines_ > 0 ? std::min(numberOfLines_, held) : held;
  layout.Lines = TextMeasure::BreakLines(text, *font_, width / layout.FontScale, limit);
  const std::size_t shown = layout.Lines.empty() ? 0 : layout.Lines.back().End;
  layout.Whole = text_.find_first_not_of(" \n", shown) == std::string::npos;
  return layout;
}

CGSize UILabel::SizeThatFits(CGSize size) const {
  const auto lines =
      TextMeasure::BreakLines(AttributedText(), *font_, size.Width, std::max(numberOfLines_, 0));
  double widest = 0.0;
  for (const auto& line : lines) {
    widest = std::max(widest, line.Width);
  }
  return {std::ceil(widest),
          std::ceil(TextMeasure::LineHeight(*font_) * static_cast<double>(lines.size()))};
}

} // namespace platform
