/*
 * Checks how reachability flags become an answer to whether there is a connection and of which
 * kind, for the default route, the link-local route and a named host. Each test puts flags for a
 * target into the simulated phone and then asks the probe, which reads them again on every query.
 * NetworkProbe and ReceptionProbe are run through the same tables where they must agree. The last
 * test covers the change handlers, which run on the main thread once the phone's queues are
 * drained.
 */
#include "foundation/NetworkProbe.h"
#include "foundation/NetworkState.h"
#include "foundation/ReceptionProbe.h"
#include "platform/base/MainQueue.h"
#include "platform/device/SCNetworkReachability.h"
#include "tests/support/PhoneFixture.h"

namespace zelvor::test {
namespace {

constexpr std::uint32_t Reachable = platform::kSCNetworkReachabilityFlagsReachable;
constexpr std::uint32_t ConnectionRequired =
    platform::kSCNetworkReachabilityFlagsConnectionRequired;
constexpr std::uint32_t IsDirect = platform::kSCNetworkReachabilityFlagsIsDirect;
constexpr std::uint32_t IsWWAN = platform::kSCNetworkReachabilityFlagsIsWWAN;
constexpr const char* DefaultRoute = "0.0.0.0";
constexpr const char* LinkLocal = "169.254.0.0";

class NetworkProbeTest : public PhoneFixture {
protected:
  // Writes straight into the settings for the next query. The change test goes through the phone's
  // own SetReachabilityFlags instead, because there the handlers have to hear of it.
  void SetFlags(const std::string& target, std::uint32_t flags) {
    phone->Settings().ReachabilityFlags[target] = flags;
  }
};

TEST(NetworkProbeFlagsTest, WhichFlagsAllowAConnection) {
  struct Case {
    std::uint32_t flags;
    bool allowed;
  };
  // Reachable is a must. ConnectionRequired then forbids the connection unless IsWWAN is set too:
  // with all three flags it is allowed, without IsWWAN it is not, and IsWWAN without Reachable is
  // not enough.
  const Case cases[] = {
      {0, false},
      {Reachable, true},
      {Reachable | ConnectionRequired, false},
      {Reachable | ConnectionRequired | IsWWAN, true},
      {ConnectionRequired | IsWWAN, false},
      {IsWWAN, false},
      {Reachable | IsDirect, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NetworkProbe::FlagsAllowConnection(c.flags), c.allowed) << c.flags;
    EXPECT_EQ(ReceptionProbe::FlagsAllowConnection(c.flags), c.allowed) << c.flags;
  }
}

TEST_F(NetworkProbeTest, InternetStateFromTheDefaultRoute) {
  struct Case {
    std::uint32_t flags;
    int state;
  };
  // On this route a reachable target that is direct counts as Offline. Reachable with
  // ConnectionRequired still reports WiFi, although the flag rule above refuses such a connection,
  // so the state alone does not say that data can flow.
  const Case cases[] = {
      {Reachable | IsDirect, NetworkState::Offline},
      {Reachable | IsWWAN, NetworkState::Cellular},
      {Reachable, NetworkState::WiFi},
      {0, NetworkState::Offline},
      // Not reachable, so the check fails; the flags still say carrier network.
      {ConnectionRequired | IsWWAN, NetworkState::Cellular},
      {Reachable | ConnectionRequired, NetworkState::WiFi},
      // Neither reachable nor through the carrier network: no connection at all.
      {ConnectionRequired, NetworkState::Offline},
      {IsDirect, NetworkState::Offline},
      {ConnectionRequired | IsDirect, NetworkState::Offline},
  };
  for (const auto& c : cases) {
    SetFlags(DefaultRoute, c.flags);
    EXPECT_EQ(NetworkProbe::GetInternetState(), c.state) << c.flags;
    EXPECT_EQ(ReceptionProbe::GetInternetState(), c.state) << c.flags;
  }
  // The failure stays registered for the rest of the test, so it has to come after the table.
  phone->Settings().ReachabilityReadFailures.insert(DefaultRoute);
  EXPECT_EQ(NetworkProbe::GetInternetState(), NetworkState::Offline);
  std::uint32_t flags = 0;
  EXPECT_FALSE(NetworkProbe::CheckDefaultRoute(flags));
}

TEST_F(NetworkProbeTest, LocalWifiNeedsADirectLinkLocalRoute) {
  // Here IsDirect is required, the reverse of the default route: the same two flags that mean
  // Offline there mean WiFi here. Without IsDirect, or with ConnectionRequired added, the state is
  // Offline.
  SetFlags(LinkLocal, Reachable | IsDirect);
  EXPECT_EQ(NetworkProbe::GetLocalWifiState(), NetworkState::WiFi);
  std::uint32_t flags = 0;
  EXPECT_TRUE(NetworkProbe::CheckLinkLocal(flags));
  EXPECT_EQ(flags, Reachable | IsDirect);
  SetFlags(LinkLocal, Reachable);
  EXPECT_EQ(NetworkProbe::GetLocalWifiState(), NetworkState::Offline);
  SetFlags(LinkLocal, Reachable | ConnectionRequired | IsDirect);
  EXPECT_EQ(NetworkProbe::GetLocalWifiState(), NetworkState::Offline);
}

TEST_F(NetworkProbeTest, HostStateAndReachingAHost) {
  SetFlags(NetworkProbe::DefaultHostName, Reachable | IsWWAN);
  EXPECT_EQ(NetworkProbe::GetHostState(), NetworkState::Cellular);
  SetFlags(NetworkProbe::DefaultHostName, Reachable);
  EXPECT_EQ(NetworkProbe::GetHostState(), NetworkState::WiFi);
  EXPECT_TRUE(NetworkProbe::CanReachHost());
  // For a host the state does follow the flag rule: ConnectionRequired without the carrier network
  // gives Offline, where the default route reports WiFi.
  SetFlags(NetworkProbe::DefaultHostName, Reachable | ConnectionRequired);
  EXPECT_EQ(NetworkProbe::GetHostState(), NetworkState::Offline);
  EXPECT_FALSE(NetworkProbe::CanReachHost());
  phone->Settings().ReachabilityReadFailures.insert(NetworkProbe::DefaultHostName);
  EXPECT_EQ(NetworkProbe::GetHostState(), NetworkState::Offline);

  SetFlags("elsewhere.example", Reachable);
  EXPECT_TRUE(ReceptionProbe::CanReachHost("elsewhere.example"));
  EXPECT_FALSE(ReceptionProbe::CanReachHost(""));
  // Wrapping one side in std::string makes this a comparison of the texts and not of two pointers.
  EXPECT_NE(std::string(ReceptionProbe::DefaultHostName), NetworkProbe::DefaultHostName);
}

TEST_F(NetworkProbeTest, EmptyHostNameIsNeverLookedUp) {
  // HostName returns a reference to a name that outlives the test, so it is saved here and put
  // back below; otherwise later tests would query an empty host.
  const std::string saved = NetworkProbe::HostName();
  NetworkProbe::HostName().clear();
  // Targets without flags of their own now count as reachable, so the refusal can only come from
  // the empty name. With the name back, the same flags give true.
  phone->Settings().DefaultReachabilityFlags = Reachable;
  EXPECT_FALSE(NetworkProbe::CanReachHost());
  NetworkProbe::HostName() = saved;
  EXPECT_TRUE(NetworkProbe::CanReachHost());
}

TEST_F(NetworkProbeTest, ChangedIsRaisedOnTheMainThreadForWatchedTargets) {
  std::uint32_t flags = 0;
  NetworkProbe::CheckDefaultRoute(flags); // first use watches the default route
  int raised = 0;
  bool onMain = false;
  const int id = NetworkProbe::AddChangedHandler([&] {
    ++raised;
    onMain = platform::MainQueue::IsMainThread();
  });
  phone->SetReachabilityFlags(DefaultRoute, Reachable | IsWWAN);
  // Delivery is queued, so the queues are drained before each count is checked.
  phone->RunUntilIdle();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(onMain);
  phone->SetReachabilityFlags("unwatched.example", Reachable);
  phone->RunUntilIdle();
  EXPECT_EQ(raised, 1);

  // The handler refers to locals of this test and is held by the probe itself, so it must be
  // removed before they go. The change after it shows that the count stays at 1.
  NetworkProbe::RemoveChangedHandler(id);
  phone->SetReachabilityFlags(DefaultRoute, Reachable);
  phone->RunUntilIdle();
  EXPECT_EQ(raised, 1);
}

} // namespace
} // namespace zelvor::test
