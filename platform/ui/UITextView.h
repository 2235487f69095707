#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// Distances in from the four edges, in points.
struct UIEdgeInsets {
  double Top = 0.0;
  double Left = 0.0;
  double Bottom = 0.0;
  double Right = 0.0;
  friend bool operator==(const UIEdgeInsets&, const UIEdgeInsets&) = default;
};

// Scrollable, possibly multi-line text, plain or attributed; ranges with a link open their
// address when the user taps them.
class UITextView : public UIView {
public:
  ViewKind Kind() const override { return ViewKind::Text; }
  // The padding the text container leaves at each line's ends unless changed.
  static constexpr double DefaultLineFragmentPadding = 5.0;

  using UIView::UIView;

  // Null and empty read alike: the empty text.
  const std::string& Text() const { return text_; }
  // Replaces any attributed text by a plain one.
  void SetText(std::string text);
  // The attributed text; a plain text reads as one run of the view's font and colour.
  NSAttributedString AttributedText() const;
  bool HasAttributedText() const { return attributed_.has_value(); }
  void SetAttributedText(NSAttributedString text);

  const std::shared_ptr<const UIFont>& Font() const { return font_; }
  void SetFont(std::shared_ptr<const UIFont> font);
  UIColor TextColor() const { return textColor_; }
  void SetTextColor(UIColor color);
  // How link ranges look: set over the link's own attributes where they are drawn.
  const TextAttributes& LinkTextAttributes() const { return linkAttributes_; }
  void SetLinkTextAttributes(TextAttributes attributes);
  UIEdgeInsets TextContainerInset() const { return inset_; }
  void SetTextContainerInset(UIEdgeInsets inset);
  double LineFragmentPadding() const { return lineFragmentPadding_; }
  void SetLineFragmentPadding(double padding);
  bool IsEditable() const { return editable_; }
  void SetEditable(bool editable);
  bool IsSelectable() const { return selectable_; }
  void SetSelectable(bool selectable);

  // The attributed text as drawn: link ranges in the link look, a link without a colour of
  // its own there in the tint colour.
  NSAttributedString LinkedText() const;
  // Where the text is set in the view's bounds: inside the container's insets and the line
  // padding. A negative inset pulls the text to the view's edge, never past it, as the view
  // clips what lies outside it.
  CGRect TextBox() const;
  // Keeps the origin and width; the height becomes what the text needs: its lines as the text
  // breaks in the text box's width, each as high as the largest font's line.
  void SizeToFit();

  // The user tapped the text at a UTF-16 index: a link there is opened through the shared
  // application. False when there is no link at the index or the view is not selectable.
  bool TapCharacterAt(std::size_t index);
  // The range of the first link in the text; Location is NotFound when there is none.
  NSRange FirstLinkRange() const;

private:
  std::string text_;
  std::optional<NSAttributedString> attributed_;
  std::shared_ptr<const UIFont> font_ = UIFont::SystemFontOfSize(12.0);
  UIColor textColor_ = UIColor::BlackColor();
  TextAttributes linkAttributes_;
  UIEdgeInsets inset_{8.0, 0.0, 8.0, 0.0};
  double lineFragmentPadding_ = DefaultLineFragmentPadding;
  bool editable_ = true;
  bool selectable_ = true;
};

} // namespace platform
