/*
 * Leads the user through registering a mobile number: enter the number, enter the PIN, then
 * registered with the choice to delete. ViewWillAppear picks the step from the stored settings and
 * shows it without animation; after that the button actions set FormState and start the matching
 * animation. A PIN request reports back on the main queue, where success stores the number and
 * moves to the PIN step. The animations disable the four form buttons while views change places,
 * which also stops the keyboard's Done. The outlets must exist before ViewWillAppear runs.
 */
#include "screens/info/RegisterMobileController.h"

#include "core/RegistrationService.h"
#include "core/StringHelper.h"
#include "foundation/AlertHelper.h"
#include "foundation/AppColors.h"
#include "foundation/AppDelegate.h"
#include "foundation/AppFonts.h"
#include "foundation/AppSettings.h"
#include "foundation/HudHelper.h"
#include "foundation/OsVersion.h"
#include "foundation/ScreenConstants.h"
#include "foundation/TextKeys.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIToolbar.h"
#include "screens/info/BackButtonTitle.h"
#include "screens/info/InfoTexts.h"

#include <charconv>
#include <cstdint>

namespace zelvor {
namespace {

// Console lines; none carries a PIN.
constexpr const char* StateNumberLine = "Registration: no number stored, asking for one";
constexpr const char* StatePinLine = "Registration: number stored, asking for the PIN";
constexpr const char* StateRegisteredLine = "Registration: number registered";
constexpr const char* SetupTextsLine = "Registration: setting the texts";
constexpr const char* GetPinLine = "Registration: get PIN";
constexpr const char* PinIssuedLine = "Registration: PIN issued for ";
constexpr const char* PinFailedLine = "Registration: the PIN request failed";
constexpr const char* SavePinLine = "Registration: checking the PIN";
constexpr const char* CancelLine = "Registration: cancelled";
constexpr const char* DeleteLine = "Registration: number deleted";
constexpr const char* KeyboardCancelLine = "Registration: keyboard cancelled";
constexpr const char* KeyboardDoneLine = "Registration: keyboard done";
// Written when AnimateToState is asked for the registered step, which AnimateToRegistered handles
// instead.
constexpr const char* UnknownStateLine = "Registration: no animation for the state";

constexpr const char* RegistrationInfoUrl = InfoTexts::InfoWebAddress;

// The length of one fade; going forward takes two of them in a row, the old views out and then the
// new ones in.
constexpr double ShortAnimation = 0.5;
// Going back to the number step is a single, longer fade in which old and new views cross.
constexpr double LongAnimation = 1.0;
constexpr double RedAlpha = 0.7;

// Characters (code points), not bytes: a number may be typed with letters of any script.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return count;
}

platform::TextAttributes Attributes(const std::shared_ptr<const platform::UIFont>& font) {
  return {AppColors::Color2(), font, std::nullopt};
}

// Keeps the spoken text the same as the shown one; setting the text alone would leave the old
// label to be read out.
void SetLabel(platform::UILabel& label, const std::string& text) {
  label.SetText(text);
  label.SetAccessibilityLabel(text);
}

void SetAccessibility(platform::UIView& view, const char* labelKey, const char* hintKey) {
  view.SetIsAccessibilityElement(true);
  view.SetAccessibilityLabel(platform::LocalizedString(labelKey));
  view.SetAccessibilityHint(platform::LocalizedString(hintKey));
}

// With an alpha of 0 the view takes part in the layout but cannot be seen yet, which is where a
// fade in has to start. Unhiding is needed because alpha has no effect on a hidden view.
void Show(platform::UIView& view, double alpha) {
  view.SetAlpha(alpha);
  view.SetHidden(false);
}

} // namespace

RegisterMobileController::RegisterMobileController()
    : GlyphAttributes(Attributes(AppFonts::FontC15())),
      TextAttributes(Attributes(AppFonts::FontA15())) {}

