#include "screens/callarea/ButtonTableCell.h"

#include "foundation/NotificationNames.h"
#include "platform/base/BindWeak.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "screens/MakeOutlet.h"
#include "screens/callarea/CallAreaSupport.h"
#include "screens/callarea/CallAreaTexts.h"

namespace zelvor {

ButtonTableCell::ButtonTableCell() : UITableViewCell(CallAreaTexts::CellIdButton) {}

std::shared_ptr<ButtonTableCell> ButtonTableCell::Create() {
  auto cell = std::make_shared<ButtonTableCell>();
  cell->SetFrame(platform::CGRect::Make(0, 0, 320, 99));
  cell->imgImage =
      MakeOutlet<platform::UIImageView>("imgImage", platform::CGRect::Make(10, 20, 60, 60), cell);
  cell->btnButton =
      MakeOutlet<platform::UIButton>("btnButton", platform::CGRect::Make(80, 20, 230, 60), cell);
  return cell;
}

void ButtonTableCell::ReleaseDesignerOutlets() { ReleaseOutlets(btnButton, imgImage); }

void ButtonTableCell::Setup(bool disabled) {
  // A reused cell may have been set up enabled before: the flag, not the attachment, decides.
  isDisabled_ = disabled;
  btnButton->SetTitle(CallAreaSupport::Text(disabled ? CallAreaTexts::FallbackKey
                                                     : CallAreaTexts::StorePositionTitleKey),
                      platform::UIControlStateNormal);
  // Drawn as what it is: a button that does nothing is not offered for a tap.
  btnButton->SetEnabled(!disabled);
  if (!disabled && !actionAttached_) {
    actionAttached_ = true;
    btnButton->AddTarget(platform::BindWeak(this, &ButtonTableCell::OnButtonTouched),
                         platform::UIControlEventTouchUpInside);
  }
}

void ButtonTableCell::OnButtonTouched() {
  if (isDisabled_) {
    return;
  }
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::CellButtonTappedNotification, this);
}

} // namespace zelvor
