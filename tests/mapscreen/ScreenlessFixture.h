#pragma once

#include "foundation/AppDelegate.h"
#include "foundation/TextKeys.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIViewController.h"
#include "tests/support/AppFixture.h"
#include "tests/support/InitialSceneScope.h"

#include <memory>
#include <optional>

namespace zelvor::test {

// The app behind an empty first screen, for the map screen's parts driven without the screen.
// The parts get a hub of the test's own, not the running app's: what they read and write shows
// in Hub(), and nothing reaches them through the app's.
class ScreenlessFixture : public AppFixture {
protected:
  static constexpr const char* InertRoot = "ScreenlessRoot";

  void SetUp() override {
    AppFixture::SetUp();
    auto& storyboard = platform::UIStoryboard::Main();
    storyboard.RegisterScene(InertRoot,
                             [] { return std::make_shared<platform::UIViewController>(); });
    firstScene_.emplace(InertRoot);
    hub_ = std::make_unique<AppDelegate>();
    // As launching would give it.
    hub_->AppVersion = platform::NSBundle::MainBundle()->InfoValue(InfoKeys::AppVersionKey);
  }
  void TearDown() override {
    // Its location manager, address book and call centre go before the phone they live on.
    hub_.reset();
    AppFixture::TearDown();
    firstScene_.reset();
  }

  AppDelegate& Hub() { return *hub_; }

private:
  std::optional<InitialSceneScope> firstScene_;
  std::unique_ptr<AppDelegate> hub_;
};

} // namespace zelvor::test