void RegisterMobileController::ViewWillAppear(bool animated) {
  platform::RequireMainThread("RegisterMobileController");
  UIViewController::ViewWillAppear(animated);
  const auto settings = AppSettings::Instance();
  // Made anew at each appearance, and before a button can call RequestPinAsync, which uses it
  // unchecked.
  Registration = std::make_shared<core::RegistrationService>(settings);
  // A missing number and an empty one count the same: both lead to the number step.
  if (settings->MobileNumber().value_or(std::string()).empty()) {
    platform::Console::WriteLine(StateNumberLine);
    FormState = RegistrationFormState::EnterNumber;
    ShowNumberStep();
  } else if (!settings->IsMobileRegistered()) {
    platform::Console::WriteLine(StatePinLine);
    FormState = RegistrationFormState::EnterPin;
    ShowPinStep();
  } else {
    platform::Console::WriteLine(StateRegisteredLine);
    FormState = RegistrationFormState::Registered;
    ShowRegisteredStep();
  }
  // Needs FormState from the branches above, since the form's header depends on it.
  SetupTexts(FormState);
  SetupBackButton();
  SetupInfoText();
  // Each toolbar is tied to the button of its own step, so that Done on the number field asks for
  // a PIN and Done on the PIN field checks it.
  AddKeyboardToolbar(textFieldInputNumber, btnGetPin, &RegisterMobileController::OnKeyboardCancel,
                     &RegisterMobileController::OnKeyboardDone);
  AddKeyboardToolbar(textFieldInputPin, btnSavePin, &RegisterMobileController::OnKeyboardCancel,
                     &RegisterMobileController::OnKeyboardDone);
  textFieldInputNumber->SetAccessibilityLabel(
      platform::LocalizedString(InfoTexts::RegisterNumberAccessKey));
  textFieldInputPin->SetAccessibilityLabel(
      platform::LocalizedString(InfoTexts::RegisterPinAccessKey));
}

void RegisterMobileController::OnBtnBackClicked() {
  if (auto navigation = NavigationController()) {
    navigation->PopViewController(true);
  }
}

void RegisterMobileController::OnBtnGetPinClicked() {
  platform::Console::WriteLine(GetPinLine);
  RequestPinAsync(textFieldInputNumber->Text());
}

void RegisterMobileController::OnBtnSavePinClicked() {
  platform::Console::WriteLine(SavePinLine);
  // Trimmed here because IsPinCorrect refuses any character that is not part of the number, a
  // blank at the end included.
  const std::string pin = core::StringHelper::Trim(textFieldInputPin->Text());
  if (IsPinCorrect(pin)) {
    textFieldInputPin->ResignFirstResponder();
    FormState = RegistrationFormState::Registered;
    // Stored before the animation starts, so the registration holds even if the screen is left
    // while the views still fade.
    AppSettings::Instance()->SetIsMobileRegistered(true);
    AnimateToRegistered();
  } else {
    // The step stays as it is, so the user can type the PIN again.
    RejectInput(*textFieldInputPin, InfoTexts::RegisterWrongPinKey);
  }
}

void RegisterMobileController::OnBtnCancelClicked() {
  platform::Console::WriteLine(CancelLine);
  // Drops the number that was stored when the PIN was issued; otherwise the next appearance could
  // open at the PIN step again.
  ClearFields();
  FormState = RegistrationFormState::EnterNumber;
  AnimateToState(RegistrationFormState::EnterNumber);
}

void RegisterMobileController::OnBtnDeleteClicked() {
  platform::Console::WriteLine(DeleteLine);
  ClearFields();
  FormState = RegistrationFormState::EnterNumber;
  // Differs from cancelling in what has to fade out: here the delete button and the header change,
  // there the PIN field with its two buttons.
  AnimateBackToStart();
}

// LoadView already shows the number step, so only the line under the field is added.
void RegisterMobileController::ShowNumberStep() { AddBottomLine(*textFieldInputNumber); }

void RegisterMobileController::ShowPinStep() {
  // FormState has to be set before this, as it decides which views are unhidden.
  SetFormState(FormState);
  AddBottomLine(*textFieldInputPin);
}

void RegisterMobileController::ShowRegisteredStep() { SetFormState(FormState); }

