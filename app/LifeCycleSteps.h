#pragma once

namespace platform {
class Phone;
}

namespace zelvor {

class StepTable;

// The steps that move the app through its life on the phone, and the phone's clock: launch,
// activate, resign, background, foreground, terminate, restart, wait; and require-fresh, which
// stops a demo of the first run on a phone where the app ran before.
class LifeCycleSteps {
public:
  LifeCycleSteps(StepTable& steps, platform::Phone& phone);
  LifeCycleSteps(const LifeCycleSteps&) = delete;
  LifeCycleSteps& operator=(const LifeCycleSteps&) = delete;

private:
  void RequireFreshData();

  StepTable& steps_;
  platform::Phone& phone_;
};

} // namespace zelvor
