// Mobile-number registration against a loopback registration server.
#include "core/StringHelper.h"
#include "foundation/AlertHelper.h"
#include "foundation/AppColors.h"
#include "foundation/AppFonts.h"
#include "foundation/AppSettings.h"
#include "foundation/TextKeys.h"
#include "platform/sim/PhoneKeyboard.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIToolbar.h"
#include "platform/ui/UIWindow.h"
#include "screens/info/InfoTexts.h"
#include "screens/info/RegisterMobileController.h"
#include "tests/info/InfoFixture.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/StateNames.h"
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
using Form = RegistrationFormState;
using Register = RegisterMobileController;

// Drives the registration form from an empty number to a registered one and back, with scripted
// replies in place of a real service. A test queues a reply, types into a field and taps a button,
// then compares three things: the form's state, the controls on screen and the shared settings,
// where number, PIN and registered flag are kept. The form changes with animations during which
// its buttons are disabled, so FinishAnimations has to run before the next button is tapped. Open
// reads the settings as they are at that moment, so a test that wants another starting state sets
// them first.
class RegisterMobileTest : public InfoFixture {
protected:
  void SetUp() override {
    InfoFixture::SetUp();
    LaunchWith(true, true);
  }

  // The same store the app uses, so a test can prepare values before opening the screen and read
  // back what the form wrote.
  static std::shared_ptr<core::SettingsStore> Settings() { return AppSettings::Instance(); }

  // The registration screen pushed by the map screen's registration button.
  std::shared_ptr<Register> Open() {
    MapOutlet<platform::UIButton>("btnRegisterMobile")
        ->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
    phone->RunUntilIdle();
    return Top<Register>();
  }

  // Runs the form's animations to their end.
  void FinishAnimations() { Advance(3s); }

  // A control that the current state hides is not found, even though its outlet still exists.
  bool Shown(const std::string& outlet) { return phone->FindView(outlet) != nullptr; }

  static bool IsRed(const platform::UITextField& field) {
    // The placeholder must exist and have text before its first character's colour can be read.
    // The placeholder colour is the border colour at 0.7 opacity.
    const auto& placeholder = field.AttributedPlaceholder();
    return placeholder && placeholder->Length() > 0 &&
           placeholder->AttributesAt(0).ForegroundColor ==
               AppColors::Color3().WithAlphaComponent(0.7) &&
           field.Layer().BorderColor() == AppColors::Color3() && field.Layer().BorderWidth() == 2.0;
  }

  static bool IsShaking(const platform::UITextField& field) {
    const auto shake = field.Layer().AnimationForKey(InfoTexts::ShakeAnimationKey);
    // Each swing lasts 0.05 seconds and runs back again, twice over: 0.05 x 2 x 2 = 0.2 seconds in
    // all.
    return shake && shake->Duration == 0.05 && shake->RepeatCount == 2 && shake->Autoreverses;
  }

  platform::PhoneKeyboard Keyboard() { return platform::PhoneKeyboard(*phone); }

  static std::shared_ptr<platform::UILabel> Label(Register& screen, const char* name) {
    return Outlet<platform::UILabel>(screen, name);
  }
  static std::shared_ptr<platform::UITextField> Field(Register& screen, const char* name) {
    return Outlet<platform::UITextField>(screen, name);
  }
  static std::shared_ptr<platform::UIButton> Button(Register& screen, const char* name) {
    return Outlet<platform::UIButton>(screen, name);
  }

  // The button's action, even while an overlay covers the screen.
  static void Press(Register& screen, const char* button) {
    Button(screen, button)->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
  }

  // Asks for a PIN for the number; the server issues pin.
  void RequestPin(const std::string& number, int pin) {
    // The reply has to be in the queue before the tap, because Tap lets the request run to its end
    // before it returns. For 4711 the body is {"Success":true,"Pin":4711}.
    server.Enqueue(ScriptedReply(200, R"({"Success":true,"Pin":)" + std::to_string(pin) + "}"));
    phone->Type("textFieldInputNumber", number);
    phone->Tap("btnGetPin");
  }
};