// Shows a later step at once, without animation. For the number step it returns and leaves the
// views as they are. It only unhides the cancel or the delete button and does not hide the other
// one, so it counts on the hidden state LoadView gave them.
void RegisterMobileController::SetFormState(RegistrationFormState state) {
  if (state != RegistrationFormState::EnterPin && state != RegistrationFormState::Registered) {
    return;
  }
  // The number comes from the settings, not from the input field, which is empty when the screen
  // opens with a number already stored.
  SetLabel(*labEnteredNumber, AppSettings::Instance()->MobileNumber().value_or(std::string()));
  labEnteredNumber->SetHidden(false);
  textFieldInputNumber->SetHidden(true);
  btnGetPin->SetHidden(true);
  const bool pinStep = state == RegistrationFormState::EnterPin;
  textFieldInputPin->SetHidden(!pinStep);
  btnSavePin->SetHidden(!pinStep);
  if (pinStep) {
    btnCancel->SetHidden(false);
  } else {
    btnDelete->SetHidden(false);
  }
}

void RegisterMobileController::SetupTexts(RegistrationFormState state) {
  platform::Console::WriteLine(SetupTextsLine);
  SetLabel(*labInfoHeader, core::StringHelper::Forward(
                               platform::LocalizedString(InfoTexts::RegisterInfoHeaderKey)));
  textFieldInputNumber->SetPlaceholder(
      platform::LocalizedString(InfoTexts::RegisterNumberPlaceholderKey));
  textFieldInputPin->SetPlaceholder(
      platform::LocalizedString(InfoTexts::RegisterPinPlaceholderKey));
  SetFormHeader(state == RegistrationFormState::Registered ? InfoTexts::RegisterFormHeaderDoneKey
                                                           : InfoTexts::RegisterFormHeaderKey);
  // The table holds plain pointers to buttons that the outlets own, and it lives only for this
  // call. A new button needs its title, label and hint keys in this order.
  const struct {
    platform::UIButton* button;
    const char* title;
    const char* label;
    const char* hint;
  } buttons[] = {
      {btnGetPin.get(), InfoTexts::RegisterGetPinTitleKey, InfoTexts::RegisterGetPinLabelKey,
       InfoTexts::RegisterGetPinHintKey},
      {btnSavePin.get(), InfoTexts::RegisterSavePinTitleKey, InfoTexts::RegisterSavePinLabelKey,
       InfoTexts::RegisterSavePinHintKey},
      {btnCancel.get(), InfoTexts::RegisterCancelTitleKey, InfoTexts::RegisterCancelLabelKey,
       InfoTexts::RegisterCancelHintKey},
      {btnDelete.get(), InfoTexts::RegisterDeleteTitleKey, InfoTexts::RegisterDeleteLabelKey,
       InfoTexts::RegisterDeleteHintKey},
  };
  for (const auto& item : buttons) {
    item.button->SetTitle(platform::LocalizedString(item.title), platform::UIControlStateNormal);
    SetAccessibility(*item.button, item.label, item.hint);
  }
}

void RegisterMobileController::SetFormHeader(const char* key) {
  SetLabel(*labFormHeader, platform::LocalizedString(key));
}

void RegisterMobileController::SetupBackButton() {
  btnBack->SetAttributedTitle(BackButtonTitle::Make(GlyphAttributes, TextAttributes),
                              platform::UIControlStateNormal);
  SetAccessibility(*btnBack, InfoTexts::BackLabelKey, InfoTexts::BackHintKey);
}

void RegisterMobileController::SetupInfoText() {
  const std::string link = platform::LocalizedString(InfoTexts::RegisterInfoLinkKey);
  const std::string text = platform::LocalizedString(InfoTexts::RegisterInfoTextKey) + " " + link;
  platform::NSAttributedString attributed(
      text, platform::TextAttributes{AppColors::Color4(), AppFonts::FontA15(), std::nullopt});
  // Attributed ranges count UTF-16 units while the string holds UTF-8 bytes, so link.size() would
  // be too long as soon as the translation has a letter outside ASCII.
  const std::size_t linkLength = platform::Utf16::Length(link);
  // The link is the tail of the text, so its start is counted from the end. For "Read more" and
  // the link "terms" the length is 9 + 1 + 5 = 15, and the range starts at 10 with a length of 5.
  attributed.AddLink(RegistrationInfoUrl, {attributed.Length() - linkLength, linkLength});
  // Negative insets take away the space a text view keeps around its text, so that the text lines
  // up with the labels.
  textInfoText->SetTextContainerInset({-10.0, -6.0, -10.0, -6.0});
  textInfoText->SetAttributedText(std::move(attributed));
  textInfoText->SetLinkTextAttributes({AppColors::Color2(), nullptr, std::nullopt});
  textInfoText->SetLineFragmentPadding(0.0);
  // Comes after the text, the insets and the padding, because the fitted size depends on all
  // three.
  textInfoText->SizeToFit();
  textInfoText->SetAccessibilityLabel(text);
}

