/*
 * Runs a sign-up prompt from loading to closing. ViewDidLoad makes the client and fills the
 * outlets, and the button handlers then take over: registering sends the trimmed text through
 * signUp_, and the other two dismiss the prompt. Declining for good and a successful sign-up store
 * the same flag, MemberPromptDeclinedKey. Whichever way the view goes, ViewDidDisappear tells the
 * parent, if it still exists.
 */
#include "screens/mapscreen/MemberViewController.h"

#include "core/SignUpClient.h"
#include "core/StringHelper.h"
#include "foundation/DefaultsKeys.h"
#include "foundation/UserDefaultsStore.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "screens/info/InfoTexts.h"
#include "screens/mapscreen/MainViewController.h"

namespace zelvor {

void MemberViewController::SetParent(const std::shared_ptr<MainViewController>& parent) {
  Parent = parent;
}

std::shared_ptr<MainViewController> MemberViewController::ParentForTesting() const {
  return Parent.lock();
}

void MemberViewController::ViewDidLoad() {
  platform::RequireMainThread("MemberViewController");
  UIViewController::ViewDidLoad();
  // Made before a button can be pressed, because SendMemberRegistration dereferences Client
  // without a check.
  Client = std::make_shared<core::SignUpClient>();
  SetTexts();
  AddTapRecognizer();
}

void MemberViewController::ViewDidDisappear(bool animated) {
  UIViewController::ViewDidDisappear(animated);
  // Reported from here and not from the button handlers, so that one call covers each way of
  // closing.
  if (auto parent = Parent.lock()) {
    parent->OnMemberScreenClosed();
  }
}

void MemberViewController::SetTexts() {
  labHeder->SetText(platform::LocalizedString(InfoTexts::MemberHeaderKey));
  txtEmailOrMobile->SetPlaceholder(platform::LocalizedString(InfoTexts::MemberPlaceholderKey));
  btnRegister->SetTitle(platform::LocalizedString(InfoTexts::MemberRegisterTitleKey),
                        platform::UIControlStateNormal);
  btnAskMeLater->SetTitle(platform::LocalizedString(InfoTexts::MemberAskLaterTitleKey),
                          platform::UIControlStateNormal);
  btnDontAskMeAgain->SetTitle(platform::LocalizedString(InfoTexts::MemberDontAskTitleKey),
                              platform::UIControlStateNormal);
}

void MemberViewController::AddTapRecognizer() {
  // The recogniser belongs to the view, so its action reaches the view through the recogniser.
  View()->AddGestureRecognizer(
      std::make_shared<platform::UITapGestureRecognizer>([](platform::UITapGestureRecognizer& tap) {
        if (auto view = tap.View()) {
          view->EndEditing(true);
        }
      }));
}

void MemberViewController::OnBtnRegisterClicked() {
  // Blank input is ignored and the prompt stays open: "  123 " is sent as "123", while "   " sends
  // nothing.
  const std::string text = core::StringHelper::Trim(txtEmailOrMobile->Text());
  if (!text.empty()) {
    SendMemberRegistration(text);
  }
}

// Stores nothing, so the declined flag keeps its value.
void MemberViewController::OnBtnAskMeLaterClicked() { DismissViewController(true); }

void MemberViewController::OnBtnDontAskAgainClicked() {
  UserDefaultsStore::SetBool(true, DefaultsKeys::MemberPromptDeclinedKey);
  DismissViewController(true);
}

void MemberViewController::SendMemberRegistration(const std::string& text) {
  // The reply may come after the prompt has been dismissed, so the closing action holds it weakly.
  const auto close = platform::BindWeak(
      this, [](MemberViewController& self) { self.DismissViewController(true); });
  signUp_.Send(*Client, View(), text, [close](bool ok) {
    // A failed sign-up leaves the flag unset and the prompt open, so the user can correct the text
    // and register again.
    if (!ok) {
      return;
    }
    // A sign-up that went through is declined for good even when the prompt is gone.
    UserDefaultsStore::SetBool(true, DefaultsKeys::MemberPromptDeclinedKey);
    close();
  });
}

} // namespace zelvor
