#include "foundation/DefaultsKeys.h"
#include "platform/base/NSDate.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "screens/emergency/CallAreaTexts.h"
#include "screens/emergency/MapScreenTexts.h"
#include "tests/callarea/CallAreaFixture.h"

#include <functional>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
using T = CallAreaTexts;

class CallingTest : public CallAreaFixture {
protected:
  void SetUserNumber(std::optional<std::string> number) {
    Defaults().SetBool(true, DefaultsKeys::UserNumberEnabledKey);
    if (number) {
      Defaults().SetString(*number, DefaultsKeys::UserNumberKey);
    }
    Defaults().Synchronize();
  }

  std::string Label(const char* outlet) {
    auto label = std::dynamic_pointer_cast<platform::UILabel>(phone->FindView(outlet));
    return label ? label->Text() : "<not on screen>";
  }

  bool Enabled(const char* outlet) {
    auto button = std::dynamic_pointer_cast<platform::UIButton>(phone->FindView(outlet));
    return button && button->IsEnabled();
  }
};

// The setting on without a number, or on with an empty one, or off with a number kept.
struct NoUserNumber {
  bool enabled;
  std::optional<std::string> number;
};

void PrintTo(const NoUserNumber& setting, std::ostream* out) {
  *out << (setting.enabled ? "on" : "off") << " with "
       << (setting.number ? "\"" + *setting.number + "\"" : std::string("no number"));
}

class WithoutUserNumberTest : public CallingTest,
                              public ::testing::WithParamInterface<NoUserNumber> {};

TEST_P(WithoutUserNumberTest, TheThreeServicesAreOfferedAndTheMiddleDials113) {
  if (GetParam().number) {
    Defaults().SetString(*GetParam().number, DefaultsKeys::UserNumberKey);
  }
  Defaults().SetBool(GetParam().enabled, DefaultsKeys::UserNumberEnabledKey);
  Defaults().Synchronize();
  auto& hub = LaunchApp();
  EXPECT_EQ(hub.UserNumber, "");
  EXPECT_EQ(Label("labCallLeftNumber"), hub.Number110);
  EXPECT_EQ(Label("labCallMiddleNumber"), hub.Number113);
  EXPECT_EQ(Label("labCallRightNumber"), hub.Number112);
  EXPECT_EQ(Label("labCallMiddleInfo"), Text(T::Call113InfoKey));
  EXPECT_TRUE(Enabled("btnCallLeft") && Enabled("btnCallMiddle") && Enabled("btnCallRight"));
  phone->Tap("btnCallMiddle");
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:" + hub.Number113});
}

INSTANTIATE_TEST_SUITE_P(Settings, WithoutUserNumberTest,
                         ::testing::Values(NoUserNumber{false, std::nullopt},
                                           NoUserNumber{true, std::nullopt},
                                           NoUserNumber{true, std::string()},
                                           NoUserNumber{true, std::string("   ")},
                                           NoUserNumber{true, std::string(" \t ")},
                                           NoUserNumber{false, std::string("0123")}));

TEST_F(CallingTest, AUserNumberIsTheOnlyOneOffered) {
  SetUserNumber("0123");
  auto& hub = LaunchApp();
  EXPECT_EQ(hub.UserNumber, "0123");
  EXPECT_FALSE(Enabled("btnCallLeft"));
  EXPECT_FALSE(Enabled("btnCallRight"));
  EXPECT_EQ(Label("labCallLeftNumber"), "");
  EXPECT_EQ(Label("labCallMiddleNumber"), "0123");
  EXPECT_EQ(Label("labCallMiddleInfo"), Text(T::CallUserInfoKey));
  EXPECT_EQ(Screen()->imgCallLeft->Image(), nullptr);
  EXPECT_NE(Screen()->imgCallMiddle->Image(), nullptr);
  phone->Tap("btnCallMiddle");
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:0123"});
}

TEST_F(CallingTest, AUserNumberIsTrimmedBeforeItIsShownAndDialled) {
  SetUserNumber("  0123 ");
  auto& hub = LaunchApp();
  EXPECT_EQ(hub.UserNumber, "0123");
  EXPECT_EQ(Label("labCallMiddleNumber"), "0123");
  EXPECT_FALSE(Enabled("btnCallLeft"));
  phone->Tap("btnCallMiddle");
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:0123"});
}

