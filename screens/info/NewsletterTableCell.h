#pragma once

#include "platform/ui/UITableView.h"

#include <memory>
#include <string>

namespace platform {
class UIButton;
class UILabel;
class UITextField;
} // namespace platform

namespace zelvor {

// The newsletter sign-up row: the user enters an e-mail address or a mobile number and sends
// it, or declines. The cell tells the information screen through the event bus.
class NewsletterTableCell : public platform::UITableViewCell {
public:
  // The designer half: the outlets and their actions (NewsletterTableCell.Outlets.cpp).
  static std::shared_ptr<NewsletterTableCell> Create(std::string reuseIdentifier);
  explicit NewsletterTableCell(std::string reuseIdentifier);
  void ReleaseDesignerOutlets();

  // Runs every time the table asks for the cell.
  void Setup();
  // Posts the field's text as it stands, blanks included.
  void Send();

private:
  void LoadOutlets();
  void OnEmailOrMobileNumberChanged();
  void OnSendClicked();
  void OnNoThankyouClicked();

  std::shared_ptr<platform::UIButton> btnNoThanks, btnSend;
  std::shared_ptr<platform::UILabel> labHeader;
  std::shared_ptr<platform::UITextField> txtEmailOrMobile;
};

} // namespace zelvor
