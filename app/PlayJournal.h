#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace platform {
struct JournalEntry;
struct PhoneSettings;
} // namespace platform

namespace zelvor {

// The phone's journal as a play prints it, and the tally for the play's summary. Follows the
// dialler from the telephone URL the app opens to the call's end. Entries come from any thread.
class PlayJournal {
public:
  // What a play did.
  struct Tally {
    int Steps = 0;
    int Alerts = 0;
    int Calls = 0;
    int Urls = 0;
    int ContactChanges = 0;
  };

  // The settings hold the owner's answer to the app's notification request.
  explicit PlayJournal(const platform::PhoneSettings& settings) : settings_(settings) {}
  PlayJournal(const PlayJournal&) = delete;
  PlayJournal& operator=(const PlayJournal&) = delete;

  // Counts the entry; the lines that print it.
  std::vector<std::string> Take(const platform::JournalEntry& entry);
  void CountStep();
  // A new play counts from nothing.
  void ResetTally();
  Tally Counted() const;
  // "summary: <ending>; ..." with every count of the play.
  std::string SummaryLine(const std::string& ending) const;
  // While the dialler has a call of the app's: the number, the call's state and the steps that
  // follow. Empty otherwise.
  std::string DiallerLine() const;

private:
  std::string DiallerLineLocked() const;

  const platform::PhoneSettings& settings_;
  mutable std::mutex mutex_;
  Tally tally_;
  // The number the dialler calls (empty: idle) and the call's last state.
  std::string diallerNumber_;
  std::string diallerState_;
};

} // namespace zelvor
