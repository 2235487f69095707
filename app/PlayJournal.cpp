/*
 * Turns journal entries into the lines a play prints and, on the way, keeps the play's counts and
 * the state of one outgoing call. Take updates both under the mutex and formats its lines after
 * releasing it, apart from the dialler's line, which needs the guarded state. The other methods
 * read or change the same members under the same lock, so they can run while another thread
 * delivers an entry. ResetTally clears the counts alone: a call in progress carries over into the
 * next play.
 */
#include "app/PlayJournal.h"

#include "platform/base/Journal.h"
#include "platform/sim/Phone.h"
#include "platform/ui/UIUserNotificationSettings.h"

#include <fmt/format.h>

namespace zelvor {
namespace {

// Take compares these with the start of an entry's text, so they must match the journal's wording,
// the trailing blank included.
constexpr const char* OpenedUrlMark = "opened ";
constexpr const char* TelephoneScheme = "tel:";
// The journal's category for notifications.
constexpr const char* NotificationsCategory = "notifications";
constexpr const char* NotificationsAskedMark = "permission asked";

// The call steps that can follow a call's state (empty: the dialler has not heard yet).
const char* NextCallSteps(const std::string& state) {
  if (state == "connected") {
    return "call disconnected";
  }
  return "call connected | call disconnected";
}

} // namespace

std::vector<std::string> PlayJournal::Take(const platform::JournalEntry& entry) {
  std::string dialler;
  {
    std::lock_guard lock(mutex_);
    const std::string dialled = std::string(OpenedUrlMark) + TelephoneScheme;
    if (entry.Category == "alert") {
      ++tally_.Alerts;
    } else if (entry.Category == "url" && entry.Text.starts_with(OpenedUrlMark)) {
      // A telephone URL counts twice, once as a URL and once as a call.
      ++tally_.Urls;
      if (entry.Text.starts_with(dialled)) {
        ++tally_.Calls;
        // The phone's dialler takes over: the network's call events go on from here.
        diallerNumber_ = entry.Text.substr(dialled.size());
        diallerState_.clear();
        dialler = DiallerLineLocked();
      }
    } else if (entry.Category == "call" && !diallerNumber_.empty()) {
      // The state is the last word: "call 1 connected" gives "connected". Without a blank, rfind
      // returns npos, npos + 1 wraps to 0 and the whole text is taken.
      diallerState_ = entry.Text.substr(entry.Text.rfind(' ') + 1);
      if (diallerState_ == "disconnected") {
        // An empty number means idle, so later call entries are ignored until the next telephone
        // URL.
        diallerNumber_.clear();
      }
    } else if (entry.Category == "contacts" &&
               (entry.Text.starts_with("added #") || entry.Text.starts_with("removed #"))) {
      ++tally_.ContactChanges;
    }
  }
  // An uptime of 1500000 microseconds prints as "[    1.500s]", padded so that the lines align.
  std::vector<std::string> lines{fmt::format("[{:9.3f}s] {}: {}",
                                             static_cast<double>(entry.UptimeMicros) / 1e6,
                                             entry.Category, entry.Text)};
  // The system's prompt comes and goes within the step: the owner's choice answers it.
  if (entry.Category == NotificationsCategory && entry.Text.starts_with(NotificationsAskedMark)) {
    lines.push_back(
        std::string("  prompt: the app asks to send notifications: grant notifications | deny "
                    "notifications (the owner ") +
        (settings_.NotificationTypesGranted == platform::UIUserNotificationTypeNone
             ? "refuses them)"
             : "allows them)"));
  }
  if (!dialler.empty()) {
    lines.push_back("  " + dialler);
  }
  return lines;
}

void PlayJournal::CountStep() {
  std::lock_guard lock(mutex_);
  ++tally_.Steps;
}

void PlayJournal::ResetTally() {
  std::lock_guard lock(mutex_);
  tally_ = {};
}

PlayJournal::Tally PlayJournal::Counted() const {
  std::lock_guard lock(mutex_);
  return tally_;
}

std::string PlayJournal::SummaryLine(const std::string& ending) const {
  const auto count = [](int n, const char* one, const char* many) {
    return fmt::format("{} {}", n, n == 1 ? one : many);
  };
  // Counted locks and returns a copy, so the line is built from one consistent set of counts.
  const Tally tally = Counted();
  return fmt::format("summary: {}; {}, {}, {}, {}, {}", ending, count(tally.Steps, "step", "steps"),
                     count(tally.Alerts, "alert", "alerts"),
                     count(tally.Calls, "call dialled", "calls dialled"),
                     count(tally.Urls, "URL opened", "URLs opened"),
                     count(tally.ContactChanges, "contact changed", "contacts changed"));
}

std::string PlayJournal::DiallerLine() const {
  std::lock_guard lock(mutex_);
  return diallerNumber_.empty() ? std::string() : DiallerLineLocked();
}

// The caller must hold mutex_. It is not recursive, so locking it here again would hang Take and
// DiallerLine.
std::string PlayJournal::DiallerLineLocked() const {
  return "dialler: calling " + diallerNumber_ + ", " +
         (diallerState_.empty() ? "not connected yet" : diallerState_) +
         "; the network goes on with " + NextCallSteps(diallerState_);
}

} // namespace zelvor
