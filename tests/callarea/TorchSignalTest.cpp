/*
 * Checks the torch signal alone with a listener, then behind the screen's flash button. The
 * simulated phone writes torch changes to its journal with the uptime, and Flashes turns those
 * entries into a list of times and light changes that the tests compare or count. One cycle lasts
 * 2200 ms and holds two flashes; a full signal is twenty cycles. Tests of a stop note the length
 * of the list, let time pass and expect no growth, which shows that no later step lit the torch
 * again.
 */
#include "screens/callarea/TorchSignal.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "screens/callarea/CallAreaTexts.h"
#include "tests/callarea/CallAreaFixture.h"
#include "tests/support/PartFixture.h"

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
using T = CallAreaTexts;
using Flash = std::pair<std::int64_t, bool>;

// The torch's changes of light since start (uptime in microseconds): milliseconds and on or
// off. Switching off passes through full level at the same instant, so only where the light
// settles counts.
std::vector<Flash> Flashes(platform::Phone& phone, std::int64_t start) {
  std::vector<Flash> flashes;
  bool lit = false;
  for (const auto& entry : phone.Journal().Entries()) {
    if (entry.Category != "torch") {
      continue;
    }
    const std::int64_t at = (entry.UptimeMicros - start) / 1000;
    const bool on = entry.Text != "off";
    // An earlier entry of the same millisecond is replaced: on at 0, full at 50 and off at 50
    // leave (0, true) and (50, false).
    if (!flashes.empty() && flashes.back().first == at) {
      flashes.pop_back();
    }
    flashes.emplace_back(at, on);
  }
  std::vector<Flash> changes;
  for (const auto& flash : flashes) {
    // The light starts as off, so a leading off is dropped, as are repeats: a new brightness of a
    // light already on is no change.
    if (flash.second != lit) {
      changes.push_back(flash);
      lit = flash.second;
    }
  }
  return changes;
}

// The signal without a screen: its listener writes down what it was told.
class TorchSignalTest : public PartFixture {
protected:
  class Listener : public TorchSignal::Listener {
  public:
    void OnSignalChanged(bool on) override { told.push_back(on); }
    std::vector<bool> told;
  };

  void SetUp() override {
    PartFixture::SetUp();
    Launch();
    start_ = phone->GetClock()->Uptime().count();
    listener = std::make_shared<Listener>();
    signal = std::make_shared<TorchSignal>(listener);
  }
  void TearDown() override {
    // The signal puts the torch out when it goes, so it goes while the fixture's phone is still
    // there.
    signal.reset();
    PartFixture::TearDown();
  }

  std::vector<Flash> Flashes() { return test::Flashes(*phone, start_); }
  void AdvanceAndSettle(std::chrono::microseconds delta) {
    phone->Advance(delta);
    phone->RunUntilIdle();
  }

  std::shared_ptr<Listener> listener;
  std::shared_ptr<TorchSignal> signal;
  std::int64_t start_ = 0;
};

