/*
 * Puts an alert up by adding it to the current process and takes it down when a button is chosen.
 * Both steps are written to the journal and need the main thread and a current device. The handler
 * does not run inside the dismissal but in a later post on the main queue.
 */
#include "platform/ui/UIAlertView.h"

#include "platform/Device.h"
#include "platform/Process.h"
#include "platform/base/Journal.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"

#include <stdexcept>

namespace platform {

UIAlertView::UIAlertView(std::string title, std::string message,
                         std::optional<std::string> cancelButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)),
      cancelButtonTitle_(std::move(cancelButtonTitle)),
      otherButtonTitles_(std::move(otherButtonTitles)) {}

// The position here is the button index: cancel "No" with "Yes" gives 0 and 1, while without a
// cancel button "Yes" is 0.
std::vector<std::string> UIAlertView::ButtonTitles() const {
  std::vector<std::string> titles;
  if (cancelButtonTitle_) {
    titles.push_back(*cancelButtonTitle_);
  }
  titles.insert(titles.end(), otherButtonTitles_.begin(), otherButtonTitles_.end());
  return titles;
}

std::string UIAlertView::Summary() const {
  std::string buttons;
  for (const auto& title : ButtonTitles()) {
    buttons += (buttons.empty() ? "[" : " [") + title + "]";
  }
  return title_ + " | " + message_ + " | " + buttons;
}

void UIAlertView::Show() {
  RequireMainThread("UIAlertView");
  if (visible_) {
    return;
  }
  visible_ = true;
  Journal::Write("alert", Summary());
  Device::RequireCurrent().Process().AddAlert(shared_from_this());
}

void UIAlertView::DismissWithClickedButtonIndex(int buttonIndex) {
  RequireMainThread("UIAlertView");
  const auto titles = ButtonTitles();
  // A second tap on a dismissed alert throws too, so each showing posts the handler at most once.
  if (!visible_ || buttonIndex < 0 || buttonIndex >= static_cast<int>(titles.size())) {
    throw std::out_of_range("no such alert button");
  }
  visible_ = false;
  Device::RequireCurrent().Process().RemoveAlert(this);
  Journal::Write("alert-tap", title_ + " | " + titles[static_cast<std::size_t>(buttonIndex)]);
  if (handler_) {
    // The post owns the alert, which therefore lives until its handler has run.
    MainQueue::Post([self = shared_from_this(), buttonIndex] { self->handler_(buttonIndex); });
  }
}

} // namespace platform
