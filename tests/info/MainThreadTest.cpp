// The information screens and the sign-up request promise the main thread: a debug build stops at
// once when a call slips onto another thread rather than letting it race on the hub.
#include "screens/info/DeveloperViewController.h"
#include "screens/info/InfoViewController.h"
#include "screens/info/LegalInfoViewController.h"
#include "screens/info/RegisterMobileController.h"
#include "screens/info/SignUpRequest.h"
#include "tests/support/OffMainThread.h"
#include "tests/support/PartFixture.h"

#include <memory>

namespace zelvor::test {
namespace {

class InfoMainThreadTest : public PartFixture {};

TEST_F(InfoMainThreadTest, EachScreenAndTheRequestCalledFromAnotherThreadStop) {
  if (!MainThreadChecked) {
    GTEST_SKIP() << MainThreadUnchecked;
  }
  Launch();
  auto info = std::make_shared<InfoViewController>();
  auto developer = std::make_shared<DeveloperViewController>();
  auto legal = std::make_shared<LegalInfoViewController>();
  auto registration = std::make_shared<RegisterMobileController>();
  SignUpRequest request;
  ExpectEachStopsOffTheMainThread({
      {"InfoViewController", [&] { info->ViewDidLoad(); }},
      {"DeveloperViewController", [&] { developer->ViewDidLoad(); }},
      {"LegalInfoViewController", [&] { legal->ViewDidLoad(); }},
      {"RegisterMobileController", [&] { registration->ViewWillAppear(false); }},
      {"SignUpRequest", [&] { request.SendOneAtATime({}, {}, {}); }},
  });
}

} // namespace
} // namespace zelvor::test