TEST_F(RegisterMobileTest, TheFormStartsFromTheStoredSettings) {
  struct Case {
    const char* number;
    bool registered;
    Form state;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  // The number decides first: without one the form starts at the number step even though the
  // registered flag is set. Only with a number does the flag choose between the PIN step and the
  // registered state.
  const Case cases[] = {
      {"",
       true,
       Form::EnterNumber,
       {"textFieldInputNumber", "btnGetPin"},
       {"labEnteredNumber", "textFieldInputPin", "btnSavePin", "btnCancel", "btnDelete"}},
      {"+4791234567",
       false,
       Form::EnterPin,
       {"labEnteredNumber", "textFieldInputPin", "btnSavePin", "btnCancel"},
       {"textFieldInputNumber", "btnGetPin", "btnDelete"}},
      {"+4791234567",
       true,
       Form::Registered,
       {"labEnteredNumber", "btnDelete"},
       {"textFieldInputNumber", "textFieldInputPin", "btnGetPin", "btnSavePin", "btnCancel"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // Both values are stored before the screen opens, since it picks its state from them then. The
    // tap on Back at the end of each pass returns to the map, from where the next pass opens a new
    // screen.
    Settings()->SetMobileNumber(c.number);
    Settings()->SetIsMobileRegistered(c.registered);
    auto screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->FormStateForTesting(), c.state);
    for (const auto& outlet : c.shown) {
      EXPECT_TRUE(Shown(outlet)) << outlet;
    }
    for (const auto& outlet : c.hidden) {
      EXPECT_FALSE(Shown(outlet)) << outlet;
    }
    // At the number step no number has been entered yet, so there is nothing to compare the label
    // with.
    if (c.state != Form::EnterNumber) {
      EXPECT_EQ(Label(*screen, "labEnteredNumber")->Text(), c.number);
      EXPECT_EQ(Label(*screen, "labEnteredNumber")->AccessibilityLabel(), c.number);
    }
    EXPECT_EQ(Label(*screen, "labFormHeader")->Text(),
              platform::LocalizedString(c.state == Form::Registered
                                            ? InfoTexts::RegisterFormHeaderDoneKey
                                            : InfoTexts::RegisterFormHeaderKey));
    phone->Tap("btnBack");
  }
}

TEST_F(RegisterMobileTest, NumberRulesCountCharactersAndPutThePrefixBeforeEightOfThem) {
  struct Case {
    const char* text;
    bool valid;
    const char* normalized;
  };
  // Once spaces at the ends are gone, a number is valid with eight characters, or with +47 and
  // eight more. Characters are counted, not digits or bytes: abcdefgh passes, and so do three
  // Norwegian letters with 12345, which are eight characters in eleven bytes. A text that fails
  // gets no prefix. The literals with 12345 are split in two because a digit straight after a hex
  // escape would be read as part of it.
  const Case cases[] = {
      {"91234567", true, "+4791234567"},
      {"  91234567\t", true, "+4791234567"},
      {"\u00A091234567\u2009", true, "+4791234567"}, // pasted with Unicode spaces
      {"+4791234567", true, "+4791234567"},
      {"+479123456", false, "+479123456"},
      {"+47912345678", false, "+47912345678"},
      {"abcdefgh", true, "+47abcdefgh"},
      {"\xC3\xA6\xC3\xB8\xC3\xA5"
       "12345",
       true,
       "+47\xC3\xA6\xC3\xB8\xC3\xA5"
       "12345"},
      {"9123456", false, "9123456"},
      {"912345678", false, "912345678"},
      {"", false, ""},
      {"4791234567", false, "4791234567"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Register::IsValidMobileNumber(c.text), c.valid);
    EXPECT_EQ(Register::NormalizeMobileNumber(c.text), c.normalized);
  }
}

TEST_F(RegisterMobileTest, AnInvalidNumberIsNeverSentAndTheFieldShakes) {
  auto screen = Open();
  // Nothing at all, too few characters, and a prefix with only seven characters after it.
  for (const char* number : {"", "1234", "+479123456"}) {
    SCOPED_TRACE(number);
    phone->Type("textFieldInputNumber", number);
    phone->Tap("btnGetPin");
    // The rejected text is removed, which lets the placeholder with the error message show.
    EXPECT_EQ(Field(*screen, "textFieldInputNumber")->Text(), "");
    EXPECT_EQ(Field(*screen, "textFieldInputNumber")->Placeholder(),
              platform::LocalizedString(InfoTexts::RegisterInvalidNumberKey));
    EXPECT_TRUE(IsRed(*Field(*screen, "textFieldInputNumber")));
    EXPECT_TRUE(IsShaking(*Field(*screen, "textFieldInputNumber")));
  }
  // Checked after the loop, so it covers all three numbers: they were turned down on the phone,
  // before a request or an overlay.
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  EXPECT_EQ(screen->FormStateForTesting(), Form::EnterNumber);
}

TEST_F(RegisterMobileTest, AnIssuedPinMovesTheFormToThePinStep) {
  auto screen = Open();
  // The spaces around the number test the trimming; the request and the settings below must both
  // have the cleaned form with its prefix.
  RequestPin(" 91234567 ", 4711);

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The plus sign travels as %2B, since a bare plus in a query is commonly read as a space.
  EXPECT_TRUE(requests[0].Target.starts_with("/pin?number=%2B4791234567&tag=zelvor-ios&"))
      << requests[0].Target;
  const auto waiting = platform::LocalizedString(TextKeys::WaitingTextKey);
  // The overlay has come and gone by the time Tap returns, so only the journal can still show that
  // it appeared.
  EXPECT_TRUE(phone->Journal().Contains("overlay", "show indeterminate | " + waiting));
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  EXPECT_EQ(Settings()->MobileNumber(), "+4791234567");
  EXPECT_EQ(Settings()->Pin(), 4711);
  // An issued PIN alone does not register the number; that takes the matching entry in the PIN
  // step.
  EXPECT_FALSE(Settings()->IsMobileRegistered());
  EXPECT_EQ(screen->FormStateForTesting(), Form::EnterPin);
  EXPECT_EQ(Label(*screen, "labEnteredNumber")->Text(), "+4791234567");
  // The PIN appears nowhere but in the settings. The test server's port is left out of the
  // search: a port such as 47113 holds the PIN's digits by chance.
  const std::string authority = "127.0.0.1:" + std::to_string(server.Port());
  for (const auto& entry : phone->Journal().Entries()) {
    std::string text = entry.Text;
    // Each erase shifts the text, so the search starts again from the beginning. It ends because
    // every round makes the text shorter.
    for (auto at = text.find(authority); at != std::string::npos; at = text.find(authority)) {
      text.erase(at, authority.size());
    }
    EXPECT_EQ(text.find("4711"), std::string::npos) << entry.Category << ": " << entry.Text;
  }

  // The buttons take no touches while the form changes.
  EXPECT_FALSE(Button(*screen, "btnSavePin")->IsEnabled());
  EXPECT_FALSE(Button(*screen, "btnGetPin")->IsEnabled());
  FinishAnimations();
  EXPECT_TRUE(Button(*screen, "btnSavePin")->IsEnabled());
  EXPECT_TRUE(Button(*screen, "btnCancel")->IsEnabled());
  EXPECT_FALSE(Shown("textFieldInputNumber"));
  EXPECT_FALSE(Shown("btnGetPin"));
  EXPECT_TRUE(Shown("textFieldInputPin"));
  EXPECT_EQ(Field(*screen, "textFieldInputPin")->Alpha(), 1.0);
  // The number field is hidden by now, yet it must be back to its normal placeholder and have no
  // border for the next time it is shown.
  EXPECT_EQ(Field(*screen, "textFieldInputNumber")->Placeholder(),
            platform::LocalizedString(InfoTexts::RegisterNumberPlaceholderKey));
  EXPECT_EQ(Field(*screen, "textFieldInputNumber")->Layer().BorderWidth(), 0.0);
}

TEST_F(RegisterMobileTest, AFailedRequestShowsOneAlertAndKeepsTheNumberStep) {
  // Four ways to fail that must look alike to the user: a refusal, a server error, a successful
  // status whose body lacks the expected fields, and a connection dropped without an answer.
  const ScriptedReply replies[] = {
      ScriptedReply(200, R"({"Success":false,"Pin":0})"),
      ScriptedReply(500),
      ScriptedReply(200, R"({"Error":"blocked"})"),
      ScriptedReply().Dropped(),
  };
  auto screen = Open();
  for (const auto& reply : replies) {
    server.Enqueue(reply);
    phone->Type("textFieldInputNumber", "91234567");
    phone->Tap("btnGetPin");
    const auto alerts = phone->VisibleAlerts();
    // Stops the test here if there is no alert, since the lines below read the first one.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->Title(), platform::LocalizedString(AlertHelper::MessageAlertTitleKey));
    EXPECT_EQ(alerts[0]->Message(), platform::LocalizedString(TextKeys::SignUpFailedTextKey));
    EXPECT_EQ(alerts[0]->ButtonTitles(), std::vector<std::string>{"OK"});
    EXPECT_TRUE(phone->VisibleOverlays().empty());
    // The alert is closed before the next pass, which again expects exactly one.
    phone->TapAlertButton(0);
    EXPECT_EQ(screen->FormStateForTesting(), Form::EnterNumber);
    EXPECT_TRUE(Shown("btnGetPin"));
  }
}

TEST_F(RegisterMobileTest, TheEnteredPinMustEqualTheIssuedOneAsAWholeNumber) {
  auto screen = Open();
  RequestPin("91234567", 4711);
  FinishAnimations();
  // Blank entries, letters, a neighbouring number, a space inside, a trailing letter, a value too
  // large for 32 bits and a negative one. 4711x and 47 11 show that the whole entry must be a
  // number, not just its beginning.
  for (const char* wrong :
       {"", "   ", "\u00A0", "abc", "4712", "47 11", "4711x", "99999999999", "-4711"}) {
    SCOPED_TRACE(wrong);
    phone->Type("textFieldInputPin", wrong);
    phone->Tap("btnSavePin");
    // Each wrong entry is cleared, so the next one starts in an empty field and the error
    // placeholder is visible.
    EXPECT_EQ(Field(*screen, "textFieldInputPin")->Text(), "");
    EXPECT_EQ(Field(*screen, "textFieldInputPin")->Placeholder(),
              platform::LocalizedString(InfoTexts::RegisterWrongPinKey));
    EXPECT_TRUE(IsRed(*Field(*screen, "textFieldInputPin")));
    EXPECT_TRUE(IsShaking(*Field(*screen, "textFieldInputPin")));
    EXPECT_FALSE(Settings()->IsMobileRegistered());
    EXPECT_EQ(screen->FormStateForTesting(), Form::EnterPin);
  }

  // Spaces at the ends and leading zeros do not matter, because the values are compared as
  // numbers: 004711 equals 4711.
  phone->Type("textFieldInputPin", " 004711 ");
  phone->Tap("btnSavePin");
  EXPECT_TRUE(Settings()->IsMobileRegistered());
  EXPECT_EQ(screen->FormStateForTesting(), Form::Registered);
  // The field gives up the keyboard as it leaves the form.
  EXPECT_FALSE(Field(*screen, "textFieldInputPin")->IsFirstResponder());
  EXPECT_EQ(Label(*screen, "labFormHeader")->Text(),
            platform::LocalizedString(InfoTexts::RegisterFormHeaderDoneKey));
  FinishAnimations();
  EXPECT_TRUE(Shown("btnDelete"));
  EXPECT_TRUE(Button(*screen, "btnDelete")->IsEnabled());
  EXPECT_FALSE(Shown("textFieldInputPin"));
  EXPECT_FALSE(Shown("btnSavePin"));
}

TEST_F(RegisterMobileTest, NoIssuedPinRegistersNothing) {
  // A reply without a PIN leaves 0 in the settings; entering 0 must not register the number.
  Settings()->SetMobileNumber("+4791234567");
  Settings()->SetPin(0);
  auto screen = Open();
  // Both entries read as 0 and so equal the stored value; comparing the two numbers alone would
  // accept them.
  for (const char* entry : {"0", "0000"}) {
    phone->Type("textFieldInputPin", entry);
    phone->Tap("btnSavePin");
    EXPECT_FALSE(Settings()->IsMobileRegistered());
  }
  EXPECT_EQ(screen->FormStateForTesting(), Form::EnterPin);
}

TEST_F(RegisterMobileTest, CancelAndDeleteClearEverySettingAndGoBackToTheNumberStep) {
  auto screen = Open();
  RequestPin("91234567", 4711);
  FinishAnimations();
  // A value that has nothing to do with the number or the PIN, to show that Cancel clears it too.
  Settings()->SetSpareText1("kept elsewhere");
  phone->Type("textFieldInputPin", "12");
  phone->Tap("btnCancel");
  // A cleared text may be missing or empty; value_or treats both alike.
  EXPECT_EQ(Settings()->MobileNumber().value_or(""), "");
  EXPECT_EQ(Settings()->Pin(), 0);
  EXPECT_EQ(Settings()->SpareText1().value_or(""), "");
  EXPECT_EQ(Field(*screen, "textFieldInputPin")->Text(), "");
  EXPECT_EQ(screen->FormStateForTesting(), Form::EnterNumber);
  FinishAnimations();
  EXPECT_TRUE(Shown("textFieldInputNumber"));
  EXPECT_TRUE(Shown("btnGetPin"));
  EXPECT_FALSE(Shown("textFieldInputPin"));
  EXPECT_FALSE(Shown("labEnteredNumber"));
  EXPECT_TRUE(Button(*screen, "btnGetPin")->IsEnabled());

  // Through to registered, then deleted.
  RequestPin("91234567", 4711);
  // Each step waits for the form to settle, since the button it taps next is disabled until then.
  FinishAnimations();
  phone->Type("textFieldInputPin", "4711");
  phone->Tap("btnSavePin");
  FinishAnimations();
  phone->Tap("btnDelete");
  EXPECT_FALSE(Settings()->IsMobileRegistered());
  EXPECT_EQ(Settings()->MobileNumber().value_or(""), "");
  EXPECT_EQ(Settings()->Pin(), 0);
  FinishAnimations();
  EXPECT_EQ(Label(*screen, "labFormHeader")->Text(),
            platform::LocalizedString(InfoTexts::RegisterFormHeaderKey));
  EXPECT_FALSE(Shown("btnDelete"));
  EXPECT_FALSE(Shown("labEnteredNumber"));
  // The label is emptied as well as hidden, so the deleted number does not linger in it.
  EXPECT_EQ(Label(*screen, "labEnteredNumber")->Text(), "");
  EXPECT_TRUE(Shown("textFieldInputNumber"));
  EXPECT_TRUE(Button(*screen, "btnGetPin")->IsEnabled());
}

// Each state shows its own fields and buttons together, and while the form changes both
// states' controls are on screen: none may lie over another or be cut.
TEST_F(RegisterMobileTest, EveryStateOfTheFormLaysOutWhole) {
  // Takes the name of the moment, so that a failure tells which step of the long walk below had
  // the fault.
  const auto check = [this](const char* when) {
    const auto faults = LayoutCheck::Faults(*phone->Window());
    EXPECT_TRUE(faults.empty()) << when << "\n" << LayoutCheck::Describe(faults);
  };
  const auto halfway = [this, &check](const char* when) {
    // A quarter of a second into the change, old and new controls are on screen together. The
    // layout is checked there and again once the animations are over.
    Advance(250ms);
    check(when);
    FinishAnimations();
    check(when);
  };
  Open();
  check("number step");
  phone->Type("textFieldInputNumber", "123");
  phone->Tap("btnGetPin");
  check("invalid number");
  RequestPin("91234567", 4711);
  halfway("to the PIN step");
  phone->Type("textFieldInputPin", "1");
  phone->Tap("btnSavePin");
  check("wrong PIN");
  phone->Tap("btnCancel");
  halfway("cancelled");
  RequestPin("91234567", 4711);
  // This change to the PIN step was already checked above, so here it only has to finish.
  FinishAnimations();
  phone->Type("textFieldInputPin", "4711");
  phone->Tap("btnSavePin");
  halfway("registered");
  phone->Tap("btnDelete");
  halfway("deleted");
  // And as the stored settings open it.
  for (const bool registered : {false, true}) {
    // Back comes first because the form is still open from the steps above, or from the previous
    // pass. The settings are then changed while no form is open, and the next one starts from
    // them: at the PIN step for false, as registered for true.
    phone->Tap("btnBack");
    Settings()->SetMobileNumber("+4791234567");
    Settings()->SetIsMobileRegistered(registered);
    Open();
    check(registered ? "opened registered" : "opened with a number");
  }
}

TEST_F(RegisterMobileTest, TheKeyboardToolbarCancelsTheFieldOrActsAsItsButton) {
  auto screen = Open();
  phone->Type("textFieldInputNumber", "9123");
  Keyboard().TapToolbarItem(0); // Cancel
  EXPECT_EQ(Field(*screen, "textFieldInputNumber")->Text(), "");
  // Cancel on the toolbar only empties and leaves the field; unlike the form's own Cancel button
  // it belongs to the typing, and no request goes out.
  EXPECT_FALSE(Field(*screen, "textFieldInputNumber")->IsFirstResponder());
  EXPECT_EQ(screen->FormStateForTesting(), Form::EnterNumber);
  EXPECT_TRUE(server.Requests().empty());

  // Queued before Done is tapped, as Done sends the request just as the button would.
  server.Enqueue(ScriptedReply(200, R"({"Success":true,"Pin":4711})"));
  phone->Type("textFieldInputNumber", "91234567");
  Keyboard().TapToolbarItem(2); // Done
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(screen->FormStateForTesting(), Form::EnterPin);

  // While the form changes, Done does what the disabled button would: nothing.
  ASSERT_FALSE(Button(*screen, "btnSavePin")->IsEnabled());
  auto pin = Field(*screen, "textFieldInputPin");
  // The correct PIN is put in, so only the disabled button can be what keeps the number from being
  // registered.
  pin->SetText("4711");
  auto toolbar = std::dynamic_pointer_cast<platform::UIToolbar>(pin->InputAccessoryView());
  ASSERT_TRUE(toolbar);
  // The toolbar is taken from the field itself and its Done item tapped directly, without going
  // through the keyboard helper.
  toolbar->Items().at(2)->Tap();
  EXPECT_FALSE(Settings()->IsMobileRegistered());
  FinishAnimations();
  phone->Type("textFieldInputPin", "4711");
  Keyboard().TapToolbarItem(2);
  // The same PIN by the same item now registers the number, which shows that the earlier tap was
  // held back only by the running change.
  EXPECT_TRUE(Settings()->IsMobileRegistered());
}

TEST_F(RegisterMobileTest, TextsLinkAndBackButton) {
  auto screen = Open();
  EXPECT_EQ(
      Label(*screen, "labInfoHeader")->Text(),
      core::StringHelper::Forward(platform::LocalizedString(InfoTexts::RegisterInfoHeaderKey)));
  const std::string info = platform::LocalizedString(InfoTexts::RegisterInfoTextKey) + " " +
                           platform::LocalizedString(InfoTexts::RegisterInfoLinkKey);
  const auto infoText = Outlet<platform::UITextView>(*screen, "textInfoText");
  EXPECT_EQ(infoText->Text(), info);
  EXPECT_EQ(infoText->AccessibilityLabel(), info);
  // The text has two parts, and the first carries no link; the tap on the link below must find it
  // in the second.
  EXPECT_EQ(infoText->AttributedText().AttributesAt(0).Link, std::nullopt);
  platform::PhoneKeyboard(*phone).TapLink("textInfoText");
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{InfoTexts::InfoWebAddress});

  const auto back =
      Button(*screen, "btnBack")->AttributedTitleForState(platform::UIControlStateNormal);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->String(), std::string(InfoTexts::BackArrowGlyph) +
                                platform::LocalizedString(InfoTexts::BackTextKey));
  EXPECT_EQ(back->AttributesAt(0),
            (platform::TextAttributes{AppColors::Color2(), AppFonts::FontC15(), std::nullopt}));
  // The arrow is a single character, so index 1 is the first letter of the word, which has its own
  // font.
  EXPECT_EQ(back->AttributesAt(1),
            (platform::TextAttributes{AppColors::Color2(), AppFonts::FontA15(), std::nullopt}));
  EXPECT_EQ(Button(*screen, "btnBack")->AccessibilityHint(),
            platform::LocalizedString(InfoTexts::BackHintKey));
  EXPECT_EQ(Field(*screen, "textFieldInputPin")->AccessibilityLabel(),
            platform::LocalizedString(InfoTexts::RegisterPinAccessKey));
  phone->Tap("btnBack");
  EXPECT_EQ(phone->TopViewController(), MapScreenFixture::Screen());
}

