#pragma once

#include <memory>
#include <string>

namespace platform {
class UIButton;
class UIImageView;
class UILabel;
} // namespace platform

namespace zelvor {

class AppDelegate;

// The call-area screen's three call buttons: the three services, or the user's own number
// alone in the middle, and the dial each makes. A dial that goes out leaves its reminders; one
// that does not is never silent, the user is told. Main thread only.
class CallButtons {
public:
  // The views of one button, left to right on the screen.
  struct Views {
    std::shared_ptr<platform::UIButton> Button;
    std::shared_ptr<platform::UIImageView> Image;
    std::shared_ptr<platform::UILabel> Number;
    std::shared_ptr<platform::UILabel> Info;
  };

  // The hub holds the services' numbers and the user's own, which the buttons set.
  CallButtons(AppDelegate& hub, Views left, Views middle, Views right)
      : hub_(hub), left_(std::move(left)), middle_(std::move(middle)), right_(std::move(right)) {}

  // Reads the user's number from the settings and shows what the buttons offer.
  void ShowNumbers();
  void DialLeft();
  void DialMiddle();
  void DialRight();
  // Dials the number's digits; whether the dial went out.
  bool Call(const std::string& number);

private:
  void ShowNumbers(const std::string& userNumber);
  void CallFromButton(const std::string& number);

  AppDelegate& hub_;
  Views left_, middle_, right_;
};

} // namespace zelvor
