/*
 * Holds a text either plain or attributed, and works out its link look, its layout box and its
 * fitting height. An attributed text, when set, takes precedence: text_ then mirrors its
 * characters, and the view's colour styles only a plain text. LinkedText restyles a copy,
 * SizeToFit counts lines in the width that TextBox gives, and the link lookups read the stored
 * attributed text directly.
 */
#include "platform/ui/UITextView.h"

#include "platform/base/MainThread.h"
#include "platform/base/NSURL.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIApplication.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Dropping the attributed text also drops its links, so TapCharacterAt and FirstLinkRange find
// none afterwards.
void UITextView::SetText(std::string text) {
  RequireMainThread("UITextView");
  text_ = std::move(text);
  attributed_.reset();
}

NSAttributedString UITextView::AttributedText() const {
  if (attributed_) {
    return *attributed_;
  }
  return NSAttributedString(text_, TextAttributes{textColor_, font_, std::nullopt});
}

void UITextView::SetAttributedText(NSAttributedString text) {
  RequireMainThread("UITextView");
  // The characters are read before the move below, after which the argument's content can't be
  // relied on.
  text_ = text.String();
  attributed_ = std::move(text);
}

void UITextView::SetFont(std::shared_ptr<const UIFont> font) {
  RequireMainThread("UITextView");
  font_ = std::move(font);
}

void UITextView::SetTextColor(UIColor color) {
  RequireMainThread("UITextView");
  textColor_ = color;
}

void UITextView::SetLinkTextAttributes(TextAttributes attributes) {
  RequireMainThread("UITextView");
  linkAttributes_ = std::move(attributes);
}

void UITextView::SetTextContainerInset(UIEdgeInsets inset) {
  RequireMainThread("UITextView");
  inset_ = inset;
}

void UITextView::SetLineFragmentPadding(double padding) {
  RequireMainThread("UITextView");
  lineFragmentPadding_ = padding;
}

void UITextView::SetEditable(bool editable) {
  RequireMainThread("UITextView");
  editable_ = editable;
}

void UITextView::SetSelectable(bool selectable) {
  RequireMainThread("UITextView");
  selectable_ = selectable;
}

// Works on a copy, so the stored text keeps its own look and a later change of tint or link
// attributes shows in the next call.
NSAttributedString UITextView::LinkedText() const {
  NSAttributedString text = AttributedText();
  // The phone's own link colour, for a link look without one.
  constexpr UIColor LinkColor = UIColor::FromRGBA(0.0, 0.478, 1.0, 1.0);
  for (std::size_t at = 0; at < text.Length();) {
    if (!text.AttributesAt(at).Link) {
      ++at;
      continue;
    }
    // Adjoining links with different addresses share one run, since they get the same look: links
    // at 3 to 5 and 6 to 8 give {3, 6}.
    std::size_t end = at + 1;
    while (end < text.Length() && text.AttributesAt(end).Link) {
      ++end;
    }
    text.AddAttributes({linkAttributes_.ForegroundColor.value_or(TintColor().value_or(LinkColor)),
                        linkAttributes_.Font, std::nullopt},
                       {at, end - at});
    at = end;
  }
  return text;
}

// With the default insets (8 above and below) and padding (5), a frame of 100 by 50 gives a box at
// (5, 8) of 90 by 34.
CGRect UITextView::TextBox() const {
  const double top = std::max(inset_.Top, 0.0);
  const double left = std::max(inset_.Left, 0.0) + std::max(lineFragmentPadding_, 0.0);
  const double right = std::max(inset_.Right, 0.0) + std::max(lineFragmentPadding_, 0.0);
  const double bottom = std::max(inset_.Bottom, 0.0);
  const CGRect frame = Frame();
  // A frame smaller than its margins gives a box of size zero, never a negative one.
  return CGRect::Make(left, top, std::max(frame.Width() - left - right, 0.0),
                      std::max(frame.Height() - top - bottom, 0.0));
}

void UITextView::SizeToFit() {
  RequireMainThread("UITextView");
  const NSAttributedString text = AttributedText();
  // A null font falls back to the size the view starts with.
  const auto font = font_ ? font_ : UIFont::SystemFontOfSize(12.0);
  double lineHeight = TextMeasure::LineHeight(*font);
  // The tallest font in the text sets the height of all lines, so one large character raises each
  // of them.
  for (std::size_t i = 0; i < text.Length(); ++i) {
    if (const auto run = text.AttributesAt(i).Font) {
      lineHeight = std::max(lineHeight, TextMeasure::LineHeight(*run));
    }
  }
  const CGRect frame = Frame();
  const CGRect box = TextBox();
  // An empty text still counts as one line.
  const double lines = std::max<double>(
      1.0, static_cast<double>(TextMeasure::BreakLines(text, *font, box.Width(), 0).size()));
  const double height = frame.Height() - box.Height() + lines * lineHeight;
  SetFrame(CGRect::Make(frame.Origin.X, frame.Origin.Y, frame.Width(), height));
}

bool UITextView::TapCharacterAt(std::size_t index) {
  RequireMainThread("UITextView");
  // A plain text stops here, as it has no links, and the index is checked before AttributesAt
  // reads it.
  if (!selectable_ || !attributed_ || index >= attributed_->Length()) {
    return false;
  }
  const auto link = attributed_->AttributesAt(index).Link;
  const auto url = link ? NSURL::URLWithString(*link) : std::nullopt;
  auto application = UIApplication::SharedApplication();
  // An address that gives no URL, or a missing shared application, counts as no link; otherwise
  // the answer is OpenURL's.
  if (!url || !application) {
    return false;
  }
  return application->OpenURL(*url);
}

NSRange UITextView::FirstLinkRange() const {
  if (!attributed_) {
    return {NSRange::NotFound, 0};
  }
  for (std::size_t i = 0; i < attributed_->Length(); ++i) {
    if (const auto link = attributed_->AttributesAt(i).Link) {
      std::size_t end = i + 1;
      // The run ends where the address changes, so adjoining links stay apart here, unlike in
      // LinkedText.
      while (end < attributed_->Length() && attributed_->AttributesAt(end).Link == link) {
        ++end;
      }
      return {i, end - i};
    }
  }
  return {NSRange::NotFound, 0};
}

} // namespace platform
