#pragma once

#include "foundation/AppDelegate.h"
#include "foundation/Application.h"
#include "foundation/TextKeys.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSObject.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIApplicationDelegate.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/InitialSceneScope.h"
#include "tests/support/PhoneFixture.h"

#include <memory>
#include <optional>

namespace zelvor::test {

// A part of a screen driven without its screen: it needs a phone and a hub, not the app. The
// phone runs a bare application, the app's core environment under a delegate that does nothing
// in front of an empty screen, so there is no app hub for a part to reach past the one it is
// handed (the test's, PartHub()).
class PartFixture : public PhoneFixture {
protected:
  void SetUp() override {
    PhoneFixture::SetUp();
    UseBareApp();
    auto& storyboard = platform::UIStoryboard::Main();
    storyboard.RegisterScene(EmptyRoot,
                             [] { return std::make_shared<platform::UIViewController>(); });
    firstScene_.emplace(EmptyRoot);
    hub_ = std::make_unique<AppDelegate>();
    // As launching would give it.
    hub_->AppVersion = platform::NSBundle::MainBundle()->InfoValue(InfoKeys::AppVersionKey);
  }
  void TearDown() override {
    // Its location manager, address book and call centre go before the phone they live on.
    hub_.reset();
    PhoneFixture::TearDown();
    firstScene_.reset();
  }

  // For a phone the test makes again.
  void UseBareApp() { phone->SetAppEntry(&BareMain); }
  // Starts the bare application and makes it active.
  void Launch() { phone->Launch(); }

  AppDelegate& PartHub() { return *hub_; }

private:
  static constexpr const char* BareDelegateName = "PartFixtureDelegate";
  static constexpr const char* EmptyRoot = "PartFixtureRoot";

  class BareDelegate : public platform::UIApplicationDelegate {
  public:
    std::shared_ptr<platform::UIWindow> Window() const override { return window_; }
    void SetWindow(std::shared_ptr<platform::UIWindow> window) override { window_ = window; }

  private:
    std::shared_ptr<platform::UIWindow> window_;
  };

  static int BareMain(int argc, char** argv) {
    Application::InstallEnvironment();
    platform::ClassRegistry::Register<BareDelegate>(BareDelegateName);
    return platform::UIApplicationMain(argc, argv, nullptr, BareDelegateName);
  }

  std::optional<InitialSceneScope> firstScene_;
  std::unique_ptr<AppDelegate> hub_;
};

} // namespace zelvor::test
