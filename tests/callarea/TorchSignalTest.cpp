#include "screens/callarea/TorchSignal.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "screens/callarea/CallAreaTexts.h"
#include "tests/callarea/CallAreaFixture.h"

#include <functional>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
using T = CallAreaTexts;

class TorchSignalTest : public CallAreaFixture {
protected:
  void SetUp() override {
    CallAreaFixture::SetUp();
    LaunchApp();
    start_ = phone->GetClock()->Uptime().count();
  }

  // The torch's changes of light since the start: milliseconds and on or off. Switching off
  // passes through full level at the same instant, so only where the light settles counts.
  std::vector<std::pair<std::int64_t, bool>> Flashes() {
    std::vector<std::pair<std::int64_t, bool>> flashes;
    bool lit = false;
    for (const auto& entry : phone->Journal().Entries()) {
      if (entry.Category != "torch") {
        continue;
      }
      const std::int64_t at = (entry.UptimeMicros - start_) / 1000;
      const bool on = entry.Text != "off";
      if (!flashes.empty() && flashes.back().first == at) {
        flashes.pop_back();
      }
      flashes.emplace_back(at, on);
    }
    std::vector<std::pair<std::int64_t, bool>> changes;
    for (const auto& flash : flashes) {
      if (flash.second != lit) {
        changes.push_back(flash);
        lit = flash.second;
      }
    }
    return changes;
  }

  std::string FlashImage() {
    auto image = Outlet<platform::UIButton>(*Screen(), "imgFlash")
                     ->ImageForState(platform::UIControlStateNormal);
    return image ? image->Name() : "<none>";
  }

  std::int64_t start_ = 0;
};

TEST_F(TorchSignalTest, OneTapSignalsTwentyDoubleFlashesAndEndsDark) {
  EXPECT_EQ(FlashImage(), T::FlashOffImageName);
  phone->Tap("imgFlash");
  EXPECT_TRUE(phone->Torch().IsOn());
  EXPECT_EQ(FlashImage(), T::FlashOnImageName);
  AdvanceAndSettle(60s);
  const auto flashes = Flashes();
  ASSERT_EQ(flashes.size(), 80u);
  for (int cycle = 0; cycle < 20; ++cycle) {
    const std::int64_t at = cycle * 2200;
    const auto* step = &flashes[static_cast<std::size_t>(cycle) * 4];
    EXPECT_EQ(step[0], std::make_pair(at, true)) << cycle;
    EXPECT_EQ(step[1], std::make_pair(at + 50, false)) << cycle;
    EXPECT_EQ(step[2], std::make_pair(at + 150, true)) << cycle;
    EXPECT_EQ(step[3], std::make_pair(at + 200, false)) << cycle;
  }
  // The signal ends at step 3 of cycle 20, without waiting for the last pause.
  EXPECT_EQ(flashes.back().first, 19 * 2200 + 200);
  EXPECT_FALSE(phone->Torch().IsOn());
  EXPECT_EQ(FlashImage(), T::FlashOffImageName);
  EXPECT_FALSE(Screen()->TorchForTesting()->IsFlashing());
  EXPECT_EQ(Screen()->TorchForTesting()->TorchCycle(), 1);
  EXPECT_EQ(Screen()->TorchForTesting()->TorchStep(), 0);
}

TEST_F(TorchSignalTest, ATapWhileLitStopsAtOnceAndTheNextStartsAfresh) {
  phone->Tap("imgFlash");
  AdvanceAndSettle(2200ms + 160ms);
  EXPECT_TRUE(phone->Torch().IsOn());
  phone->Tap("imgFlash");
  EXPECT_FALSE(phone->Torch().IsOn());
  EXPECT_EQ(FlashImage(), T::FlashOffImageName);
  const std::size_t stopped = Flashes().size();
  AdvanceAndSettle(10s);
  EXPECT_EQ(Flashes().size(), stopped);

  phone->Tap("imgFlash");
  EXPECT_TRUE(phone->Torch().IsOn());
  EXPECT_EQ(Screen()->TorchForTesting()->TorchCycle(), 1);
  EXPECT_EQ(Screen()->TorchForTesting()->TorchStep(), 1);
}

TEST_F(TorchSignalTest, ATapDuringTheLongPauseEndsTheSignal) {
  phone->Tap("imgFlash");
  AdvanceAndSettle(1000ms);
  phone->Tap("imgFlash");
  const std::size_t stopped = Flashes().size();
  AdvanceAndSettle(30s);
  EXPECT_EQ(Flashes().size(), stopped);
  EXPECT_FALSE(phone->Torch().IsOn());
}

TEST_F(TorchSignalTest, TwoSignalsInARowEachRunTheirTwentyCycles) {
  phone->Tap("imgFlash");
  AdvanceAndSettle(45s);
  phone->Tap("imgFlash");
  AdvanceAndSettle(45s);
  EXPECT_EQ(Flashes().size(), 160u);
  EXPECT_FALSE(phone->Torch().IsOn());
  EXPECT_EQ(FlashImage(), T::FlashOffImageName);
}

TEST_F(TorchSignalTest, AStopFromAnotherThreadEndsTheSignalForGood) {
  auto signal = Screen()->TorchForTesting();
  phone->Tap("imgFlash");
  // The stop comes from a worker while the signal's steps run on the timer thread.
  std::thread stopper([&] { signal->ToggleFlash(); });
  AdvanceAndSettle(100ms);
  stopper.join();
  phone->RunUntilIdle();
  const std::size_t stopped = Flashes().size();
  AdvanceAndSettle(10s);
  EXPECT_EQ(Flashes().size(), stopped);
  EXPECT_FALSE(phone->Torch().IsOn());
  EXPECT_FALSE(signal->IsFlashing());
}

TEST_F(TorchSignalTest, TheAppsEndPutsALitTorchOut) {
  const std::function<void()> ends[] = {[&] { phone->Terminate(); }, [&] { phone->Restart(); }};
  for (const auto& end : ends) {
    if (!phone->IsAppRunning()) {
      LaunchApp();
    }
    phone->Tap("imgFlash");
    ASSERT_TRUE(phone->Torch().IsOn());
    end();
    phone->RunUntilIdle();
    EXPECT_FALSE(phone->Torch().IsOn());
    EXPECT_FALSE(phone->Torch().IsLocked());
    const std::size_t after = Flashes().size();
    AdvanceAndSettle(10s);
    EXPECT_EQ(Flashes().size(), after);
  }
}

TEST_F(TorchSignalTest, WithoutATorchTheStepsRunAndNothingLights) {
  phone->Settings().HasTorch = false;
  phone->Tap("imgFlash");
  AdvanceAndSettle(3s);
  EXPECT_TRUE(Flashes().empty());
  EXPECT_TRUE(Screen()->TorchForTesting()->IsFlashing());
}

} // namespace
} // namespace zelvor::test
