#pragma once

#include "foundation/DefaultsKeys.h"
#include "foundation/NotificationNames.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UITableView.h"
#include "screens/callarea/CallAreaScenes.h"
#include "screens/callarea/ZelvorTableViewSource.h"
#include "screens/callarea/ZelvorViewController.h"
#include "tests/callarea/BusAndAlerts.h"
#include "tests/support/AppFixture.h"
#include "tests/support/InitialSceneScope.h"
#include "tests/support/Outlets.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvor::test {

// The app with the call-area screen as its first screen, at the head of its navigation stack.
class CallAreaFixture : public AppFixture {
protected:
  void SetUp() override {
    AppFixture::SetUp();
    auto& storyboard = platform::UIStoryboard::Main();
    // The scene that was first before the test is first again after it.
    firstScene_.emplace(storyboard.InitialScene());
    storyboard.Clear();
    CallAreaScenes::Register();
    storyboard.SetInitialScene(ZelvorViewController::ClassName);
  }

  void TearDown() override {
    posts_.Clear();
    AppFixture::TearDown();
    firstScene_.reset();
  }

  static platform::NSUserDefaults& Defaults() {
    return *platform::NSUserDefaults::StandardUserDefaults();
  }

  // Launches with location allowed (unless told otherwise) and waits for the app to settle.
  AppDelegate& LaunchApp(bool allowLocation = true) {
    phone->Location().Answer(allowLocation);
    auto& hub = Launch();
    phone->RunUntilIdle();
    return hub;
  }

  std::shared_ptr<ZelvorViewController> Screen() {
    auto navigation = std::dynamic_pointer_cast<platform::UINavigationController>(
        phone->Process().RootViewController());
    return navigation ? std::dynamic_pointer_cast<ZelvorViewController>(
                            navigation->ViewControllers().front())
                      : nullptr;
  }

  platform::UITableView& Table() {
    return *Outlet<platform::UITableView>(*Screen(), "myTableView");
  }

  DisplayState State() { return Screen()->TableSourceForTesting().State(); }

  int Rows() { return Table().NumberOfRowsInSection(0); }

  template <class Cell> std::shared_ptr<Cell> CellAt(int row) {
    return std::dynamic_pointer_cast<Cell>(
        Table().CellForRowAtIndexPath(platform::NSIndexPath::ForRow(row, 0)));
  }

  // The reuse identifiers of the rows on screen, top to bottom.
  std::vector<std::string> RowKinds() {
    std::vector<std::string> kinds;
    for (int row = 0; row < Rows(); ++row) {
      auto cell = Table().CellForRowAtIndexPath(platform::NSIndexPath::ForRow(row, 0));
      kinds.push_back(cell ? cell->ReuseIdentifier() : "<none>");
    }
    return kinds;
  }

  static std::string Text(const char* key) { return platform::LocalizedString(key); }

  // What a tap on the store button tells the screen.
  static void StorePosition() {
    platform::NSNotificationCenter::DefaultCenter()->PostNotification(
        NotificationNames::CellButtonTappedNotification, nullptr);
  }

  // Counts the posts of a notification from now on, on any thread.
  // With a sender, only the posts it sent.
  std::shared_ptr<std::atomic<int>> Count(const char* name, const void* sender = nullptr) {
    return posts_.Count(name, sender);
  }

  std::vector<std::string> AlertTitles() { return test::AlertTitles(*phone); }

  // A fix and the main thread's work after it.
  void Fix(double latitude, double longitude, double accuracy) {
    phone->DeliverFix(latitude, longitude, accuracy);
    phone->RunUntilIdle();
  }

  void AdvanceAndSettle(std::chrono::microseconds delta) {
    phone->Advance(delta);
    phone->RunUntilIdle();
  }

private:
  PostCounter posts_;
  std::optional<InitialSceneScope> firstScene_;
};

} // namespace zelvor::test
