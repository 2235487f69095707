#pragma once

#include "platform/ui/UIControl.h"
#include "platform/ui/UIView.h"
#include "screens/MakeOutlet.h"

#include <memory>

namespace zelvor {

// Runs the owner's action for the control's events. The owner holds its views, so the action
// holds the owner weakly and does nothing once it is gone.
template <class Owner, class Control>
void ConnectAction(const std::shared_ptr<Control>& control, unsigned events,
                   std::weak_ptr<Owner> owner, void (Owner::*action)()) {
  control->AddTarget(
      [owner = std::move(owner), action](platform::UIControl&) {
        if (auto self = owner.lock()) {
          ((*self).*action)();
        }
      },
      events);
}

} // namespace zelvor
