/*
 * Writes each line, prompt or error under one mutex and flushes it at once, so that text from
 * several threads does not mix and errors follow the output printed before them.
 */
#include "app/ScenarioOutput.h"

#include <ostream>

namespace zelvor {

void ScenarioOutput::Print(const std::string& line) {
  std::lock_guard lock(mutex_);
  out_ << line << '\n';
  out_.flush();
}

void ScenarioOutput::Prompt(const std::string& text) {
  std::lock_guard lock(mutex_);
  out_ << text;
  out_.flush();
}

void ScenarioOutput::Note(const std::string& text) { Print("note: " + text); }

void ScenarioOutput::PrintError(const std::string& line) {
  std::lock_guard lock(mutex_);
  // What went before it on the terminal comes first.
  out_.flush();
  err_ << line << '\n';
  err_.flush();
}

} // namespace zelvor
