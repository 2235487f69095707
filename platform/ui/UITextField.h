#pragma once

#include "platform/ui/UIControl.h"

#include <optional>
#include <string>

namespace platform {

// One line of editable text. Typing goes through the phone (Phone::Type), which makes the field
// the first responder, sets its text and sends the editing events.
class UITextField : public UIControl {
public:
  using UIControl::UIControl;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  const std::optional<std::string>& Placeholder() const { return placeholder_; }
  void SetPlaceholder(std::optional<std::string> placeholder);

  bool CanBecomeFirstResponder() const override { return IsEnabled(); }

private:
  std::string text_;
  std::optional<std::string> placeholder_;
};

} // namespace platform
