#pragma once

#include "platform/ui/UIViewController.h"

#include <memory>

namespace platform {
class UIButton;
class UILabel;
} // namespace platform

namespace zelvor {

// Asks once more before the stored position goes; a confirmation tells the call-area screen on
// the bus and returns to it.
class ConfirmDeleteViewController : public platform::UIViewController {
public:
  static constexpr const char* ClassName = "ConfirmDeleteViewController";

  // The designer half (ConfirmDeleteViewController.Outlets.cpp).
  void LoadView() override;
  void ReleaseDesignerOutlets();

  void ViewDidLoad() override;

private:
  std::shared_ptr<platform::UILabel> labHeader;
  std::shared_ptr<platform::UIButton> btnRemoveStoredPosition;
  std::shared_ptr<platform::UIButton> btnReceptionToggle;

  void SetTexts();
  void OnRemoveStoredPosition();
  // The alert's first button (index 0) removes; any other leaves everything as it is.
  void OnRemoveAlertClicked(int buttonIndex);
};

} // namespace zelvor
