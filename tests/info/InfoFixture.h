#pragma once

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIView.h"
#include "tests/mapscreen/MapScreenFixture.h"
#include "tests/support/LoopbackServer.h"

#include <fstream>
#include <memory>
#include <string>

namespace zelvor::test {

// The app launched on the map screen, with its web services pointed at a loopback server.
class InfoFixture : public MapScreenFixture {
protected:
  void SetUp() override {
    MapScreenFixture::SetUp();
    const nlohmann::json config = {{"SignUpAddress", server.Url("/subscribe?contact=")},
                                   {"PinRequestAddress", server.Url("/pin?number=")}};
    std::ofstream(phone->DataFolder() / "config.json") << config.dump();
  }

  // The screen on top, as the type it is expected to be.
  template <class Screen> std::shared_ptr<Screen> Top() {
    auto screen = std::dynamic_pointer_cast<Screen>(phone->TopViewController());
    EXPECT_TRUE(screen) << "another screen is on top";
    return screen;
  }

  // A view of a screen or a cell by its outlet's name, shown or hidden.
  template <class View>
  static std::shared_ptr<View> Outlet(const platform::UIView& root, const std::string& name) {
    auto view = std::dynamic_pointer_cast<View>(FindOutlet(root, name));
    EXPECT_TRUE(view) << "no outlet " << name;
    return view;
  }
  template <class View>
  static std::shared_ptr<View> Outlet(platform::UIViewController& screen, const std::string& name) {
    return Outlet<View>(*screen.View(), name);
  }

  std::shared_ptr<platform::UINavigationController> Navigation() {
    auto top = phone->TopViewController();
    return top ? top->NavigationController() : nullptr;
  }

  LoopbackServer server;

private:
  static std::shared_ptr<platform::UIView> FindOutlet(const platform::UIView& root,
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
};

} // namespace zelvor::test
