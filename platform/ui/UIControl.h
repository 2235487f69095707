#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <vector>

namespace platform {

enum UIControlEvents : unsigned {
  UIControlEventTouchDown = 1u << 0,
  UIControlEventTouchDownRepeat = 1u << 1,
  UIControlEventTouchDragInside = 1u << 2,
  UIControlEventTouchDragOutside = 1u << 3,
  UIControlEventTouchDragEnter = 1u << 4,
  UIControlEventTouchDragExit = 1u << 5,
  UIControlEventTouchUpInside = 1u << 6,
  UIControlEventTouchUpOutside = 1u << 7,
  UIControlEventTouchCancel = 1u << 8,
  UIControlEventValueChanged = 1u << 12,
  UIControlEventEditingDidBegin = 1u << 16,
  UIControlEventEditingChanged = 1u << 17,
  UIControlEventEditingDidEnd = 1u << 18,
  UIControlEventEditingDidEndOnExit = 1u << 19,
};

enum UIControlState : unsigned {
  UIControlStateNormal = 0,
  UIControlStateHighlighted = 1u << 0,
  UIControlStateDisabled = 1u << 1,
  UIControlStateSelected = 1u << 2,
};

// A view that sends actions for events: buttons, switches, segmented controls, text fields.
class UIControl : public UIView {
public:
  using Action = std::function<void(UIControl& sender)>;
  using UIView::UIView;

  // The action runs for each of the events; the id removes it.
  int AddTarget(Action action, unsigned events);
  void RemoveTarget(int id);
  // The events that have at least one action.
  unsigned AllControlEvents() const;
  // Runs, in the order they were added, the actions of any of the events.
  void SendActionsForControlEvents(unsigned events);

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsSelected() const { return selected_; }
  void SetSelected(bool selected);
  bool IsHighlighted() const { return highlighted_; }
  void SetHighlighted(bool highlighted);
  // Disabled, then highlighted, then selected; normal otherwise.
  unsigned State() const;

private:
  struct Target {
    int Id;
    UIControl::Action Action;
    unsigned Events;
  };
  std::vector<Target> targets_;
  int lastId_ = 0;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
};

} // namespace platform
