#pragma once

#include <memory>

namespace zelvor {

// A screen that draws its own top: the map fills the screen up to the status bar, and the
// registration and legal screens have their own back buttons.
template <class Screen> std::shared_ptr<Screen> WithoutNavigationBar() {
  auto screen = std::make_shared<Screen>();
  screen->SetHidesNavigationBar(true);
  return screen;
}

} // namespace zelvor
