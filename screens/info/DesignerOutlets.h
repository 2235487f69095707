#pragma once

#include "platform/ui/UIControl.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <type_traits>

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

// Disposes of designer outlets: views leave their superview, and every outlet is cleared.
template <class... Outlets> void ReleaseOutlets(std::shared_ptr<Outlets>&... outlets) {
  const auto release = [](auto& outlet) {
    using Outlet = typename std::remove_reference_t<decltype(outlet)>::element_type;
    if constexpr (std::is_base_of_v<platform::UIView, Outlet>) {
      if (outlet) {
        outlet->RemoveFromSuperview();
      }
    }
    outlet.reset();
  };
  (release(outlets), ...);
}

} // namespace zelvor
