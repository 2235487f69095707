/*
 * Plays scripted scenarios on a phone whose first screen is the call area and checks the text the
 * runner prints. The first screen has to be chosen before the scenario launches the app. One test
 * plays a demo file and looks for key lines in any order; the other taps its way to the legal text
 * and back and requires its lines in order.
 */
#include "app/InterfaceDescription.h"
#include "app/ScenarioRunner.h"
#include "tests/scenarios/PlayDemo.h"
#include "tests/support/AppFixture.h"

#include <sstream>

namespace zelvor::test {
namespace {

class CallAreaScenarioTest : public AppFixture {
protected:
  void SetUp() override {
    AppFixture::SetUp();
    InterfaceDescription::Register();
  }
  void TearDown() override {
    AppFixture::TearDown();
    // The first screen is set through a static call and does not go away with the phone, so it is
    // put back for the tests that run after this one.
    InterfaceDescription::SetFirstScreen("map");
  }
};

TEST_F(CallAreaScenarioTest, TheDemoPlaysOnTheCallAreaScreen) {
  EXPECT_FALSE(InterfaceDescription::SetFirstScreen("settings"));
  ASSERT_TRUE(InterfaceDescription::SetFirstScreen("call-area"));
  std::ostringstream out;
  ScenarioRunner runner(*phone, out);
  ASSERT_TRUE(PlayDemo(runner, "call-area.txt")) << out.str();
  const std::string printed = out.str();
  for (const char* expected :
       {"top: ZelvorViewController", "label row1.labLabel: Accuracy: 12 m", "url: opened tel:112",
        "notifications:\n  at 6.000s: Are you", "torch: on at level 100%",
        "screen: push InfoViewController", "screen: pop InfoViewController"}) {
    EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
  }
}

TEST_F(CallAreaScenarioTest, TheRunnerReachesTheLegalTextThroughTheInformationScreen) {
  ASSERT_TRUE(InterfaceDescription::SetFirstScreen("call-area"));
  std::ostringstream out;
  ScenarioRunner runner(*phone, out);
  std::istringstream scenario("launch\n"
                              "grant location\n"
                              "tap btnInfoView\n"
                              "tap btnLegal\n"
                              "show\n"
                              "tap btnBack\n"
                              "show\n");
  ASSERT_TRUE(runner.Play(scenario, "legal")) << out.str();
  const std::string printed = out.str();
  std::size_t at = 0;
  for (const char* expected :
       {"segue: LegalSegue", "top: LegalInfoViewController",
        "button btnLink:", "screen: pop LegalInfoViewController", "top: InfoViewController"}) {
    // Each search starts at the previous hit, which makes the order count: the last line must come
    // after the pop. Once a line is missing, at is npos and the remaining searches fail too.
    at = printed.find(expected, at);
    EXPECT_NE(at, std::string::npos) << expected << "\n" << printed;
  }
}

} // namespace
} // namespace zelvor::test
