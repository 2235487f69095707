#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A modal alert. The cancel button, when there is one, has index 0 and the other buttons
// follow. A tap on a button dismisses the alert and runs the handler on the main thread.
class UIAlertView : public std::enable_shared_from_this<UIAlertView> {
public:
  using ClickedHandler = std::function<void(int buttonIndex)>;

  UIAlertView(std::string title, std::string message, std::optional<std::string> cancelButtonTitle,
              std::vector<std::string> otherButtonTitles = {});

  void SetClickedHandler(ClickedHandler handler) { handler_ = std::move(handler); }
  void Show();
  void DismissWithClickedButtonIndex(int buttonIndex);

  const std::string& Title() const { return title_; }
  const std::string& Message() const { return message_; }
  std::vector<std::string> ButtonTitles() const;
  // "Title | Message | [First] [Second]": each button in its own brackets, as titles hold commas.
  std::string Summary() const;
  int CancelButtonIndex() const { return cancelButtonTitle_ ? 0 : -1; }
  bool IsVisible() const { return visible_; }

private:
  std::string title_;
  std::string message_;
  std::optional<std::string> cancelButtonTitle_;
  std::vector<std::string> otherButtonTitles_;
  ClickedHandler handler_;
  bool visible_ = false;
};

} // namespace platform