// Puts a bar with Cancel and Done above the keyboard of one field. The two actions are member
// pointers, called on the screen with the field and, for Done, also with the button that Done
// stands for. An item does nothing once the screen or a view it needs is gone.
void RegisterMobileController::AddKeyboardToolbar(
    const std::shared_ptr<platform::UITextField>& field,
    const std::shared_ptr<platform::UIButton>& button,
    void (RegisterMobileController::*cancelAction)(platform::UITextField& field),
    void (RegisterMobileController::*doneAction)(platform::UITextField& field,
                                                 platform::UIButton& button)) {
  // The field holds its toolbar, so the items hold the field, the button and the screen weakly.
  std::weak_ptr<platform::UITextField> weakField = field;
  std::weak_ptr<platform::UIButton> weakButton = button;
  auto toolbar = std::make_shared<platform::UIToolbar>(platform::CGRect::Make(0, 0, 320, 50));
  toolbar->SetBarStyle(platform::UIBarStyle::Default);
  toolbar->SetItems({
      std::make_shared<platform::UIBarButtonItem>(
          platform::UIBarButtonSystemItem::Cancel,
          platform::BindWeak(this,
                             [weakField, cancelAction](RegisterMobileController& self) {
                               if (auto target = weakField.lock()) {
                                 (self.*cancelAction)(*target);
                               }
                             })),
      std::make_shared<platform::UIBarButtonItem>(platform::UIBarButtonSystemItem::FlexibleSpace),
      std::make_shared<platform::UIBarButtonItem>(
          platform::UIBarButtonSystemItem::Done,
          platform::BindWeak(this,
                             [weakField, weakButton, doneAction](RegisterMobileController& self) {
                               // Both locks are held until the action returns, so neither view can
                               // go away during the call.
                               auto target = weakField.lock();
                               auto pressed = weakButton.lock();
                               if (target && pressed) {
                                 (self.*doneAction)(*target, *pressed);
                               }
                             })),
  });
  // The height and width given above are only a start; the bar is fitted before the field takes
  // it.
  toolbar->SizeToFit();
  field->SetInputAccessoryView(toolbar);
}

// Empties only this one field and closes the keyboard. The step and the stored number stay, unlike
// with the form's own cancel button.
void RegisterMobileController::OnKeyboardCancel(platform::UITextField& field) {
  field.ResignFirstResponder();
  field.SetText(std::string());
  platform::Console::WriteLine(KeyboardCancelLine);
}

void RegisterMobileController::OnKeyboardDone(platform::UITextField& field,
                                              platform::UIButton& button) {
  // The keyboard is closed even when the button is disabled and the press leads no further.
  field.ResignFirstResponder();
  platform::Console::WriteLine(KeyboardDoneLine);
  // Done stands for the button, so it does nothing while the button takes no touches.
  if (button.IsEnabled()) {
    // Goes through the button's own target instead of calling a method, so Done and a tap on the
    // button take the same path.
    button.SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
  }
}

// Checks the prefix and the number of characters, after trimming. With the prefix the whole must
// have 11 characters, without it 8. Text of 8 characters that begins with the prefix is therefore
// refused.
bool RegisterMobileController::IsValidMobileNumber(const std::string& text) {
  const std::string trimmed = core::StringHelper::Trim(text);
  const std::size_t length = CharacterCount(trimmed);
  return trimmed.starts_with(ScreenConstants::CountryPrefix) ? length == 11 : length == 8;
}

// Gives the stored form of a number that IsValidMobileNumber accepted: 8 characters get the prefix
// in front, and a number that has it already is only trimmed. Other text comes back trimmed but
// otherwise unchanged, so validation has to come first.
std::string RegisterMobileController::NormalizeMobileNumber(const std::string& text) {
  const std::string trimmed = core::StringHelper::Trim(text);
  if (!trimmed.starts_with(ScreenConstants::CountryPrefix) && CharacterCount(trimmed) == 8) {
    return ScreenConstants::CountryPrefix + trimmed;
  }
  return trimmed;
}

