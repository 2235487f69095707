#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIViewController.h"
#include "screens/info/SignUpRequest.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class NSLayoutConstraint;
class ProgressHud;
class UIButton;
class UILabel;
class UITextField;
class UITextView;
class UIView;
} // namespace platform

namespace zelvor {

namespace core {
class RegistrationService;
}

// The states of the registration form.
enum class RegistrationFormState : int { EnterNumber = 0, EnterPin = 1, Registered = 2 };

// Registers the user's mobile number: the number is sent to the registration service, which
// issues a PIN; the PIN the user then enters must equal it. A registered number can be deleted,
// which clears every stored setting.
class RegisterMobileController : public platform::UIViewController {
public:
  static constexpr const char* ClassName = "RegisterMobileController";

  RegisterMobileController();

  // The designer half: outlets made in LoadView (RegisterMobileController.Outlets.cpp).
  void LoadView() override;
  void ReleaseDesignerOutlets();

  void ViewWillAppear(bool animated) override;

  // Valid: trimmed, 8 characters, or 11 when it starts with the country prefix.
  static bool IsValidMobileNumber(const std::string& text);
  // Trimmed, with the country prefix put before 8 characters that lack it.
  static std::string NormalizeMobileNumber(const std::string& text);

  RegistrationFormState FormStateForTesting() const { return FormState; }

private:
  void OnBtnBackClicked();
  void OnBtnGetPinClicked();
  void OnBtnSavePinClicked();
  void OnBtnCancelClicked();
  void OnBtnDeleteClicked();

  void ShowNumberStep();
  void ShowPinStep();
  void ShowRegisteredStep();
  void SetFormState(RegistrationFormState state);
  void SetupTexts(RegistrationFormState state);
  void SetupBackButton();
  void SetupInfoText();
  void
  AddKeyboardToolbar(const std::shared_ptr<platform::UITextField>& field,
                     const std::shared_ptr<platform::UIButton>& button,
                     void (RegisterMobileController::*cancelAction)(platform::UITextField& field),
                     void (RegisterMobileController::*doneAction)(platform::UITextField& field,
                                                                  platform::UIButton& button));
  void OnKeyboardCancel(platform::UITextField& field);
  void OnKeyboardDone(platform::UITextField& field, platform::UIButton& button);

  // Asks for a PIN for a valid number under the waiting overlay; an invalid one shakes the field.
  void RequestPinAsync(const std::string& text);
  // The text read as a whole number equals the PIN the service issued. No PIN issued (0), or a
  // text that is not a whole number, never matches.
  static bool IsPinCorrect(const std::string& text);
  void ClearFields();
  void SetButtonsEnabled(bool enabled);
  void AddBottomLine(platform::UIView& view);
  void ShakeField(platform::UITextField& field);
  void AnimateToState(RegistrationFormState state);
  void AnimateToRegistered();
  void AnimateBackToStart();
  // The field's text emptied and its placeholder in red, then a shake.
  void RejectInput(platform::UITextField& field, const char* placeholderKey);
  // The field back to its placeholder and without the red border.
  void ResetField(platform::UITextField& field, const char* placeholderKey);
  void SetFormHeader(const char* key);

  std::shared_ptr<core::RegistrationService> Registration;
  std::shared_ptr<platform::ProgressHud> Overlay;
  // The PIN request: one at a time, under its waiting overlay.
  SignUpRequest pinRequest_;
  const platform::TextAttributes GlyphAttributes;
  const platform::TextAttributes TextAttributes;

  // Outlets.
  std::shared_ptr<platform::UIButton> btnBack, btnCancel, btnDelete, btnGetPin, btnSavePin;
  std::shared_ptr<platform::NSLayoutConstraint> constraintAbortBtnTop, constraintSaveBtnTop;
  std::shared_ptr<platform::UILabel> labEnteredNumber, labFormHeader, labInfoHeader, labInfoText;
  std::shared_ptr<platform::UITextField> textFieldInputNumber, textFieldInputPin;
  std::shared_ptr<platform::UITextView> textInfoText;

  RegistrationFormState FormState = RegistrationFormState::EnterNumber;
};

} // namespace zelvor
