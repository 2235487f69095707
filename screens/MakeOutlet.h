#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <type_traits>

namespace zelvor {

// A view of a screen's designer half: made with its frame, named after its outlet (the name by
// which the phone finds it) and added to its parent.
template <class View>
std::shared_ptr<View> MakeOutlet(const char* identifier, platform::CGRect frame,
                                 const std::shared_ptr<platform::UIView>& parent) {
  auto view = std::make_shared<View>(frame);
  view->SetAccessibilityIdentifier(identifier);
  parent->AddSubview(view);
  return view;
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
