/*
 * Plays the owner's touches on the keyboard, the toolbar above it and links in text views. The two
 * keyboard steps take their target from the view tree: the field that is first responder in the
 * phone's window counts as the one being edited, so no separate keyboard state is kept here. Each
 * step checks first, then writes to the journal, acts, and runs the phone until idle, so a refused
 * touch leaves no journal entry.
 */
#include "platform/sim/PhoneKeyboard.h"

#include "platform/sim/Phone.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIToolbar.h"
#include "platform/ui/UIWindow.h"

#include <stdexcept>

namespace platform {
namespace {

// Depth first, a view before its subviews. Null means that nothing under the root is being edited.
std::shared_ptr<UITextField> FindEdited(const std::shared_ptr<UIView>& root) {
  if (auto field = std::dynamic_pointer_cast<UITextField>(root);
      field && field->IsFirstResponder()) {
    return field;
  }
  for (const auto& subview : root->Subviews()) {
    if (auto found = FindEdited(subview)) {
      return found;
    }
  }
  return nullptr;
}

} // namespace

std::shared_ptr<UITextField> PhoneKeyboard::EditedField() {
  auto window = phone_.Window();
  return window ? FindEdited(window) : nullptr;
}

std::shared_ptr<UITextField> PhoneKeyboard::RequireEditedField() {
  auto field = EditedField();
  if (!field) {
    throw std::invalid_argument("no keyboard on screen");
  }
  // The field is known only now, so this call can also find an overlay lying over it.
  phone_.RequireTouchable(field.get());
  return field;
}

void PhoneKeyboard::TapReturnKey() {
  auto field = RequireEditedField();
  phone_.Journal().Add("key", "return " + field->AccessibilityIdentifier());
  // The event goes out only when the field's handler agrees to return.
  if (field->ShouldReturn()) {
    field->SendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
  }
  phone_.RunUntilIdle();
}

void PhoneKeyboard::TapToolbarItem(int index) {
  auto field = RequireEditedField();
  auto toolbar = std::dynamic_pointer_cast<UIToolbar>(field->InputAccessoryView());
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (!toolbar || index < 0 || static_cast<std::size_t>(index) >= toolbar->Items().size()) {
    throw std::invalid_argument("no toolbar item " + std::to_string(index) + " above the keyboard");
  }
  // A copy: the item's action may replace the toolbar.
  const auto item = toolbar->Items()[static_cast<std::size_t>(index)];
  phone_.Journal().Add("key",
                       item->Title().value_or("space") + " " + field->AccessibilityIdentifier());
  item->Tap();
  phone_.RunUntilIdle();
}

void PhoneKeyboard::TapLink(const std::string& identifier) {
  auto view = std::dynamic_pointer_cast<UITextView>(phone_.ViewNamed(identifier));
  if (!view) {
    throw phone_.NoView("text view", identifier);
  }
  phone_.RequireTouchable(view.get());
  phone_.RequireReach(*view, identifier);
  const NSRange link = view->FirstLinkRange();
  if (link.Location == NSRange::NotFound) {
    throw std::invalid_argument("no link in '" + identifier + "'");
  }
  phone_.Journal().Add("tap", "link in " + identifier);
  view->TapCharacterAt(link.Location);
  phone_.RunUntilIdle();
}

} // namespace platform
