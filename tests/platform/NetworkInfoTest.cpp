/*
 * Checks what an app learns about the phone's carrier and radio technology. The tests change both
 * on the simulated phone and then read them through info objects made earlier, which must show the
 * new values. Changes also go to a notifier set on each info, off the main thread, so what the
 * handler shares with the test is locked or atomic.
 */
#include "platform/base/MainQueue.h"
#include "platform/telephony/CTTelephonyNetworkInfo.h"
#include "tests/support/PhoneFixture.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace zelvor::test {
namespace {

using namespace platform;

class NetworkInfoTest : public PhoneFixture {};

TEST_F(NetworkInfoTest, ReportsTheDevicesProviderAndRadioLive) {
  auto info = CTTelephonyNetworkInfo::Create();
  ASSERT_NE(info->SubscriberCellularProvider(), nullptr);
  EXPECT_TRUE(info->SubscriberCellularProvider()->CarrierName().has_value());
  EXPECT_EQ(info->CurrentRadioAccessTechnology(), std::string(CTRadioAccessTechnologyLTE));

  // No technology and an empty name are different answers, and each comes back as it was set.
  phone->SetRadioAccessTechnology(std::nullopt);
  EXPECT_EQ(info->CurrentRadioAccessTechnology(), std::nullopt);
  phone->SetRadioAccessTechnology("");
  EXPECT_EQ(info->CurrentRadioAccessTechnology(), std::string());
  // Without a name there is still a provider; only RemoveCarrier makes the provider itself null.
  phone->SetCarrier(std::nullopt);
  ASSERT_NE(info->SubscriberCellularProvider(), nullptr);
  EXPECT_EQ(info->SubscriberCellularProvider()->CarrierName(), std::nullopt);
  phone->Telephony().RemoveCarrier();
  EXPECT_EQ(info->SubscriberCellularProvider(), nullptr);
  EXPECT_TRUE(phone->Journal().Contains("telephony", "radio none"));
  EXPECT_TRUE(phone->Journal().Contains("telephony", "carrier none"));
}

TEST_F(NetworkInfoTest, ChangesReachEveryLiveInfoInOrderOnATelephonyThread) {
  auto first = CTTelephonyNetworkInfo::Create();
  auto second = CTTelephonyNetworkInfo::Create();
  std::mutex mutex;
  std::vector<std::string> heard;
  std::atomic<bool> offMain{true};
  auto handler = [&](const std::shared_ptr<CTCarrier>& carrier) {
    // Once false it stays false, so a single call on the main thread is enough to fail the test.
    offMain = offMain && !MainQueue::IsMainThread();
    std::lock_guard lock(mutex);
    heard.push_back(carrier ? carrier->CarrierName().value_or("-") : "none");
  };
  first->SetSubscriberCellularProviderDidUpdateNotifier(handler);
  second->SetSubscriberCellularProviderDidUpdateNotifier(handler);
  phone->Telephony().SetCarrier("A");
  phone->Telephony().SetCarrier("B");
  phone->Telephony().RemoveCarrier();
  phone->RunUntilIdle();
  // Each change reaches both infos, in order, before the next change is heard.
  EXPECT_EQ(heard, (std::vector<std::string>{"A", "A", "B", "B", "none", "none"}));
  EXPECT_TRUE(offMain.load());

  second.reset();
  phone->SetRadioAccessTechnology(CTRadioAccessTechnologyEdge);
  // Six entries before and one more now: the released info hears nothing, and a radio change calls
  // this notifier too.
  EXPECT_EQ(heard.size(), 7u);
}

TEST_F(NetworkInfoTest, AnInfoWithoutNotifierIgnoresChanges) {
  auto info = CTTelephonyNetworkInfo::Create();
  phone->SetCarrier("C");
  EXPECT_EQ(info->SubscriberCellularProvider()->CarrierName(), std::string("C"));
}

} // namespace
} // namespace zelvor::test
