/*
 * Drives CallButtons with bare views in place of a screen and checks what the three buttons offer,
 * dial and report. A test writes the user's number to the defaults, calls ShowNumbers to bring it
 * into the hub and the views, and then dials. The simulated phone records the opened URLs, the
 * alerts and the scheduled notifications, and the results are read from there. A dial and its
 * reminders belong together: one that goes out leaves five pending, one that does not leaves none.
 */
#include "screens/callarea/CallButtons.h"
#include "foundation/DefaultsKeys.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "screens/EmergencyTexts.h"
#include "screens/callarea/CallAreaTexts.h"
#include "tests/callarea/BusAndAlerts.h"
#include "tests/support/PartFixture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using T = CallAreaTexts;

// The call buttons without a screen: the test holds their views.
class CallButtonsTest : public PartFixture {
protected:
  void SetUp() override {
    PartFixture::SetUp();
    Launch();
    // The views are shared pointers, so whatever CallButtons writes through its own set shows in
    // the test's left, middle and right.
    buttons = std::make_unique<CallButtons>(PartHub(), left, middle, right);
  }

  static CallButtons::Views MakeViews() {
    return {std::make_shared<platform::UIButton>(), std::make_shared<platform::UIImageView>(),
            std::make_shared<platform::UILabel>(), std::make_shared<platform::UILabel>()};
  }

  // Without a number the stored key is left as it is, not removed. A number from an earlier call
  // in the same test therefore stays in force.
  static void SetUserNumber(bool enabled, const std::optional<std::string>& number) {
    auto& defaults = *platform::NSUserDefaults::StandardUserDefaults();
    defaults.SetBool(enabled, DefaultsKeys::UserNumberEnabledKey);
    if (number) {
      defaults.SetString(*number, DefaultsKeys::UserNumberKey);
    }
    defaults.Synchronize();
  }

  // What one button offers: its number, its service and whether it may be tapped.
  static std::string Offer(const CallButtons::Views& views) {
    // A button that offers nothing reads "||disabled|no image": two empty texts, then the two
    // states.
    return views.Number->Text() + "|" + views.Info->Text() + "|" +
           (views.Button->IsEnabled() ? "enabled" : "disabled") + "|" +
           (views.Image->Image() ? "image" : "no image");
  }

  CallButtons::Views left = MakeViews(), middle = MakeViews(), right = MakeViews();
  std::unique_ptr<CallButtons> buttons;
};

TEST_F(CallButtonsTest, TheThreeServicesOrTheUsersOwnNumberAlone) {
  struct Case {
    bool enabled;
    std::optional<std::string> number;
    std::string userNumber;
  };
  // The cases without a number must come first, because SetUserNumber does not erase one. After "
  // 0123 ", the case {true, nullopt} would still find that number and fail.
  const Case cases[] = {{false, std::nullopt, ""}, {true, std::nullopt, ""},  {true, " \t ", ""},
                        {false, "0123", ""},       {true, "  0123 ", "0123"}, {true, "abc", "abc"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number.value_or("<none>"));
    SetUserNumber(c.enabled, c.number);
    buttons->ShowNumbers();
    EXPECT_EQ(PartHub().UserNumber, c.userNumber);
    const auto service = [](const char* key) { return platform::LocalizedString(key); };
    if (c.userNumber.empty()) {
      EXPECT_EQ(Offer(left),
                PartHub().Number110 + "|" + service(T::Call110InfoKey) + "|enabled|image");
      EXPECT_EQ(Offer(middle),
                PartHub().Number113 + "|" + service(T::Call113InfoKey) + "|enabled|image");
      EXPECT_EQ(Offer(right),
                PartHub().Number112 + "|" + service(T::Call112InfoKey) + "|enabled|image");
    } else {
      EXPECT_EQ(Offer(left), "||disabled|no image");
      EXPECT_EQ(Offer(middle), c.userNumber + "|" + service(T::CallUserInfoKey) + "|enabled|image");
      EXPECT_EQ(Offer(right), "||disabled|no image");
    }
  }
}

TEST_F(CallButtonsTest, EachButtonDialsTheNumberItShows) {
  buttons->ShowNumbers();
  buttons->DialLeft();
  buttons->DialMiddle();
  buttons->DialRight();
  // From here the middle button stands for the user's number, so its second dial adds "tel:0123"
  // where the first added 113.
  SetUserNumber(true, "0123");
  buttons->ShowNumbers();
  buttons->DialMiddle();
  EXPECT_EQ(phone->OpenedUrls(),
            (std::vector<std::string>{"tel:" + PartHub().Number110, "tel:" + PartHub().Number113,
                                      "tel:" + PartHub().Number112, "tel:0123"}));
  EXPECT_TRUE(AlertTitles(*phone).empty());
}

TEST_F(CallButtonsTest, AButtonWithoutDigitsOrWhoseDialDoesNotGoOutSaysSo) {
  SetUserNumber(true, "abc");
  buttons->ShowNumbers();
  buttons->DialMiddle();
  EXPECT_EQ(AlertTitles(*phone),
            std::vector<std::string>{platform::LocalizedString(EmergencyTexts::AlertTitleKey)});
  // Closes the first alert, so that the next check sees just the one from the refused dial.
  phone->TapAlertButton(0);
  phone->Settings().OpenUrlRefused = true;
  buttons->DialLeft();
  EXPECT_EQ(AlertTitles(*phone), std::vector<std::string>{EmergencyTexts::DialFailedTitle});
  EXPECT_TRUE(phone->OpenedUrls().empty());
  EXPECT_TRUE(phone->ScheduledNotifications().empty());
}

TEST_F(CallButtonsTest, ANumberWithoutDigitsDialsNothingAndSchedulesNothing) {
  // A plus sign or a dash alone does not count as a number: at least one digit is needed.
  for (const std::string number : {"", "abc", "+", " - "}) {
    EXPECT_FALSE(buttons->Call(number)) << number;
  }
  EXPECT_TRUE(phone->OpenedUrls().empty());
  EXPECT_TRUE(phone->ScheduledNotifications().empty());
  // The counterpart that does go out: the space is dropped, "11 2" is dialled as 112, and the five
  // reminders follow.
  EXPECT_TRUE(buttons->Call("11 2"));
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{"tel:112"});
  EXPECT_EQ(phone->ScheduledNotifications().size(), 5u);
}

TEST_F(CallButtonsTest, ADialThatDoesNotGoOutLeavesNoReminders) {
  // Leaves five reminders pending, so the first failing dial below must also clear those of an
  // earlier call.
  ASSERT_TRUE(buttons->Call("112"));
  ASSERT_EQ(phone->ScheduledNotifications().size(), 5u);
  const auto refuse = [&] { phone->Settings().OpenUrlRefused = true; };
  const auto fail = [&] {
    // The refusal set by the step before is still on and has to be lifted, or the error would not
    // be what stops this dial.
    phone->Settings().OpenUrlRefused = false;
    phone->Settings().OpenUrlError = "no dialler";
  };
  for (const auto& breakDial : {std::function<void()>(refuse), std::function<void()>(fail)}) {
    breakDial();
    EXPECT_FALSE(buttons->Call("112"));
    EXPECT_TRUE(phone->ScheduledNotifications().empty());
  }
}

} // namespace
} // namespace zelvor::test
