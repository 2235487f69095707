/*
 * Runs the launched app and taps the call buttons on its screen, to check the way from the stored
 * settings to the dialled URL. A test writes the defaults first and launches afterwards, so that
 * the app starts with the setting in place. Labels and buttons are found by their outlet names,
 * and URLs, alerts and reminders are read from the simulated phone. The parameterized test gathers
 * the settings that must count as no user number; the others cover a number in use, dials that
 * fail and the life of the reminders.
 */
#include "foundation/DefaultsKeys.h"
#include "platform/base/Utf8.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "screens/callarea/CallAreaTexts.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/callarea/CallAreaFixture.h"

#include <fmt/format.h>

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

  // A missing label gives a text of its own, so a check for an empty label cannot pass because the
  // label is not there.
  std::string Label(const char* outlet) {
    auto label = std::dynamic_pointer_cast<platform::UILabel>(phone->FindView(outlet));
    return label ? label->Text() : "<not on screen>";
  }

  // Also false when no such button is on the screen.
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

// Test names hold the number with white space spelled out: a tab or a no-break space printed as
// it stands makes a name no one can type or read.
std::string Visible(const std::string& text) {
  // The words end in a space that separates them, and the last one is cut at the end. An
  // ideographic space, a space and a thin space give "U+3000 space U+2009".
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == ' ') {
      shown += "space ";
      ++i;
    } else if (byte == '\t') {
      shown += "tab ";
      ++i;
    } else if (byte < 0x80) {
      shown += static_cast<char>(byte);
      ++i;
    } else {
      // The code point of a UTF-8 sequence.
      const std::size_t length = platform::Utf8SequenceLength(text, i);
      // Keeps the payload bits of the lead byte: 0x1F for a sequence of two bytes, 0x0F for three.
      // For a no-break space, bytes C2 A0, that leaves 2, and the loop makes (2 << 6) | 0x20 =
      // 0xA0, shown as "U+00A0".
      unsigned codePoint = byte & (0x7F >> length);
      for (std::size_t k = 1; k < length; ++k) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      }
      shown += fmt::format("U+{:04X} ", codePoint);
      // Skips the whole sequence, so that its continuation bytes are not read as characters of
      // their own.
      i += length;
    }
  }
  // An empty number would otherwise leave nothing after "with" in the printed setting.
  if (shown.empty()) {
    return "empty";
  }
  if (shown.back() == ' ') {
    shown.pop_back();
  }
  return shown;
}

// GoogleTest finds this by its name and the argument's namespace, so it has to stay in the
// namespace of NoUserNumber. A kept number that is switched off prints as "off with 0123".
void PrintTo(const NoUserNumber& setting, std::ostream* out) {
  *out << (setting.enabled ? "on" : "off") << " with "
       << (setting.number ? Visible(*setting.number) : std::string("no number"));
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

// The no-break, ideographic and thin spaces take more than one byte in UTF-8, so trimming has to
// know them as characters; a check for ASCII blanks would keep them as a number. In the last case
// a usable number is stored, but the switch is off.
INSTANTIATE_TEST_SUITE_P(Settings, WithoutUserNumberTest,
                         ::testing::Values(NoUserNumber{false, std::nullopt},
                                           NoUserNumber{true, std::nullopt},
                                           NoUserNumber{true, std::string()},
                                           NoUserNumber{true, std::string("   ")},
                                           NoUserNumber{true, std::string(" \t ")},
                                           NoUserNumber{true, std::string("\u00A0")},
                                           NoUserNumber{true, std::string("\u3000 \u2009")},
                                           NoUserNumber{false, std::string("0123")}));

TEST_F(CallingTest, AUserNumberIsTheOnlyOneOffered) {
  SetUserNumber("0123");
  auto& hub = LaunchApp();
  EXPECT_EQ(hub.UserNumber, "0123");
  EXPECT_FALSE(Enabled("btnCallLeft"));
  EXPECT_FALSE(Enabled("btnCallRight"));
  // Empty, not "<not on screen>": the label stays in place and is blanked.
  EXPECT_EQ(Label("labCallLeftNumber"), "");
  EXPECT_EQ(Label("labCallMiddleNumber"), "0123");
  EXPECT_EQ(Label("labCallMiddleInfo"), Text(T::CallUserInfoKey));
  EXPECT_EQ(Outlet<platform::UIImageView>(*Screen(), "imgCallLeft")->Image(), nullptr);
  EXPECT_NE(Outlet<platform::UIImageView>(*Screen(), "imgCallMiddle")->Image(), nullptr);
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
  // The text is offered as it was entered; the lack of digits comes out when the button is tapped.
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
  phone->Tap("btnCallRight");
  ASSERT_EQ(phone->ScheduledNotifications().size(), 5u);
  phone->GoToBackground();
  phone->Advance(12s);
  // After 12 seconds the reminders at 3 and 10 have fired, and those at 17, 24 and 31 are left for
  // the return to cancel.
  EXPECT_EQ(phone->ScheduledNotifications().size(), 3u);
  phone->ReturnToForeground();
  phone->RunUntilIdle();
  EXPECT_TRUE(phone->ScheduledNotifications().empty());
}

TEST_F(CallingTest, ACallButtonWhoseDialDoesNotGoOutSaysSo) {
  phone->Settings().OpenUrlRefused = true;
  LaunchApp();
  phone->Tap("btnCallRight");
  const auto alerts = phone->VisibleAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->Title(), MapScreenTexts::DialFailedTitle);
  EXPECT_EQ(alerts[0]->Message(), Text(MapScreenTexts::DialRefusedMessageKey));
  // Takes the alert away, or the last check would find it and not what the second tap brought.
  phone->TapAlertButton(0);

  // A dial that goes out shows nothing.
  phone->Settings().OpenUrlRefused = false;
  phone->Tap("btnCallRight");
  EXPECT_TRUE(phone->VisibleAlerts().empty());
}

} // namespace
} // namespace zelvor::test
