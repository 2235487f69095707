/*
 * Fills the newsletter row and turns the user's choice into notifications. Setup puts in the texts
 * and starts with the send button disabled; edits to the field then switch the button. A press on
 * the button and the return key both end in Send, while declining posts a notification of its own.
 * Setup uses the outlets unchecked, so the cell has to come from Create.
 */
#include "screens/info/NewsletterTableCell.h"

#include "core/StringHelper.h"
#include "foundation/NotificationNames.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "screens/info/InfoTexts.h"

namespace zelvor {

void NewsletterTableCell::Setup() {
  btnSend->SetEnabled(false);
  labHeader->SetText(platform::LocalizedString(InfoTexts::NewsletterHeaderKey));
  txtEmailOrMobile->SetPlaceholder(platform::LocalizedString(InfoTexts::NewsletterPlaceholderKey));
  btnSend->SetTitle(platform::LocalizedString(InfoTexts::NewsletterSendTitleKey),
                    platform::UIControlStateNormal);
  btnNoThanks->SetTitle(platform::LocalizedString(InfoTexts::NewsletterNoThanksTitleKey),
                        platform::UIControlStateNormal);
  // The field has one return handler, so a press sends once however often the cell is set up.
  txtEmailOrMobile->SetShouldReturn(
      [send = platform::BindWeak(this, &NewsletterTableCell::Send)](platform::UITextField&) {
        send();
        return true;
      });
}

void NewsletterTableCell::OnEmailOrMobileNumberChanged() {
  // The text is trimmed for this test only, so blanks alone leave the button disabled, while Send
  // posts the text untrimmed.
  btnSend->SetEnabled(!core::StringHelper::Trim(txtEmailOrMobile->Text()).empty());
}

void NewsletterTableCell::OnSendClicked() { Send(); }

void NewsletterTableCell::OnNoThankyouClicked() {
  // The cell passes itself as the sender; this notification carries no text.
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::NewsletterDeclinedNotification, this);
}

void NewsletterTableCell::Send() {
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::NewsletterSendNotification, this,
      {{NotificationNames::NewsletterTextKey, txtEmailOrMobile->Text()}});
}

} // namespace zelvor
