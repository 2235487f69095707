/*
 * Tests that the torch is switched inside a single lock of its device, and that nothing happens
 * when the camera, the torch or the lock is not to be had. The simulated device lists the calls it
 * gets, in order, while the journal shows only switches that took place.
 */
#include "foundation/TorchHelper.h"
#include "platform/base/Timer.h"
#include "platform/sim/TorchDevice.h"
#include "tests/support/PhoneFixture.h"

#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

class TorchHelperTest : public PhoneFixture {};

TEST_F(TorchHelperTest, OnAndOffEachInOneConfigurationLock) {
  TorchHelper::SetTorch(true);
  EXPECT_TRUE(phone->Torch().IsOn());
  EXPECT_EQ(phone->Torch().Level(), 1.0f);
  EXPECT_EQ(phone->Torch().Calls(), (Calls{"lock", "level 1", "mode on", "unlock"}));

  phone->Torch().ClearCalls();
  TorchHelper::SetTorch(false);
  EXPECT_FALSE(phone->Torch().IsOn());
  EXPECT_FALSE(phone->Torch().IsLocked());
  // The level is set to 1 when switching off too, before the mode changes.
  EXPECT_EQ(phone->Torch().Calls(), (Calls{"lock", "level 1", "mode off", "unlock"}));
  EXPECT_EQ(phone->Journal().Texts("torch"), (Calls{"on at level 100%", "off"}));
}

TEST_F(TorchHelperTest, ReturnsSilentlyWithoutCameraTorchOrLock) {
  phone->Settings().HasCamera = false;
  EXPECT_NO_THROW(TorchHelper::SetTorch(true));
  phone->Settings().HasCamera = true;
  phone->Settings().HasTorch = false;
  EXPECT_NO_THROW(TorchHelper::SetTorch(true));
  // Without a camera or a torch, the helper returns before it even asks for the lock.
  EXPECT_TRUE(phone->Torch().Calls().empty());

  phone->Settings().HasTorch = true;
  phone->Settings().TorchLockRefused = true;
  EXPECT_NO_THROW(TorchHelper::SetTorch(true));
  // Refused: nothing is switched and nothing is unlocked.
  EXPECT_EQ(phone->Torch().Calls(), Calls{"lock refused"});
  EXPECT_FALSE(phone->Torch().IsOn());
  EXPECT_TRUE(phone->Journal().Texts("torch").empty());
}

TEST_F(TorchHelperTest, SwitchesFromTheTimerThread) {
  platform::Timer signal(500);
  bool on = false;
  signal.SetElapsed([&] {
    on = !on;
    TorchHelper::SetTorch(on);
  });
  signal.Start();
  Advance(2s);
  signal.Stop();
  // The timer fires every 500 ms, so two seconds give four switches, at 500, 1000, 1500 and 2000
  // ms.
  EXPECT_EQ(phone->Journal().Texts("torch"),
            (Calls{"on at level 100%", "off", "on at level 100%", "off"}));
  EXPECT_FALSE(phone->Torch().IsLocked());
}

} // namespace
} // namespace zelvor::test