TEST_F(TorchSignalTest, OneToggleSignalsTwentyDoubleFlashesAndEndsDark) {
  signal->ToggleFlash();
  EXPECT_TRUE(phone->Torch().IsOn());
  EXPECT_EQ(listener->told, std::vector<bool>{true});
  AdvanceAndSettle(60s);
  const auto flashes = Flashes();
  ASSERT_EQ(flashes.size(), 80u);
  for (int cycle = 0; cycle < 20; ++cycle) {
    // Lit for 50 ms, dark for 100, lit for 50, dark for 2000: cycle 1 changes at 2200, 2250, 2350
    // and 2400.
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
  EXPECT_EQ(listener->told, (std::vector<bool>{true, false}));
  EXPECT_FALSE(signal->IsFlashing());
  EXPECT_EQ(signal->TorchCycle(), 1);
  EXPECT_EQ(signal->TorchStep(), 0);
}

TEST_F(TorchSignalTest, AToggleWhileLitStopsAtOnceAndTheNextStartsAfresh) {
  signal->ToggleFlash();
  // 160 ms into the second cycle lies between 150 and 200, within its second flash.
  AdvanceAndSettle(2200ms + 160ms);
  EXPECT_TRUE(phone->Torch().IsOn());
  signal->ToggleFlash();
  EXPECT_FALSE(phone->Torch().IsOn());
  EXPECT_EQ(listener->told, (std::vector<bool>{true, false}));
  const std::size_t stopped = Flashes().size();
  AdvanceAndSettle(10s);
  EXPECT_EQ(Flashes().size(), stopped);

  signal->ToggleFlash();
  EXPECT_TRUE(phone->Torch().IsOn());
  // The first step runs within ToggleFlash, so the step already stands at 1; the cycle is back at
  // 1 although the stop came in the second.
  EXPECT_EQ(signal->TorchCycle(), 1);
  EXPECT_EQ(signal->TorchStep(), 1);
}

TEST_F(TorchSignalTest, AToggleDuringTheLongPauseEndsTheSignal) {
  signal->ToggleFlash();
  // 1000 ms lies in the dark stretch from 200 to 2200. The torch is off but the signal runs, so
  // the toggle has to stop it, not light it anew.
  AdvanceAndSettle(1000ms);
  signal->ToggleFlash();
  const std::size_t stopped = Flashes().size();
  AdvanceAndSettle(30s);
  EXPECT_EQ(Flashes().size(), stopped);
  EXPECT_FALSE(phone->Torch().IsOn());
}

TEST_F(TorchSignalTest, TwoSignalsInARowEachRunTheirTwentyCycles) {
  signal->ToggleFlash();
  // A signal takes 42 s, so after 45 s the second toggle starts a new one instead of stopping the
  // first.
  AdvanceAndSettle(45s);
  signal->ToggleFlash();
  AdvanceAndSettle(45s);
  EXPECT_EQ(Flashes().size(), 160u);
  EXPECT_FALSE(phone->Torch().IsOn());
  EXPECT_EQ(listener->told, (std::vector<bool>{true, false, true, false}));
}

TEST_F(TorchSignalTest, AStopFromAnotherThreadEndsTheSignalForGood) {
  signal->ToggleFlash();
  // The stop comes from a worker while the signal's steps run on the timer thread.
  std::thread stopper([&] { signal->ToggleFlash(); });
  AdvanceAndSettle(100ms);
  stopper.join();
  phone->RunUntilIdle();
  // How many flashes come before the stop depends on the threads' timing, so no number is
  // expected, just that it stays the same.
  const std::size_t stopped = Flashes().size();
  AdvanceAndSettle(10s);
  EXPECT_EQ(Flashes().size(), stopped);
  EXPECT_FALSE(phone->Torch().IsOn());
  EXPECT_FALSE(signal->IsFlashing());
  EXPECT_EQ(listener->told, (std::vector<bool>{true, false}));
}

TEST_F(TorchSignalTest, WithoutATorchTheStepsRunAndNothingLights) {
  phone->Settings().HasTorch = false;
  signal->ToggleFlash();
  AdvanceAndSettle(3s);
  EXPECT_TRUE(Flashes().empty());
  // 3 s is within the second cycle, so the signal must still be running.
  EXPECT_TRUE(signal->IsFlashing());
}

TEST_F(TorchSignalTest, AGoneListenerIsToldNothingAndTheSignalRunsOn) {
  signal->ToggleFlash();
  listener.reset();
  AdvanceAndSettle(60s);
  EXPECT_EQ(Flashes().size(), 80u);
  EXPECT_FALSE(signal->IsFlashing());
}

TEST_F(TorchSignalTest, ASignalThatGoesWhileLitPutsTheTorchOut) {
  signal->ToggleFlash();
  ASSERT_TRUE(phone->Torch().IsOn());
  signal.reset();
  EXPECT_FALSE(phone->Torch().IsOn());
  EXPECT_FALSE(phone->Torch().IsLocked());
  // Counted after the signal has gone: a step still waiting on the timer must not light the torch
  // again.
  const std::size_t after = Flashes().size();
  AdvanceAndSettle(10s);
  EXPECT_EQ(Flashes().size(), after);
}

// The flash button of the screen: it toggles the signal and shows whether it runs.
class TorchButtonTest : public CallAreaFixture {
protected:
  void SetUp() override {
    CallAreaFixture::SetUp();
    LaunchApp();
    start_ = phone->GetClock()->Uptime().count();
  }

  std::string FlashImage() {
    auto image = Outlet<platform::UIButton>(*Screen(), "imgFlash")
                     ->ImageForState(platform::UIControlStateNormal);
    return image ? image->Name() : "<none>";
  }

  std::int64_t start_ = 0;
};

TEST_F(TorchButtonTest, TheButtonStartsAndStopsTheSignalAndShowsWhetherItRuns) {
  EXPECT_EQ(FlashImage(), T::FlashOffImageName);
  phone->Tap("imgFlash");
  EXPECT_TRUE(phone->Torch().IsOn());
  EXPECT_EQ(FlashImage(), T::FlashOnImageName);
  phone->Tap("imgFlash");
  EXPECT_FALSE(phone->Torch().IsOn());
  EXPECT_EQ(FlashImage(), T::FlashOffImageName);
  // A signal that runs out shows so too.
  phone->Tap("imgFlash");
  // The second tap stopped the signal, so the third started a new one, and 60 s outlast its 42.
  AdvanceAndSettle(60s);
  EXPECT_FALSE(Screen()->TorchForTesting()->IsFlashing());
  EXPECT_EQ(FlashImage(), T::FlashOffImageName);
}

TEST_F(TorchButtonTest, TheAppsEndPutsALitTorchOut) {
  // Terminate leaves no app running, so the second pass launches it again before its tap. The
  // phone outlives both ends and can still be asked about its torch.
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
    const std::size_t after = Flashes(*phone, start_).size();
    AdvanceAndSettle(10s);
    EXPECT_EQ(Flashes(*phone, start_).size(), after);
  }
}

} // namespace
} // namespace zelvor::test
