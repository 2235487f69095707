// The designer half of the registration screen: its views, their places, which of them the
// form starts with, and the actions they send.
#include "screens/info/RegisterMobileController.h"

#include "platform/base/BindWeak.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "screens/MakeOutlet.h"

namespace zelvor {

using platform::CGRect;

// Places the views of all three steps at once, so several share the same room: the entered number
// lies where the number field is, and the delete button where the PIN field is. This works because
// the steps hide what they do not use. A view moved here must be checked against the views of its
// own step and against those it fades over.
void RegisterMobileController::LoadView() {
  const CGRect screen = platform::UIScreen::MainScreen().Bounds();
  const double width = screen.Size.Width;
  // Margins of 16 at both sides. AddBottomLine takes the same 32 off the width, so the line under
  // a field is as long as the field.
  const double inner = width - 32;
  auto root = std::make_shared<platform::UIView>(screen);
  root->SetAccessibilityIdentifier(ClassName);
  SetView(root);

  btnBack = MakeOutlet<platform::UIButton>("btnBack", CGRect::Make(8, 24, 90, 32), root);
  labInfoHeader =
      MakeOutlet<platform::UILabel>("labInfoHeader", CGRect::Make(16, 64, inner, 24), root);
  textInfoText =
      MakeOutlet<platform::UITextView>("textInfoText", CGRect::Make(16, 92, inner, 110), root);
  // A text view opens the links in its text only while it cannot be edited, and SetupInfoText puts
  // one there.
  textInfoText->SetEditable(false);
  labInfoText = MakeOutlet<platform::UILabel>("labInfoText", CGRect::Make(16, 92, inner, 0), root);
  labFormHeader =
      MakeOutlet<platform::UILabel>("labFormHeader", CGRect::Make(16, 214, inner, 24), root);
  labEnteredNumber =
      MakeOutlet<platform::UILabel>("labEnteredNumber", CGRect::Make(16, 244, inner, 30), root);
  // The height of 50 is tied to AddBottomLine, which draws its line at 49 with a thickness of 1,
  // the last point inside the field.
  textFieldInputNumber = MakeOutlet<platform::UITextField>("textFieldInputNumber",
                                                           CGRect::Make(16, 244, inner, 50), root);
  textFieldInputNumber->SetKeyboardType(platform::UIKeyboardType::PhonePad);
  textFieldInputNumber->SetBorderStyle(platform::UITextBorderStyle::RoundedRect);
  // Also 50 high, for the same bottom line.
  textFieldInputPin = MakeOutlet<platform::UITextField>("textFieldInputPin",
                                                        CGRect::Make(16, 284, inner, 50), root);
  textFieldInputPin->SetKeyboardType(platform::UIKeyboardType::NumberPad);
  textFieldInputPin->SetBorderStyle(platform::UITextBorderStyle::RoundedRect);
  btnGetPin = MakeOutlet<platform::UIButton>("btnGetPin", CGRect::Make(16, 310, inner, 44), root);
  btnSavePin = MakeOutlet<platform::UIButton>("btnSavePin", CGRect::Make(16, 350, inner, 44), root);
  btnCancel = MakeOutlet<platform::UIButton>("btnCancel", CGRect::Make(16, 400, inner, 44), root);
  // Starts where the PIN field does; AnimateToRegistered fades that field out before this button
  // fades in.
  btnDelete = MakeOutlet<platform::UIButton>("btnDelete", CGRect::Make(16, 284, inner, 44), root);
  constraintSaveBtnTop = std::make_shared<platform::NSLayoutConstraint>(16.0);
  constraintAbortBtnTop = std::make_shared<platform::NSLayoutConstraint>(6.0);

  // The form starts at the number step.
  for (platform::UIView* view : {static_cast<platform::UIView*>(labEnteredNumber.get()),
                                 static_cast<platform::UIView*>(textFieldInputPin.get()),
                                 static_cast<platform::UIView*>(btnSavePin.get()),
                                 static_cast<platform::UIView*>(btnCancel.get()),
                                 static_cast<platform::UIView*>(btnDelete.get())}) {
    // The casts give the list one element type, as the outlets point to different classes.
    // SetFormState unhides what a stored number needs, and the animations do so when the step
    // changes while the screen is shown.
    view->SetHidden(true);
  }

  // The keyboard toolbar's Done sends this same event to the get-PIN and save-PIN buttons, so the
  // actions must stay registered for it.
  const auto touchUp = platform::UIControlEventTouchUpInside;
  // These actions hold the screen weakly, because the screen owns the buttons through its view and
  // a strong hold would keep both alive.
  btnBack->AddTarget(platform::BindWeak(this, &RegisterMobileController::OnBtnBackClicked),
                     touchUp);
  btnGetPin->AddTarget(platform::BindWeak(this, &RegisterMobileController::OnBtnGetPinClicked),
                       touchUp);
  btnSavePin->AddTarget(platform::BindWeak(this, &RegisterMobileController::OnBtnSavePinClicked),
                        touchUp);
  btnCancel->AddTarget(platform::BindWeak(this, &RegisterMobileController::OnBtnCancelClicked),
                       touchUp);
  btnDelete->AddTarget(platform::BindWeak(this, &RegisterMobileController::OnBtnDeleteClicked),
                       touchUp);
}

void RegisterMobileController::ReleaseDesignerOutlets() {
  ReleaseOutlets(btnBack, btnCancel, btnDelete, btnGetPin, btnSavePin, constraintAbortBtnTop,
                 constraintSaveBtnTop, labEnteredNumber, labFormHeader, labInfoHeader, labInfoText,
                 textFieldInputNumber, textFieldInputPin, textInfoText);
}

} // namespace zelvor
