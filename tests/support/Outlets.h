#pragma once

#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace zelvor::test {

// The first view below root with the outlet's name, shown or hidden.
inline std::shared_ptr<platform::UIView> FindOutlet(const platform::UIView& root,
                                                    const std::string& name) {
  for (const auto& child : root.Subviews()) {
    if (child->AccessibilityIdentifier() == name) {
      return child;
    }
    if (auto view = FindOutlet(*child, name)) {
      return view;
    }
  }
  return nullptr;
}

// A view of a screen or a cell by its outlet's name, shown or hidden.
template <class View>
std::shared_ptr<View> Outlet(const platform::UIView& root, const std::string& name) {
  auto view = std::dynamic_pointer_cast<View>(FindOutlet(root, name));
  EXPECT_TRUE(view) << "no outlet " << name;
  return view;
}
template <class View>
std::shared_ptr<View> Outlet(platform::UIViewController& screen, const std::string& name) {
  return Outlet<View>(*screen.View(), name);
}

} // namespace zelvor::test
