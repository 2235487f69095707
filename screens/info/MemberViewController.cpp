#include "screens/info/MemberViewController.h"

#include "core/SignUpClient.h"
#include "core/StringHelper.h"
#include "foundation/DefaultsKeys.h"
#include "foundation/HudHelper.h"
#include "foundation/TextKeys.h"
#include "foundation/UserDefaultsStore.h"
#include "foundation/WeakBind.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "screens/emergency/MainViewController.h"
#include "screens/info/InfoTexts.h"
#include "screens/info/SignUpRequest.h"

namespace zelvor {

// A sign-up still on its way: its overlay goes with the prompt, not with the reply. An overlay
// whose reply came is hidden already.
MemberViewController::~MemberViewController() {
  if (IsSending) {
    HudHelper::Hide(Overlay);
  }
}

void MemberViewController::SetParent(const std::shared_ptr<MainViewController>& parent) {
  Parent = parent;
}

std::shared_ptr<MainViewController> MemberViewController::ParentForTesting() const {
  return Parent.lock();
}

void MemberViewController::ViewDidLoad() {
  UIViewController::ViewDidLoad();
  Client = std::make_shared<core::SignUpClient>();
  SetTexts();
  AddTapRecognizer();
}

void MemberViewController::ViewDidDisappear(bool animated) {
  UIViewController::ViewDidDisappear(animated);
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
  const std::string text = core::StringHelper::Trim(txtEmailOrMobile->Text());
  if (!text.empty()) {
    SendMemberRegistration(text);
  }
}

void MemberViewController::OnBtnAskMeLaterClicked() { DismissViewController(true); }

void MemberViewController::OnBtnDontAskAgainClicked() {
  UserDefaultsStore::SetBool(true, DefaultsKeys::MemberPromptDeclinedKey);
  DismissViewController(true);
}

// One sign-up at a time: a press while one is on its way does nothing, so that no request goes
// twice and no overlay is left without its reply.
void MemberViewController::SendMemberRegistration(const std::string& text) {
  if (IsSending) {
    return;
  }
  IsSending = true;
  Overlay = HudHelper::ShowOnView(View(), platform::LocalizedString(TextKeys::WaitingTextKey), 0);
  const auto showResult = BindWeak(this, [](MemberViewController& self, bool ok) {
    self.IsSending = false;
    if (ok) {
      self.DismissViewController(true);
    }
  });
  RegisterMemberAsync(text, [showResult, overlay = Overlay](bool ok) {
    HudHelper::Hide(overlay);
    // A sign-up that went through is declined for good even when the prompt is gone.
    if (ok) {
      UserDefaultsStore::SetBool(true, DefaultsKeys::MemberPromptDeclinedKey);
    }
    showResult(ok);
  });
}

void MemberViewController::RegisterMemberAsync(const std::string& text,
                                               std::function<void(bool)> done) {
  SignUpRequest::SendShowingRefusal(*Client, text, this, &MemberViewController::Overlay,
                                    std::move(done));
}

} // namespace zelvor