TEST_F(CallingTest, AUserNumberWithoutDigitsGivesTheNoNumberAlert) {
  SetUserNumber("abc");
  LaunchApp();
  EXPECT_EQ(Label("labCallMiddleNumber"), "abc");
  phone->Tap("btnCallMiddle");
  const auto alerts = phone->VisibleAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->Title(), Text(MapScreenTexts::AlertTitleKey));
  EXPECT_EQ(alerts[0]->Message(), Text(MapScreenTexts::NoNumberMessageKey));
  EXPECT_TRUE(phone->OpenedUrls().empty());
  EXPECT_TRUE(phone->ScheduledNotifications().empty());
}

TEST_F(CallingTest, TheOuterButtonsDialTheirServices) {
  auto& hub = LaunchApp();
  phone->Tap("btnCallLeft");
  phone->Tap("btnCallRight");
  EXPECT_EQ(phone->OpenedUrls(),
            (std::vector<std::string>{"tel:" + hub.Number110, "tel:" + hub.Number112}));
}

TEST_F(CallingTest, DiallingSchedulesFiveRemindersThatReturningCancels) {
  LaunchApp();
  const platform::NSDate tapped = platform::NSDate::Now();
  phone->Tap("btnCallRight");
  auto pending = phone->ScheduledNotifications();
  ASSERT_EQ(pending.size(), 5u);
  const double offsets[] = {3.0, 10.0, 17.0, 24.0, 31.0};
  for (std::size_t i = 0; i < pending.size(); ++i) {
    ASSERT_TRUE(pending[i].FireDate.has_value());
    EXPECT_NEAR(pending[i].FireDate->TimeIntervalSinceDate(tapped), offsets[i], 1e-3);
    EXPECT_EQ(pending[i].RepeatInterval, 0);
    EXPECT_EQ(pending[i].AlertBody, Text(T::ReminderBodyKey));
    EXPECT_EQ(pending[i].AlertAction, std::string(T::ReminderAlertAction));
    EXPECT_EQ(pending[i].SoundName, std::string(T::ReminderSoundName));
  }
  phone->GoToBackground();
  phone->Advance(12s);
  EXPECT_EQ(phone->ScheduledNotifications().size(), 3u);
  phone->ReturnToForeground();
  phone->RunUntilIdle();
  EXPECT_TRUE(phone->ScheduledNotifications().empty());
}

TEST_F(CallingTest, ANumberWithoutDigitsDialsNothingAndSchedulesNothing) {
  LaunchApp();
  for (const std::string number : {"", "abc", "+", " - "}) {
    EXPECT_FALSE(Screen()->CallForTesting(number)) << number;
  }
  EXPECT_TRUE(phone->OpenedUrls().empty());
  EXPECT_TRUE(phone->ScheduledNotifications().empty());
  EXPECT_TRUE(Screen()->CallForTesting("11 2"));
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:112"});
}

TEST_F(CallingTest, ADialThatDoesNotGoOutLeavesNoReminders) {
  LaunchApp();
  phone->Tap("btnCallRight");
  ASSERT_EQ(phone->ScheduledNotifications().size(), 5u);
  const auto refuse = [&] { phone->Settings().openUrlRefused = true; };
  const auto fail = [&] {
    phone->Settings().openUrlRefused = false;
    phone->Settings().openUrlError = "no dialler";
  };
  for (const auto& breakDial : {std::function<void()>(refuse), std::function<void()>(fail)}) {
    breakDial();
    EXPECT_FALSE(Screen()->CallForTesting("112"));
    EXPECT_TRUE(phone->ScheduledNotifications().empty());
  }
}

TEST_F(CallingTest, ACallButtonWhoseDialDoesNotGoOutSaysSo) {
  phone->Settings().openUrlRefused = true;
  LaunchApp();
  phone->Tap("btnCallRight");
  const auto alerts = phone->VisibleAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->Title(), MapScreenTexts::DialFailedTitle);
  EXPECT_EQ(alerts[0]->Message(), Text(MapScreenTexts::DialRefusedMessageKey));
  phone->TapAlertButton(0);

  // A dial that goes out shows nothing.
  phone->Settings().openUrlRefused = false;
  phone->Tap("btnCallRight");
  EXPECT_TRUE(phone->VisibleAlerts().empty());
}

} // namespace
} // namespace zelvor::test
