/*
 * Puts the last question before a stored position is removed. Loading fills the texts of the
 * outlets LoadView made, a tap on the remove button opens an alert, and its answer arrives in
 * OnRemoveAlertClicked. The controller deletes nothing itself: it posts a notification and leaves,
 * so the removal rests on whoever observes that.
 */
#include "screens/callarea/ConfirmDeleteViewController.h"

#include "foundation/NotificationNames.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "screens/EmergencyTexts.h"
#include "screens/callarea/CallAreaTexts.h"

namespace zelvor {

void ConfirmDeleteViewController::ViewDidLoad() {
  platform::RequireMainThread("ConfirmDeleteViewController");
  UIViewController::ViewDidLoad();
  SetTexts();
}

void ConfirmDeleteViewController::SetTexts() {
  labHeader->SetText(platform::LocalizedString(CallAreaTexts::ConfirmDeleteHeaderKey));
  btnRemoveStoredPosition->SetTitle(platform::LocalizedString(CallAreaTexts::RemoveButtonTitleKey),
                                    platform::UIControlStateNormal);
}

void ConfirmDeleteViewController::OnRemoveStoredPosition() {
  platform::RequireMainThread("ConfirmDeleteViewController");
  // The confirming text takes the cancel button's place and so gets index 0, while No gets index
  // 1. Swapping them would make No remove the position.
  auto alert = std::make_shared<platform::UIAlertView>(
      platform::LocalizedString(CallAreaTexts::RemoveAlertTitleKey),
      platform::LocalizedString(CallAreaTexts::RemoveAlertMessageKey),
      platform::LocalizedString(CallAreaTexts::RemoveAlertConfirmKey),
      std::vector<std::string>{platform::LocalizedString(EmergencyTexts::NoButtonKey)});
  alert->SetClickedHandler(
      platform::BindWeak(this, &ConfirmDeleteViewController::OnRemoveAlertClicked));
  alert->Show();
}

void ConfirmDeleteViewController::OnRemoveAlertClicked(int buttonIndex) {
  if (buttonIndex != 0) {
    return;
  }
  // Synchronous: the call-area screen has removed and saved the position before the pop.
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::RemoveStoredPositionNotification, this);
  // Without a navigation controller the notification has still gone out; only the screen stays.
  if (auto navigation = NavigationController()) {
    navigation->PopViewController(true);
  }
}

} // namespace zelvor