// One PIN request at a time: a second get-PIN while one is on its way sends nothing.
void RegisterMobileController::RequestPinAsync(const std::string& text) {
  // Checked before the text, so a second press while a request runs does not mark or empty the
  // field either.
  if (pinRequest_.IsSending()) {
    return;
  }
  if (!IsValidMobileNumber(text)) {
    RejectInput(*textFieldInputNumber, InfoTexts::RegisterInvalidNumberKey);
    return;
  }
  textFieldInputNumber->ResignFirstResponder();
  // Validation looked at the text as typed; from here on only the normalized form is sent, stored
  // and shown.
  const std::string number = NormalizeMobileNumber(text);
  const auto& hub = Hub();
  // The answer may come after the screen is gone, so it is bound weakly. It keeps its own copy of
  // the number, because this call has returned by then and the field may have changed.
  const auto showAnswer =
      platform::BindWeak(this, [number](RegisterMobileController& self, bool success) {
        if (success) {
          platform::Console::WriteLine(PinIssuedLine + number);
          // The number is stored only once a PIN was issued. A failed request leaves the settings
          // untouched, and the screen opens at the number step next time.
          AppSettings::Instance()->SetMobileNumber(number);
          SetLabel(*self.labEnteredNumber,
                   AppSettings::Instance()->MobileNumber().value_or(std::string()));
          self.FormState = RegistrationFormState::EnterPin;
          // Comes after the label has its text, since the animation fades that label in.
          self.AnimateToState(RegistrationFormState::EnterPin);
          return;
        }
        platform::Console::WriteLine(PinFailedLine);
        auto alert = std::make_shared<platform::UIAlertView>(
            platform::LocalizedString(AlertHelper::MessageAlertTitleKey),
            platform::LocalizedString(TextKeys::SignUpFailedTextKey),
            ScreenConstants::AlertButtonTitle);
        alert->Show();
      });
  // Takes three parts: one that shows the overlay and returns it, one that sends the request, and
  // the one that handles the answer. The sending part borrows the number and the hub by reference,
  // so it must run before this method returns.
  pinRequest_.SendOneAtATime(
      [this] {
        // The overlay lies on the window.
        Overlay = HudHelper::ShowOnWindow(Overlay,
                                          platform::LocalizedString(TextKeys::WaitingTextKey), 0);
        return Overlay;
      },
      [this, &number, &hub](std::function<void(bool)> finished) {
        Registration->RequestPinAsync(
            number, ScreenConstants::ClientTagText, OsVersion::Get().ToString(),
            hub.AppVersion.value_or(std::string()),
            [finished = std::move(finished)](std::future<core::PinResult> answer) {
              bool success = false;
              try {
                // Getting the result rethrows an exception stored in the future. It is caught here
                // and counts as a plain failure, so the request is still finished and the user
                // sees the alert.
                success = answer.get().Success;
              } catch (const std::exception&) {
                success = false;
              }
              // The answer touches views, so it is brought to the main queue. The block borrows
              // its variables by reference and therefore relies on InvokeOnMain having run it
              // before returning.
              platform::MainQueue::InvokeOnMain([&] { finished(success); });
            });
      },
      showAnswer);
}

// Compares as numbers, so "0042" matches a stored 42. The whole text has to be read: "42x" stops
// before the end and is refused, and so is a value too large for 32 bits, which sets the error.
bool RegisterMobileController::IsPinCorrect(const std::string& text) {
  const int stored = AppSettings::Instance()->Pin();
  std::int32_t entered = 0;
  const char* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(text.data(), end, entered);
  // A stored 0 means no PIN was issued; it must not let "0" register the number.
  return stored != 0 && !text.empty() && error == std::errc() && next == end && entered == stored;
}

// Both ways back to the number step start here. The label with the entered number is left alone,
// so it can fade out with its text.
void RegisterMobileController::ClearFields() {
  AppSettings::ResetAll();
  textFieldInputNumber->SetText(std::string());
  textFieldInputPin->SetText(std::string());
}

// The back button is not in the list, so the screen can be left during an animation.
// OnKeyboardDone asks the button whether it is enabled, so this holds back Done as well.
void RegisterMobileController::SetButtonsEnabled(bool enabled) {
  // The list holds pointers to the outlets, which avoids copying the shared pointers.
  for (const auto* button : {&btnGetPin, &btnSavePin, &btnCancel, &btnDelete}) {
    (*button)->SetEnabled(enabled);
  }
}

