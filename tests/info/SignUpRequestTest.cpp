// The sign-up that the information screen and the member prompt share, against a loopback server.
#include "screens/info/SignUpRequest.h"
#include "core/SignUpClient.h"
#include "foundation/AlertHelper.h"
#include "foundation/HudHelper.h"
#include "foundation/TextKeys.h"
#include "platform/ui/ProgressHud.h"
#include "tests/info/InfoFixture.h"

#include <optional>

namespace zelvor::test {
namespace {

// Only what the request touches of a screen: its overlay.
struct OverlayScreen {
  std::shared_ptr<platform::ProgressHud> Overlay;
};

class SignUpRequestTest : public InfoFixture {
protected:
  void SetUp() override {
    InfoFixture::SetUp();
    LaunchWith(true, true);
    // Made after the launch, which reads the loopback addresses.
    client = std::make_shared<core::SignUpClient>();
  }

  std::shared_ptr<OverlayScreen> ScreenWithOverlay() {
    auto screen = std::make_shared<OverlayScreen>();
    screen->Overlay = HudHelper::ShowOnView(Screen()->View(), "waiting", 0);
    return screen;
  }

  // Sends as a screen does; what done received, if it was called.
  std::optional<bool> Send(std::weak_ptr<OverlayScreen> screen) {
    std::optional<bool> answer;
    SignUpRequest::SendShowingRefusal(*client, "kari@example.net", std::move(screen),
                                      &OverlayScreen::Overlay, [&answer](bool ok) { answer = ok; });
    phone->RunUntilIdle();
    return answer;
  }

  std::shared_ptr<core::SignUpClient> client;
};

TEST_F(SignUpRequestTest, RefusalsShowTheMessagesInOneAlertAndSuccessShowsNone) {
  const auto failed = platform::LocalizedString(TextKeys::SignUpFailedTextKey);
  struct Case {
    const char* name;
    ScriptedReply reply;
    // The alert's message; none for an accepted sign-up.
    std::optional<std::string> message;
  };
  const Case cases[] = {
      {"accepted", ScriptedReply(200, R"({"Success":true,"Messages":[]})"), std::nullopt},
      {"refused with two messages",
       ScriptedReply(200,
                     R"({"Success":false,"Messages":[{"Text":"Address "},{"Text":"unknown"}]})"),
       "Address unknown"},
      {"refused without messages", ScriptedReply(200, R"({"Success":false})"), ""},
      {"unreadable reply", ScriptedReply(200, "<html>busy</html>"), failed},
      {"server error", ScriptedReply(503), failed},
      {"other server error", ScriptedReply(500), failed},
      {"no reply at all", ScriptedReply().Dropped(), failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.Enqueue(c.reply);
    auto screen = ScreenWithOverlay();
    EXPECT_EQ(Send(screen), !c.message.has_value());
    const auto alerts = phone->VisibleAlerts();
    if (!c.message) {
      EXPECT_TRUE(alerts.empty());
      HudHelper::Hide(screen->Overlay);
      phone->RunUntilIdle();
      continue;
    }
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->Title(), platform::LocalizedString(AlertHelper::MessageAlertTitleKey));
    EXPECT_EQ(alerts[0]->Message(), *c.message);
    EXPECT_TRUE(phone->VisibleOverlays().empty());
    phone->TapAlertButton(0);
  }
  EXPECT_EQ(server.Requests().size(), std::size(cases));
}

TEST_F(SignUpRequestTest, ARefusalAfterTheScreenIsGoneShowsNothingAndStillAnswers) {
  server.Enqueue(ScriptedReply(200, R"({"Success":false,"Messages":[{"Text":"No"}]})"));
  auto screen = ScreenWithOverlay();
  std::optional<bool> answer;
  SignUpRequest::SendShowingRefusal(*client, "kari@example.net",
                                    std::weak_ptr<OverlayScreen>(screen), &OverlayScreen::Overlay,
                                    [&answer](bool ok) { answer = ok; });
  // The screen takes its overlay along when it goes.
  HudHelper::Hide(screen->Overlay);
  screen.reset();
  phone->RunUntilIdle();
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(phone->VisibleAlerts().empty());
  EXPECT_TRUE(phone->VisibleOverlays().empty());
}

} // namespace
} // namespace zelvor::test
