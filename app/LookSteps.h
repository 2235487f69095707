#pragma once

#include <string>
#include <vector>

namespace platform {
class Phone;
}

namespace zelvor {

class PlayJournal;
class ScenarioOutput;
class StepTable;

// The steps that print what the phone shows and holds: the screen, what can be tapped, a drawing
// of the screen, the address book, the reminders to come and the URLs the app opened.
class LookSteps {
public:
  // The journal tells what the dialler is doing.
  LookSteps(StepTable& steps, platform::Phone& phone, ScenarioOutput& output,
            const PlayJournal& journal);
  LookSteps(const LookSteps&) = delete;
  LookSteps& operator=(const LookSteps&) = delete;

  // The printed screen: app state, every view with its name, every visible alert and prompt,
  // the dialler. Also writes a screenshot when a screenshot folder is set.
  void Show();
  // Each show also writes the screen as an SVG file into the folder.
  void SetScreenshotFolder(std::string folder) { screenshotFolder_ = std::move(folder); }

private:
  void AddListSteps();
  void PrintOutlets();
  void WriteScreenshot(const std::string& path);
  void PrintContacts();
  // The system's permission prompts on screen, each with the steps that answer it.
  std::vector<std::string> PromptLines();

  StepTable& steps_;
  platform::Phone& phone_;
  ScenarioOutput& output_;
  const PlayJournal& journal_;
  std::string screenshotFolder_;
  int shows_ = 0;
};

} // namespace zelvor
