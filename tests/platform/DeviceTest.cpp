/*
 * Checks the simulated torch and network reachability against the phone's settings. The torch may
 * be changed only between a lock and its unlock, and the phone records both the calls made and the
 * resulting changes of light. Reachability flags are scripted per target, and a target hears of a
 * change only while it is scheduled on the run loop.
 */
#include "platform/base/MainQueue.h"
#include "platform/device/AVCaptureDevice.h"
#include "platform/device/SCNetworkReachability.h"
#include "platform/sim/TorchDevice.h"
#include "tests/support/PhoneFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using namespace platform;

class DeviceTest : public PhoneFixture {};

TEST_F(DeviceTest, TorchNeedsTheLockAndJournalsEachChangeOfLight) {
  auto device = AVCaptureDevice::DefaultDeviceWithMediaType(AVMediaTypeVideo);
  ASSERT_TRUE(device);
  ASSERT_TRUE(device->HasTorch());
  // Changing the torch without the lock is a programming error and throws, while a level out of
  // range, below, only returns false with a message.
  EXPECT_THROW(device->SetTorchMode(AVCaptureTorchMode::On), std::logic_error);

  ASSERT_TRUE(device->LockForConfiguration());
  std::string error;
  EXPECT_FALSE(device->SetTorchModeOnWithLevel(1.5f, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(device->SetTorchModeOnWithLevel(1.0f));
  // The light is already on at full level, so this call changes nothing. It appears among the
  // torch's calls but adds no line to the journal.
  device->SetTorchMode(AVCaptureTorchMode::On);
  EXPECT_EQ(device->TorchMode(), AVCaptureTorchMode::On);
  device->SetTorchMode(AVCaptureTorchMode::Off);
  device->UnlockForConfiguration();

  EXPECT_FALSE(phone->Torch().IsOn());
  EXPECT_FALSE(phone->Torch().IsLocked());
  // The attempt without the lock and the refused level 1.5 left no trace here: only calls that
  // were accepted are listed.
  EXPECT_EQ(phone->Torch().Calls(),
            (std::vector<std::string>{"lock", "level 1", "mode on", "mode off", "unlock"}));
  EXPECT_EQ(phone->Journal().Texts("torch"), (std::vector<std::string>{"on at level 100%", "off"}));
}

TEST_F(DeviceTest, MissingCameraTorchOrRefusedLock) {
  phone->Settings().HasCamera = false;
  EXPECT_EQ(AVCaptureDevice::DefaultDeviceWithMediaType(AVMediaTypeVideo), nullptr);
  phone->Settings().HasCamera = true;
  // The camera is back, so it is the media type, which is not video, that finds no device.
  EXPECT_EQ(AVCaptureDevice::DefaultDeviceWithMediaType("soun"), nullptr);

  auto device = AVCaptureDevice::DefaultDeviceWithMediaType(AVMediaTypeVideo);
  phone->Settings().TorchLockRefused = true;
  std::string error;
  EXPECT_FALSE(device->LockForConfiguration(&error));
  EXPECT_FALSE(error.empty());
  // The refused lock gave no right to configure, so this fails just as if no lock had been tried.
  EXPECT_THROW(device->SetTorchModeOnWithLevel(1.0f), std::logic_error);

  phone->Settings().TorchLockRefused = false;
  // The device obtained earlier sees the new setting too. Without a torch even a held lock does
  // not help, and switching on throws.
  phone->Settings().HasTorch = false;
  EXPECT_FALSE(device->IsTorchModeSupported(AVCaptureTorchMode::On));
  ASSERT_TRUE(device->LockForConfiguration());
  EXPECT_THROW(device->SetTorchMode(AVCaptureTorchMode::On), std::logic_error);
  device->UnlockForConfiguration();
  EXPECT_TRUE(phone->Journal().Texts("torch").empty());
}

TEST_F(DeviceTest, ReachabilityReadsScriptedFlagsAndFailures) {
  auto route = SCNetworkReachability::CreateWithAddress({0, 0, 0, 0});
  auto host = SCNetworkReachability::CreateWithName("example.net");
  EXPECT_EQ(route->Target(), "0.0.0.0");
  // An empty name makes no target at all, so callers get null and not a target that fails later.
  EXPECT_EQ(SCNetworkReachability::CreateWithName(""), nullptr);

  // A value that no one scripted, so the check below shows that the default flags were really
  // written over it.
  std::uint32_t flags = 99;
  ASSERT_TRUE(host->GetFlags(flags));
  EXPECT_EQ(flags, phone->Settings().DefaultReachabilityFlags);

  // A target made from an address is scripted under its dotted text, the same string that Target()
  // returns.
  phone->Settings().ReachabilityFlags["0.0.0.0"] =
      kSCNetworkReachabilityFlagsReachable | kSCNetworkReachabilityFlagsIsWWAN;
  ASSERT_TRUE(route->GetFlags(flags));
  EXPECT_EQ(flags, kSCNetworkReachabilityFlagsReachable | kSCNetworkReachabilityFlagsIsWWAN);

  phone->Settings().ReachabilityReadFailures.insert("example.net");
  // Preset so that a failed read can be seen to leave the caller's value alone.
  flags = 7;
  EXPECT_FALSE(host->GetFlags(flags));
  EXPECT_EQ(flags, 7u);
}

TEST_F(DeviceTest, ScheduledTargetsHearChangesOfTheirOwnTargetOnTheMainThread) {
  auto route = SCNetworkReachability::CreateWithAddress({0, 0, 0, 0});
  auto other = SCNetworkReachability::CreateWithName("example.net");
  std::vector<std::string> heard;
  bool onMain = false;
  for (const auto& target : {route, other}) {
    // The callback outlives this loop, so it takes the name from the target it is handed and
    // refers only to locals of the test.
    target->SetCallback([&](SCNetworkReachability& changed, std::uint32_t flags) {
      onMain = MainQueue::IsMainThread();
      heard.push_back(changed.Target() + " " + std::to_string(flags));
    });
  }
  // Only this target is scheduled; the other has a callback as well but must stay silent.
  route->ScheduleWithRunLoop();
  phone->SetReachabilityFlags("0.0.0.0", 0);
  phone->RunUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{"0.0.0.0 0"});
  EXPECT_TRUE(onMain);

  route->UnscheduleFromRunLoop();
  // The flags do change from 0 to 2, so the silence that follows is due to the unscheduling and
  // not to an unchanged value.
  phone->SetReachabilityFlags("0.0.0.0", 2);
  phone->RunUntilIdle();
  EXPECT_EQ(heard.size(), 1u);
}

} // namespace
} // namespace zelvor::test