TEST_F(RegisterMobileTest, TheOverlayGoesEvenWhenTheScreenIsGoneFirst) {
  auto screen = Open();
  server.Enqueue(ScriptedReply(200, R"({"Success":true,"Pin":4711})"));
  phone->Type("textFieldInputNumber", "91234567");
  // Press only sends the action and does not let the phone run on as Tap does, so the reply has
  // not been handled when the screen is popped.
  Press(*screen, "btnGetPin");
  Navigation()->PopViewController(false);
  // The test's own pointer would keep the screen alive, so it is dropped before the reply is
  // handled.
  screen.reset();
  phone->RunUntilIdle();
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  EXPECT_TRUE(phone->VisibleAlerts().empty());
  // The answer still counts: the number is stored although no screen is left to show it.
  EXPECT_EQ(Settings()->MobileNumber(), "+4791234567");
}

TEST_F(RegisterMobileTest, ASecondGetPinWhileOneIsOnItsWaySendsNothing) {
  auto screen = Open();
  // One reply is queued for two presses, as the second must not reach the server.
  server.Enqueue(ScriptedReply(200, R"({"Success":true,"Pin":4711})"));
  phone->Type("textFieldInputNumber", "91234567");
  // The second tap comes before the first reply has reached the main thread.
  Press(*screen, "btnGetPin");
  Press(*screen, "btnGetPin");
  // Both presses have run by now but no reply has been handled, so a second request would show
  // here as a second overlay.
  EXPECT_EQ(phone->VisibleOverlays().size(), 1u);
  phone->RunUntilIdle();
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  EXPECT_EQ(screen->FormStateForTesting(), Form::EnterPin);

  // Once the reply is in, the button sends again.
  FinishAnimations();
  phone->Tap("btnCancel");
  FinishAnimations();
  server.Enqueue(ScriptedReply(200, R"({"Success":true,"Pin":4712})"));
  phone->Type("textFieldInputNumber", "91234568");
  phone->Tap("btnGetPin");
  // The count runs from the start of the test: one request from the pair of presses and one from
  // this tap.
  EXPECT_EQ(server.Requests().size(), 2u);
}

