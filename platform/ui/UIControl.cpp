/*
 * Keeps a control's targets and its enabled, highlighted and selected flags, and passes events on
 * to the targets' actions. Events and states are bit masks, so one target can listen for several
 * events and several state flags can hold at once.
 */
#include "platform/ui/UIControl.h"

#include "platform/base/MainThread.h"

#include <algorithm>

namespace platform {

int UIControl::AddTarget(Action action, unsigned events) {
  RequireMainThread("UIControl");
  // The counter is raised before use, so the first id is 1 and removing a target does not free its
  // id for another.
  targets_.push_back({++lastId_, std::move(action), events});
  return lastId_;
}

void UIControl::RemoveTarget(int id) {
  RequireMainThread("UIControl");
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                [id](const Target& target) { return target.Id == id; }),
                 targets_.end());
}

unsigned UIControl::AllControlEvents() const {
  unsigned events = 0;
  for (const auto& target : targets_) {
    events |= target.Events;
  }
  return events;
}

void UIControl::SendActionsForControlEvents(unsigned events) {
  RequireMainThread("UIControl");
  // A copy: an action may add or remove targets, or drop the last reference to this control.
  const auto targets = targets_;
  // Keeps a control owned by a shared_ptr alive until the loop ends, as each action receives a
  // reference to it.
  auto self = weak_from_this().lock();
  for (const auto& target : targets) {
    // One shared bit is enough, and a target runs once per send however many of its events match.
    if ((target.Events & events) != 0 && target.Action) {
      target.Action(*this);
    }
  }
}

void UIControl::SetEnabled(bool enabled) {
  RequireMainThread("UIControl");
  enabled_ = enabled;
}

void UIControl::SetSelected(bool selected) {
  RequireMainThread("UIControl");
  selected_ = selected;
}

void UIControl::SetHighlighted(bool highlighted) {
  RequireMainThread("UIControl");
  highlighted_ = highlighted;
}

// A disabled and selected control gives 2 | 4 = 6, not one state chosen over the other.
unsigned UIControl::State() const {
  unsigned state = UIControlStateNormal;
  if (!enabled_) {
    state |= UIControlStateDisabled;
  }
  if (highlighted_) {
    state |= UIControlStateHighlighted;
  }
  if (selected_) {
    state |= UIControlStateSelected;
  }
  return state;
}

} // namespace platform
