#pragma once

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIView.h"
#include "tests/support/MapScreenFixture.h"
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

  std::shared_ptr<platform::UINavigationController> Navigation() {
    auto top = phone->TopViewController();
    return top ? top->NavigationController() : nullptr;
  }

  LoopbackServer server;
};

} // namespace zelvor::test
