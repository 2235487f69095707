/*
 * Plays scenario lines: each is split into words, the first word picks a step from the table and
 * the rest go to its handler. The step groups share that table, and quit, exit and help are added
 * here. Play wraps this in a loop that numbers the lines, reports errors and prints the summary; a
 * step ends the play by setting ended_, which the loop looks at after the line. Meanwhile the
 * journal's listener prints entries through the same output.
 */
#include "app/ScenarioRunner.h"

#include "platform/sim/Phone.h"

#include <fmt/format.h>
#include <istream>

namespace zelvor {

// Members are built in the order the class declares them, so output_, journal_ and steps_ exist
// before the step groups that receive them.
ScenarioRunner::ScenarioRunner(platform::Phone& phone, std::ostream& out, std::ostream& err)
    : phone_(phone), output_(out, err), journal_(phone.Settings()), lifeCycle_(steps_, phone),
      settings_(steps_, phone, output_), world_(steps_, phone, output_), touch_(steps_, phone),
      look_(steps_, phone, output_, journal_) {
  // The phone journals while it starts (a damaged file it read, say), before anyone listens.
  for (const platform::JournalEntry& entry : phone_.Journal().Entries()) {
    PrintEntry(entry);
  }
  phone_.Journal().SetListener([this](const platform::JournalEntry& entry) { PrintEntry(entry); });
  AddPlaySteps();
}

// The listener holds this, so it has to be gone before the members it uses are destroyed.
ScenarioRunner::~ScenarioRunner() { phone_.Journal().SetListener({}); }

void ScenarioRunner::AddStep(const std::string& name, const std::string& usage,
                             const std::string& summary, StepHandler handler) {
  steps_.Add(name, usage, summary, std::move(handler));
}

void ScenarioRunner::AddPlaySteps() {
  for (const char* name : {"quit", "exit"}) {
    AddStep(name, "", "ends the play; the lines after it are not played",
            [this, name](const Arguments& a) {
              steps_.ExpectArguments(a, 0, name);
              ended_ = true;
            });
  }
  AddStep("help", "[STEP]", "lists the steps, or tells how one is written",
          [this](const Arguments& a) {
            if (a.size() > 1) {
              throw steps_.UsageError("help");
            }
            if (a.size() == 1) {
              output_.Print(steps_.HelpLine(a[0]));
              return;
            }
            output_.Print("steps (one a line, # starts a comment):");
            for (const auto& line : steps_.HelpLines()) {
              output_.Print("  " + line);
            }
          });
}

void ScenarioRunner::PlayLine(const std::string& line) {
  const auto words = ScenarioParser::Split(line);
  // Blank lines and lines with just a comment are not counted as steps, though Play still numbers
  // them.
  if (words.empty()) {
    return;
  }
  const StepTable::Step& step = steps_.Begin(line, words[0]);
  // The count comes after the lookup and before the handler: if Begin throws, nothing is counted,
  // while a step that fails in its handler is.
  journal_.CountStep();
  step.Handler(Arguments(words.begin() + 1, words.end()));
}

bool ScenarioRunner::Play(std::istream& in, const std::string& source, bool interactive) {
  if (interactive) {
    output_.Print(
        "zelvor: the app on a simulated phone. Type a step a line: launch to start the app,");
    output_.Print("show to see the screen, outlets for what can be tapped, help for every step.");
    output_.Print("End with quit (or exit) or Ctrl-D.");
  }
  // Both resets let one runner play several scenarios; an ended_ left from an earlier quit would
  // stop this one after its first line.
  journal_.ResetTally();
  ended_ = false;
  std::string line;
  int number = 0;
  bool ok = true;
  for (;;) {
    if (interactive) {
      output_.Prompt("zelvor> ");
    }
    if (!std::getline(in, line)) {
      break;
    }
    ++number;
    try {
      PlayLine(line);
    } catch (const std::exception& error) {
      // In an interactive play this stays false to the end, so the result tells whether some line
      // failed.
      ok = false;
      output_.PrintError(fmt::format("{}:{}: error: {}", source, number, error.what()));
      if (!interactive) {
        output_.Print(journal_.SummaryLine(fmt::format("stopped at line {}", number)));
        return false;
      }
    }
    if (ended_) {
      output_.Print(journal_.SummaryLine(fmt::format("ended at line {}", number)));
      return ok;
    }
  }
  if (interactive) {
    // Ends the line on which the last prompt is still waiting when the input runs out.
    output_.Print("");
  }
  output_.Print(
      journal_.SummaryLine(fmt::format("played {} {}", number, number == 1 ? "line" : "lines")));
  return ok;
}

void ScenarioRunner::PrintEntry(const platform::JournalEntry& entry) {
  for (const auto& line : journal_.Take(entry)) {
    output_.Print(line);
  }
}

} // namespace zelvor
