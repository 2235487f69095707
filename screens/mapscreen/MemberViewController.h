#pragma once

#include "platform/ui/UIViewController.h"
#include "screens/info/SignUpRequest.h"

#include <memory>
#include <string>

namespace platform {
class UIButton;
class UILabel;
class UITextField;
} // namespace platform

namespace zelvor {

namespace core {
class SignUpClient;
}
class MainViewController;

// The member prompt: invites the user to sign up as a member with an e-mail address or a mobile
// number, to be asked later, or never again. Presented by the map screen, which it tells when
// it has gone.
class MemberViewController : public platform::UIViewController {
public:
  static constexpr const char* ClassName = "MemberViewController";

  // The designer half: outlets made in LoadView (MemberViewController.Outlets.cpp).
  void LoadView() override;
  void ReleaseDesignerOutlets();

  // The map screen hands itself over while it prepares the segue; held weakly.
  void SetParent(const std::shared_ptr<MainViewController>& parent);

  void ViewDidLoad() override;
  void ViewDidDisappear(bool animated) override;

  std::shared_ptr<MainViewController> ParentForTesting() const;

private:
  void OnBtnRegisterClicked();
  void OnBtnAskMeLaterClicked();
  void OnBtnDontAskAgainClicked();

  void SetTexts();
  void AddTapRecognizer();
  // Signs up under the waiting overlay, one at a time; on success the prompt is declined for
  // good and closes. A refusal or no answer shows the reply's messages in one alert.
  void SendMemberRegistration(const std::string& text);

  // The sign-up on its way and its overlay.
  SignUpRequest signUp_;
  std::shared_ptr<core::SignUpClient> Client;
  std::weak_ptr<MainViewController> Parent;

  // Outlets.
  std::shared_ptr<platform::UIButton> btnAskMeLater, btnDontAskMeAgain, btnRegister;
  std::shared_ptr<platform::UILabel> labHeder;
  std::shared_ptr<platform::UITextField> txtEmailOrMobile;
};

} // namespace zelvor
