#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIControl.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class UIKeyboardType { Default, NumberPad, PhonePad, EmailAddress };

// One line of editable text. Typing goes through the phone (Phone::Type), which makes the field
// the first responder, sets its text and sends the editing events.
// How a field's edge is drawn; the phone's fields have none unless given one.
enum class UITextBorderStyle { None, Line, Bezel, RoundedRect };

class UITextField : public UIControl {
public:
  ViewKind Kind() const override { return ViewKind::Field; }
  // Decides what the return key does; true lets the return proceed.
  using ShouldReturnHandler = std::function<bool(UITextField& field)>;

  using UIControl::UIControl;

  UITextBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(UITextBorderStyle style) { borderStyle_ = style; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // A plain placeholder replaces an attributed one.
  const std::optional<std::string>& Placeholder() const { return placeholder_; }
  void SetPlaceholder(std::optional<std::string> placeholder);
  const std::optional<NSAttributedString>& AttributedPlaceholder() const {
    return attributedPlaceholder_;
  }
  // Its text also becomes the plain placeholder.
  void SetAttributedPlaceholder(NSAttributedString placeholder);

  UIKeyboardType KeyboardType() const { return keyboardType_; }
  void SetKeyboardType(UIKeyboardType type);

  // The field has one handler; a new one replaces the old.
  void SetShouldReturn(ShouldReturnHandler handler);
  // The return key was pressed: the handler's answer, true when there is none.
  bool ShouldReturn();

  // Shown above the keyboard while the field is the first responder; a new one replaces the old.
  const std::shared_ptr<UIView>& InputAccessoryView() const { return inputAccessoryView_; }
  void SetInputAccessoryView(std::shared_ptr<UIView> view);

  bool CanBecomeFirstResponder() const override { return IsEnabled(); }

private:
  UITextBorderStyle borderStyle_ = UITextBorderStyle::None;
  std::string text_;
  std::optional<std::string> placeholder_;
  std::optional<NSAttributedString> attributedPlaceholder_;
  UIKeyboardType keyboardType_ = UIKeyboardType::Default;
  ShouldReturnHandler shouldReturn_;
  std::shared_ptr<UIView> inputAccessoryView_;
};

} // namespace platform
