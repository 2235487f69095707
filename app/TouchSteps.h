#pragma once

namespace platform {
class Phone;
}

namespace zelvor {

class StepTable;

// The steps of the owner's finger on the screen: taps on views, points, links, segments, alert
// buttons and the navigation bar, typing and the keyboard's keys, scrolling, dismissing.
class TouchSteps {
public:
  TouchSteps(StepTable& steps, platform::Phone& phone);
  TouchSteps(const TouchSteps&) = delete;
  TouchSteps& operator=(const TouchSteps&) = delete;

private:
  void AddKeyboardSteps();

  StepTable& steps_;
  platform::Phone& phone_;
};

} // namespace zelvor
