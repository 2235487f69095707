#include "platform/ui/UITextView.h"

#include "platform/base/MainThread.h"
#include "platform/base/NSURL.h"
#include "platform/ui/UIApplication.h"

#include <algorithm>
#include <cmath>

namespace platform {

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

void UITextView::SizeToFit() {
  RequireMainThread("UITextView");
  const NSAttributedString text = AttributedText();
  double pointSize = font_ ? font_->PointSize() : 12.0;
  for (std::size_t i = 0; i < text.Length(); ++i) {
    if (const auto font = text.AttributesAt(i).Font) {
      pointSize = std::max(pointSize, font->PointSize());
    }
  }
  const CGRect frame = Frame();
  const double usable =
      std::max(frame.Width() - inset_.Left - inset_.Right - 2.0 * lineFragmentPadding_, pointSize);
  const double lines =
      std::max(1.0, std::ceil(static_cast<double>(text.Length()) * pointSize * 0.5 / usable));
  const double height = inset_.Top + inset_.Bottom + lines * pointSize * 1.2;
  SetFrame(CGRect::Make(frame.Origin.X, frame.Origin.Y, frame.Width(), std::max(height, 0.0)));
}

bool UITextView::TapCharacterAt(std::size_t index) {
  RequireMainThread("UITextView");
  if (!selectable_ || !attributed_ || index >= attributed_->Length()) {
    return false;
  }
  const auto link = attributed_->AttributesAt(index).Link;
  const auto url = link ? NSURL::URLWithString(*link) : std::nullopt;
  auto application = UIApplication::SharedApplication();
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
      while (end < attributed_->Length() && attributed_->AttributesAt(end).Link == link) {
        ++end;
      }
      return {i, end - i};
    }
  }
  return {NSRange::NotFound, 0};
}

} // namespace platform
