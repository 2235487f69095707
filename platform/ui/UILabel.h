#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class NSTextAlignment { Left, Center, Right, Justified, Natural };
enum class NSLineBreakMode {
  ByWordWrapping,
  ByCharWrapping,
  ByClipping,
  ByTruncatingHead,
  ByTruncatingTail,
  ByTruncatingMiddle
};
enum class UIBaselineAdjustment { AlignBaselines, AlignCenters, None };

// A read-only text on screen, plain or attributed.
class UILabel : public UIView {
public:
  ViewKind Kind() const override { return ViewKind::Label; }
  using UIView::UIView;

  // Null and empty read alike: the empty text.
  const std::string& Text() const { return text_; }
  // Replaces any attributed text by a plain one.
  void SetText(std::string text);
  // The attributed text; a plain text reads as one run of the label's font and colour.
  NSAttributedString AttributedText() const;
  bool HasAttributedText() const { return attributed_.has_value(); }
  void SetAttributedText(NSAttributedString text);

  const std::shared_ptr<const UIFont>& Font() const { return font_; }
  void SetFont(std::shared_ptr<const UIFont> font);
  UIColor TextColor() const { return textColor_; }
  void SetTextColor(UIColor color);
  NSTextAlignment TextAlignment() const { return alignment_; }
  void SetTextAlignment(NSTextAlignment alignment);
  bool AdjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void SetAdjustsFontSizeToFitWidth(bool adjusts);
  double MinimumFontSize() const { return minimumFontSize_; }
  void SetMinimumFontSize(double size);
  double MinimumScaleFactor() const { return minimumScaleFactor_; }
  void SetMinimumScaleFactor(double factor);
  int NumberOfLines() const { return numberOfLines_; }
  void SetNumberOfLines(int lines);
  NSLineBreakMode LineBreakMode() const { return lineBreakMode_; }
  void SetLineBreakMode(NSLineBreakMode mode);
  UIBaselineAdjustment BaselineAdjustment() const { return baselineAdjustment_; }
  void SetBaselineAdjustment(UIBaselineAdjustment adjustment);
  std::optional<UIColor> ShadowColor() const { return shadowColor_; }
  void SetShadowColor(std::optional<UIColor> color);
  CGSize ShadowOffset() const { return shadowOffset_; }
  void SetShadowOffset(CGSize offset);
  std::optional<UIColor> HighlightedTextColor() const { return highlightedTextColor_; }
  void SetHighlightedTextColor(std::optional<UIColor> color);
  bool IsHighlighted() const { return highlighted_; }
  void SetHighlighted(bool highlighted);
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // The text as the label sets it in its frame: the lines it shows (no more than the number of
  // lines allows and the frame's height holds), the scale of a font shrunk to fit the width, and
  // whether every word of the text is shown.
  struct TextLayout {
    std::vector<TextMeasure::Line> Lines;
    double FontScale = 1.0;
    double LineHeight = 0.0;
    bool Whole = true;
  };
  TextLayout LaidOutText() const;
  // The size the whole text takes within the width, under the number of lines.
  CGSize SizeThatFits(CGSize size) const;

private:
  std::string text_;
  std::optional<NSAttributedString> attributed_;
  std::shared_ptr<const UIFont> font_ = UIFont::SystemFontOfSize(17.0);
  UIColor textColor_ = UIColor::BlackColor();
  NSTextAlignment alignment_ = NSTextAlignment::Natural;
  bool adjustsFontSize_ = false;
  double minimumFontSize_ = 0.0;
  double minimumScaleFactor_ = 0.0;
  int numberOfLines_ = 1;
  NSLineBreakMode lineBreakMode_ = NSLineBreakMode::ByTruncatingTail;
  UIBaselineAdjustment baselineAdjustment_ = UIBaselineAdjustment::AlignBaselines;
  std::optional<UIColor> shadowColor_;
  CGSize shadowOffset_{0.0, -1.0};
  std::optional<UIColor> highlightedTextColor_;
  bool highlighted_ = false;
  bool enabled_ = true;
};

} // namespace platform
