// The designer half of the newsletter sign-up row: its views, their places and their actions.
#include "screens/info/NewsletterTableCell.h"

#include "platform/base/BindWeak.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "screens/MakeOutlet.h"

namespace zelvor {

using platform::CGRect;

NewsletterTableCell::NewsletterTableCell(std::string reuseIdentifier)
    : UITableViewCell(std::move(reuseIdentifier)) {}

// Creation takes two steps because LoadOutlets calls shared_from_this, which needs a shared_ptr
// that already owns the cell. In the constructor there is none yet and the call would throw. A
// cell made by the constructor alone has no outlets, so Setup must not be called on it.
std::shared_ptr<NewsletterTableCell> NewsletterTableCell::Create(std::string reuseIdentifier) {
  auto cell = std::make_shared<NewsletterTableCell>(std::move(reuseIdentifier));
  cell->LoadOutlets();
  return cell;
}

void NewsletterTableCell::LoadOutlets() {
  const double width = platform::UIScreen::MainScreen().Bounds().Size.Width;
  auto self = shared_from_this();
  labHeader =
      MakeOutlet<platform::UILabel>("labHeader", CGRect::Make(16, 10, width - 32, 60), self);
  // No limit on the lines, so a long translation can wrap within the 60 points.
  labHeader->SetNumberOfLines(0);
  labHeader->SetFont(platform::UIFont::SystemFontOfSize(15.0));
  txtEmailOrMobile = MakeOutlet<platform::UITextField>("txtEmailOrMobile",
                                                       CGRect::Make(16, 78, width - 32, 36), self);
  txtEmailOrMobile->SetKeyboardType(platform::UIKeyboardType::EmailAddress);
  txtEmailOrMobile->SetBorderStyle(platform::UITextBorderStyle::RoundedRect);
  // The two buttons share the width left after margins of 16 at both sides and 16 between them. At
  // a width of 320 each gets (320 - 48) / 2 = 136: this one runs from 16 to 152, the other from
  // 168 to 304.
  btnSend =
      MakeOutlet<platform::UIButton>("btnSend", CGRect::Make(16, 130, (width - 48) / 2, 44), self);
  btnNoThanks = MakeOutlet<platform::UIButton>(
      "btnNoThanks", CGRect::Make(32 + (width - 48) / 2, 130, (width - 48) / 2, 44), self);

  btnSend->AddTarget(platform::BindWeak(this, &NewsletterTableCell::OnSendClicked),
                     platform::UIControlEventTouchUpInside);
  btnNoThanks->AddTarget(platform::BindWeak(this, &NewsletterTableCell::OnNoThankyouClicked),
                         platform::UIControlEventTouchUpInside);
  // Sent on each edit by the user, which lets the send button follow the text while it is typed.
  txtEmailOrMobile->AddTarget(
      platform::BindWeak(this, &NewsletterTableCell::OnEmailOrMobileNumberChanged),
      platform::UIControlEventEditingChanged);
}

void NewsletterTableCell::ReleaseDesignerOutlets() {
  ReleaseOutlets(btnNoThanks, btnSend, labHeader, txtEmailOrMobile);
}

} // namespace zelvor
