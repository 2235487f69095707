#pragma once

#include "app/DefaultsEditor.h"

namespace platform {
class Phone;
}

namespace zelvor {

class ScenarioOutput;
class StepTable;

// The steps that change what the app reads at its start: the user defaults, as the system
// settings would, and the extra-service test switch.
class SettingsSteps {
public:
  SettingsSteps(StepTable& steps, platform::Phone& phone, ScenarioOutput& output);
  SettingsSteps(const SettingsSteps&) = delete;
  SettingsSteps& operator=(const SettingsSteps&) = delete;

private:
  void PrintDefaults();

  StepTable& steps_;
  platform::Phone& phone_;
  ScenarioOutput& output_;
  DefaultsEditor defaults_;
};

} // namespace zelvor