void RegisterMobileController::AddBottomLine(platform::UIView& view) {
  auto line = std::make_shared<platform::CALayer>();
  line->SetBackgroundColor(AppColors::Color2());
  // The layer's frame is in the field's own coordinates, so 49 is the last point of a field 50
  // high. The width is the screen's less the two margins of 16.
  line->SetFrame(platform::CGRect::Make(0, 49, View()->Frame().Width() - 32, 1));
  view.Layer().AddSublayer(line);
}

// Marks a refused entry. The text must be emptied first, because a placeholder shows only in an
// empty field and the message would otherwise stay hidden.
void RegisterMobileController::RejectInput(platform::UITextField& field,
                                           const char* placeholderKey) {
  field.SetText(std::string());
  platform::NSAttributedString placeholder(platform::LocalizedString(placeholderKey));
  // The range covers the whole message, counted in the units of the attributed text.
  placeholder.AddForegroundColor(AppColors::Color3().WithAlphaComponent(RedAlpha),
                                 {0, placeholder.Length()});
  field.SetAttributedPlaceholder(std::move(placeholder));
  ShakeField(field);
}

// Undoes what RejectInput left: the plain placeholder takes the place of the red message, and the
// border ShakeField drew goes away. The animations call it once the field is hidden, so the change
// is not seen.
void RegisterMobileController::ResetField(platform::UITextField& field,
                                          const char* placeholderKey) {
  field.SetPlaceholder(platform::LocalizedString(placeholderKey));
  field.Layer().SetBorderColor(platform::UIColor::ClearColor());
  field.Layer().SetBorderWidth(0.0);
}

void RegisterMobileController::ShakeField(platform::UITextField& field) {
  // The border stays after the shaking ends, until ResetField removes it.
  field.Layer().SetBorderColor(AppColors::Color3());
  field.Layer().SetBorderWidth(2.0);
  const platform::CGPoint centre = field.Center();
  platform::CABasicAnimation shake;
  shake.KeyPath = InfoTexts::ShakeAnimationKey;
  // One pass takes 0.05 seconds; with the way back and two repeats the shaking lasts 0.05 * 2 * 2
  // = 0.2 seconds.
  shake.Duration = 0.05;
  shake.RepeatCount = 2;
  shake.Autoreverses = true;
  // Swings 3 points to either side of the field's centre: for a centre at 160 it runs between 157
  // and 163. The animation changes only what is drawn, so the field ends where it was.
  shake.FromValue = platform::CGPoint{centre.X - 3.0, centre.Y};
  shake.ToValue = platform::CGPoint{centre.X + 3.0, centre.Y};
  // Under a fixed key a new animation replaces one still running, so quick presses do not pile up.
  field.Layer().AddAnimation(shake, InfoTexts::ShakeAnimationKey);
}

