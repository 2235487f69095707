#include "app/InterfaceDescription.h"
#include "app/ScenarioRunner.h"
#include "tests/scenarios/PlayDemo.h"
#include "tests/support/AppFixture.h"

#include <sstream>

namespace zelvor::test {
namespace {

class MemberPromptScenarioTest : public AppFixture {
protected:
  void SetUp() override {
    AppFixture::SetUp();
    InterfaceDescription::Register();
  }

  static std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
      ++count;
    }
    return count;
  }
};

TEST_F(MemberPromptScenarioTest, ThePromptIsOfferedOnceAfterTheFirstFixAndDeclinedForGood) {
  std::ostringstream out;
  ScenarioRunner runner(*phone, out);
  ASSERT_TRUE(PlayDemo(runner, "member-prompt.txt")) << out.str();
  const std::string printed = out.str();
  // Presented once, after the fix and the next start of the updates, never again: not after
  // the next foreground, not in the next run.
  EXPECT_EQ(Count(printed, "screen: present MemberViewController"), 1u) << printed;
  EXPECT_LT(printed.find("location: fix 59.91273"), printed.find("segue: MemberSegue"));
  for (const char* expected :
       {"field txtEmailOrMobile: (empty; placeholder: E-mail address or mobile number)",
        "button btnAskMeLater:", "type: txtEmailOrMobile", "screen: dismiss MemberViewController",
        "MemberPrompt.Declined = true"}) {
    EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
  }
  // What the user typed stays out of the journal.
  EXPECT_EQ(printed.find("type: txtEmailOrMobile kari"), std::string::npos);
}

} // namespace
} // namespace zelvor::test
