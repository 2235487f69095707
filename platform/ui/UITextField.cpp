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
}

} // namespace platform
