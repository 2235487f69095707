#pragma once

#include "platform/ui/UIStoryboard.h"
#include "screens/mapscreen/MainViewController.h"
#include "tests/support/AppFixture.h"
#include "tests/support/InitialSceneScope.h"

#include <optional>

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
    firstScene_.emplace(InertRoot);
  }
  void TearDown() override {
    AppFixture::TearDown();
    firstScene_.reset();
  }

private:
  std::optional<InitialSceneScope> firstScene_;
};

} // namespace zelvor::test