// Fades between the number step and the PIN step, in either direction. It does not set FormState;
// the callers do that first. The views to come are unhidden at alpha 0 before the fade, and the
// old ones are hidden only after it, as hiding them earlier would cut the fade short.
void RegisterMobileController::AnimateToState(RegistrationFormState state) {
  if (state == RegistrationFormState::EnterPin) {
    // Stays in force through both fades below, until the inner completion enables the buttons
    // again.
    SetButtonsEnabled(false);
    Show(*labEnteredNumber, 0.0);
    Show(*textFieldInputPin, 0.0);
    AddBottomLine(*textFieldInputPin);
    Show(*btnSavePin, 0.0);
    Show(*btnCancel, 0.0);
    platform::UIView::Animate(
        ShortAnimation, 0.0, platform::UIViewAnimationOptionNone,
        [this] {
          labEnteredNumber->SetAlpha(1.0);
          textFieldInputNumber->SetAlpha(0.0);
          btnGetPin->SetAlpha(0.0);
        },
        platform::BindWeak(this, [](RegisterMobileController& self) {
          self.textFieldInputNumber->SetHidden(true);
          // The number field is reset now that it is out of sight, so that it comes back without
          // an earlier refusal's message and border.
          self.ResetField(*self.textFieldInputNumber, InfoTexts::RegisterNumberPlaceholderKey);
          self.btnGetPin->SetHidden(true);
          // The PIN field and its buttons wait for this second fade because they overlap the
          // number field and the get-PIN button, which have just gone.
          platform::UIView::Animate(
              ShortAnimation, 0.0, platform::UIViewAnimationOptionNone,
              [&self] {
                self.btnSavePin->SetAlpha(1.0);
                self.btnCancel->SetAlpha(1.0);
                self.textFieldInputPin->SetAlpha(1.0);
              },
              platform::BindWeak(
                  &self, [](RegisterMobileController& again) { again.SetButtonsEnabled(true); }));
        }));
  } else if (state == RegistrationFormState::EnterNumber) {
    SetButtonsEnabled(false);
    Show(*textFieldInputNumber, 0.0);
    AddBottomLine(*textFieldInputNumber);
    Show(*btnGetPin, 0.0);
    platform::UIView::Animate(
        LongAnimation, 0.0, platform::UIViewAnimationOptionNone,
        [this] {
          textFieldInputPin->SetAlpha(0.0);
          labEnteredNumber->SetAlpha(0.0);
          textFieldInputNumber->SetAlpha(1.0);
          btnGetPin->SetAlpha(1.0);
          btnSavePin->SetAlpha(0.0);
          btnCancel->SetAlpha(0.0);
        },
        platform::BindWeak(this, [](RegisterMobileController& self) {
          self.textFieldInputPin->SetHidden(true);
          // Clears the mark of a wrong PIN, so the next PIN step starts with its usual
          // placeholder.
          self.ResetField(*self.textFieldInputPin, InfoTexts::RegisterPinPlaceholderKey);
          self.labEnteredNumber->SetHidden(true);
          self.btnSavePin->SetHidden(true);
          self.btnCancel->SetHidden(true);
          self.SetButtonsEnabled(true);
        }));
  } else {
    platform::Console::WriteLine(UnknownStateLine);
  }
}

// Leaves the PIN step after a correct PIN. The label with the number stays, since the registered
// step shows it too.
void RegisterMobileController::AnimateToRegistered() {
  // Unhidden at alpha 0 and raised only in the completion, because the button shares its place
  // with the PIN field that is still fading out.
  Show(*btnDelete, 0.0);
  SetButtonsEnabled(false);
  platform::UIView::Animate(
      ShortAnimation, 0.0, platform::UIViewAnimationOptionNone,
      [this] {
        textFieldInputPin->SetAlpha(0.0);
        btnSavePin->SetAlpha(0.0);
        btnCancel->SetAlpha(0.0);
        SetFormHeader(InfoTexts::RegisterFormHeaderDoneKey);
      },
      platform::BindWeak(this, [](RegisterMobileController& self) {
        self.textFieldInputPin->SetHidden(true);
        self.btnSavePin->SetHidden(true);
        self.btnCancel->SetHidden(true);
        // The screen is used directly here because this block runs within the call; nothing is
        // left to do after this fade, so it has no completion.
        platform::UIView::Animate(ShortAnimation, [&self] { self.btnDelete->SetAlpha(1.0); });
        self.SetButtonsEnabled(true);
      }));
}

// Returns from the registered step to the number step after the number was deleted, in one fade
// that also puts the form's first header back.
void RegisterMobileController::AnimateBackToStart() {
  SetButtonsEnabled(false);
  Show(*btnGetPin, 0.0);
  Show(*textFieldInputNumber, 0.0);
  AddBottomLine(*textFieldInputNumber);
  platform::UIView::Animate(
      LongAnimation, 0.0, platform::UIViewAnimationOptionNone,
      [this] {
        SetFormHeader(InfoTexts::RegisterFormHeaderKey);
        labEnteredNumber->SetAlpha(0.0);
        btnGetPin->SetAlpha(1.0);
        textFieldInputNumber->SetAlpha(1.0);
        btnDelete->SetAlpha(0.0);
      },
      platform::BindWeak(this, [](RegisterMobileController& self) {
        self.btnDelete->SetHidden(true);
        self.labEnteredNumber->SetHidden(true);
        // Emptied only after the label is hidden; doing it earlier would make the number vanish at
        // once instead of fading.
        SetLabel(*self.labEnteredNumber, std::string());
        self.SetButtonsEnabled(true);
      }));
}

} // namespace zelvor
