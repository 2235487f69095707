#include "screens/info/NewsletterTableCell.h"

#include "core/StringHelper.h"
#include "foundation/NotificationNames.h"
#include "foundation/WeakBind.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"

namespace zelvor {

void NewsletterTableCell::Setup() {
  btnSend->SetEnabled(false);
  labHeader->SetText(platform::LocalizedString(NewsletterHeaderKey));
  txtEmailOrMobile->SetPlaceholder(platform::LocalizedString(NewsletterPlaceholderKey));
  btnSend->SetTitle(platform::LocalizedString(NewsletterSendTitleKey),
                    platform::UIControlStateNormal);
  btnNoThanks->SetTitle(platform::LocalizedString(NewsletterNoThanksTitleKey),
                        platform::UIControlStateNormal);
  // The field has one return handler, so a press sends once however often the cell is set up.
  txtEmailOrMobile->SetShouldReturn(
      [send = BindWeak(this, &NewsletterTableCell::Send)](platform::UITextField&) {
        send();
        return true;
      });
}

void NewsletterTableCell::OnEmailOrMobileNumberChanged() {
  btnSend->SetEnabled(!core::StringHelper::Trim(txtEmailOrMobile->Text()).empty());
}

void NewsletterTableCell::OnSendClicked() { Send(); }

void NewsletterTableCell::OnNoThankyouClicked() {
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::NewsletterDeclinedNotification, this);
}

void NewsletterTableCell::Send() {
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::NewsletterSendNotification, this,
      {{NotificationNames::NewsletterTextKey, txtEmailOrMobile->Text()}});
}

} // namespace zelvor
