/*
 * Stores the text field's settings and answers the return key through an optional handler. Each
 * call here first requires the main thread.
 */
#include "platform/ui/UITextField.h"

#include "platform/base/MainThread.h"

namespace platform {

void UITextField::SetText(std::string text) {
  RequireMainThread("UITextField");
  text_ = std::move(text);
}

void UITextField::SetPlaceholder(std::optional<std::string> placeholder) {
  RequireMainThread("UITextField");
  placeholder_ = std::move(placeholder);
  // The plain and attributed placeholders describe the same text, so the older attributed one must
  // not outlive this change.
  attributedPlaceholder_.reset();
}

void UITextField::SetAttributedPlaceholder(NSAttributedString placeholder) {
  RequireMainThread("UITextField");
  // The plain text is read before the move below empties its source.
  placeholder_ = placeholder.String();
  attributedPlaceholder_ = std::move(placeholder);
}

void UITextField::SetKeyboardType(UIKeyboardType type) {
  RequireMainThread("UITextField");
  keyboardType_ = type;
}

void UITextField::SetShouldReturn(ShouldReturnHandler handler) {
  RequireMainThread("UITextField");
  shouldReturn_ = std::move(handler);
}

bool UITextField::ShouldReturn() {
  RequireMainThread("UITextField");
  // A copy: the handler may replace itself.
  const auto handler = shouldReturn_;
  // Without a handler the answer is true.
  return handler ? handler(*this) : true;
}

void UITextField::SetInputAccessoryView(std::shared_ptr<UIView> view) {
  RequireMainThread("UITextField");
  inputAccessoryView_ = std::move(view);
}

} // namespace platform
