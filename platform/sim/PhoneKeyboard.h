#pragma once

#include <memory>
#include <string>

namespace platform {

class Phone;
class UITextField;

// What the phone's owner touches besides views: the keyboard of the field being edited, the
// toolbar above it, and links in text views. Each step is written to the journal, then the
// phone runs until idle. Like Phone::Tap, each throws std::invalid_argument when there is
// nothing to touch or something covers it (Phone::RequireTouchable).
class PhoneKeyboard {
public:
  explicit PhoneKeyboard(Phone& phone) : phone_(phone) {}

  // The text field that has the keyboard, or none.
  std::shared_ptr<UITextField> EditedField();
  // The return key: the field's return handler decides what happens.
  void TapReturnKey();
  // A button of the toolbar above the keyboard, by its index among the toolbar's items.
  void TapToolbarItem(int index);
  // The first link of the text view with the identifier.
  void TapLink(const std::string& identifier);

private:
  std::shared_ptr<UITextField> RequireEditedField();

  Phone& phone_;
};

} // namespace platform
