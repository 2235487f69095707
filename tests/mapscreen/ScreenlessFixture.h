#pragma once

#include "platform/ui/UIStoryboard.h"
#include "screens/mapscreen/MainViewController.h"
#include "tests/support/AppFixture.h"

namespace zelvor::test {

// The app behind an empty first screen, for the map screen's parts driven without the screen.
class ScreenlessFixture : public AppFixture {
protected:
  static constexpr const char* InertRoot = "ScreenlessRoot";

  void SetUp() override {
    AppFixture::SetUp();
    auto& storyboard = platform::UIStoryboard::Main();
    storyboard.RegisterScene(InertRoot,
                             [] { return std::make_shared<platform::UIViewController>(); });
    storyboard.SetInitialScene(InertRoot);
  }
  void TearDown() override {
    AppFixture::TearDown();
    platform::UIStoryboard::Main().SetInitialScene(MainViewController::ClassName);
  }
};

} // namespace zelvor::test
