/*
 * Gives a toolbar's system item its title and runs its action when tapped.
 */
#include "platform/ui/UIBarButtonItem.h"

#include "platform/base/MainThread.h"

namespace platform {

UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem systemItem, Action action)
    : systemItem_(systemItem), action_(std::move(action)) {}

std::optional<std::string> UIBarButtonItem::Title() const {
  switch (systemItem_) {
  case UIBarButtonSystemItem::Done:
    return "Done";
  case UIBarButtonSystemItem::Cancel:
    return "Cancel";
  case UIBarButtonSystemItem::FlexibleSpace:
    break;
  }
  return std::nullopt;
}

void UIBarButtonItem::Tap() {
  RequireMainThread("UIBarButtonItem");
  // The constructor's action defaults to an empty std::function, and calling an empty one throws
  // std::bad_function_call, so it is tested before the call.
  if (enabled_ && action_ && systemItem_ != UIBarButtonSystemItem::FlexibleSpace) {
    // A copy: the action may replace the toolbar that holds this item.
    const auto action = action_;
    action();
  }
}

} // namespace platform
