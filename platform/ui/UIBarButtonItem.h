#pragma once

#include "platform/base/NSObject.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class UIBarButtonSystemItem { Done, Cancel, FlexibleSpace };

// A button of a toolbar: a system item with its action. A flexible space only takes room.
class UIBarButtonItem : public NSObject {
public:
  using Action = std::function<void()>;

  UIBarButtonItem(UIBarButtonSystemItem systemItem, Action action = {});

  UIBarButtonSystemItem SystemItem() const { return systemItem_; }
  // The title the system gives the item; none for a space.
  std::optional<std::string> Title() const;
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // The user touched it: the action runs, when the item has one and is enabled.
  void Tap();

private:
  UIBarButtonSystemItem systemItem_;
  Action action_;
  bool enabled_ = true;
};

} // namespace platform
