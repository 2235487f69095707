#pragma once

#include "app/StepTable.h"

#include <string>

namespace platform {
class Phone;
}

namespace zelvor {

class ScenarioOutput;

// The steps that act for the world around the app: the owner's answers to its permission
// requests, location services, fixes, heading and reverse geocoding, the network's call events,
// the carrier and radio, and the owner's address book. A step the app cannot feel says why.
class WorldSteps {
public:
  WorldSteps(StepTable& steps, platform::Phone& phone, ScenarioOutput& output);
  WorldSteps(const WorldSteps&) = delete;
  WorldSteps& operator=(const WorldSteps&) = delete;

private:
  void AddLocationSteps();
  void AddNetworkSteps();
  // The owner's answer to a permission prompt; says so when the app did not ask.
  void AnswerPrompt(bool grant, const std::string& name, const StepTable::Arguments& args);
  void AnswerNotificationPrompt(bool grant);
  // Says why a fix the phone had does not reach the app.
  void NoteUnreceivedFix();
  void AddContact();

  StepTable& steps_;
  platform::Phone& phone_;
  ScenarioOutput& output_;
};

} // namespace zelvor