// The app with a string table whose registration header has letters beyond ASCII.
class RegisterHeaderTest : public InfoFixture {
protected:
  void SetUp() override {
    InfoFixture::SetUp();
    // The resources are copied to a temporary folder, so the changed string table does not touch
    // the one other tests use.
    std::filesystem::copy(ResourcesFolder(), resources_,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    nlohmann::json strings;
    // The stream is a temporary that closes at the end of the statement, so the file is no longer
    // open for reading when it is written again below.
    std::ifstream(resources_ / "strings.json") >> strings;
    strings[InfoTexts::RegisterInfoHeaderKey] = "Registrer nummeret på én gang: æøå";
    // This stream also closes at the end of its statement, so the table is complete on disk before
    // the new phone is made.
    std::ofstream(resources_ / "strings.json") << strings.dump();
    platform::PhoneOptions options;
    options.ResourcesFolder = resources_;
    // Assigning alone would build the new phone while the old one still lived; the reset ends the
    // old one first.
    phone.reset();
    phone = MakePhone(options);
    // The entry point belongs to the phone, so the new one needs it set before the launch.
    phone->SetAppEntry(&Application::Main);
    LaunchWith(true, true);
  }

  // Must stay above resources_, which is a reference to this folder's path; members are
  // initialised in the order they are declared.
  TempFolder temp_{"resources"};
  const std::filesystem::path& resources_ = temp_.Path();
};

TEST_F(RegisterHeaderTest, TheInfoHeaderIsUpperCasedLetterByLetter) {
  MapOutlet<platform::UIButton>("btnRegisterMobile")
      ->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
  phone->RunUntilIdle();
  auto screen = Top<Register>();
  ASSERT_TRUE(screen);
  const auto header = Outlet<platform::UILabel>(*screen, "labInfoHeader");
  // Letters such as æ, ø and å take two bytes each in UTF-8, so upper-casing byte by byte as ASCII
  // would leave them small. The spoken label must get the same text as the visible one.
  EXPECT_EQ(header->Text(), "REGISTRER NUMMERET PÅ ÉN GANG: ÆØÅ");
  EXPECT_EQ(header->AccessibilityLabel(), "REGISTRER NUMMERET PÅ ÉN GANG: ÆØÅ");
}

} // namespace
} // namespace zelvor::test
