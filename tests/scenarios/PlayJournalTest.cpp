// The journal as a play prints it, on its own: the tally of the summary and the dialler.
#include "app/PlayJournal.h"
#include "platform/base/Journal.h"
#include "platform/sim/Phone.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace zelvor::test {
namespace {

// Builds an entry by hand; the time stays 0 where a test looks only at the category and the text.
platform::JournalEntry Entry(const char* category, const std::string& text,
                             std::int64_t micros = 0) {
  platform::JournalEntry entry;
  entry.UptimeMicros = micros;
  entry.Category = category;
  entry.Text = text;
  return entry;
}

class PlayJournalTest : public ::testing::Test {
protected:
  // Declared before the journal, which is constructed from it. One test changes the settings later
  // and expects the journal to follow.
  platform::PhoneSettings settings;
  PlayJournal journal{settings};
};

TEST_F(PlayJournalTest, AnEntryIsPrintedWithItsTime) {
  // 1,234,567 microseconds are 1.234567 seconds, rounded to 1.235 and padded on the left to nine
  // characters.
  EXPECT_EQ(journal.Take(Entry("lifecycle", "launch", 1'234'567)),
            std::vector<std::string>{"[    1.235s] lifecycle: launch"});
}

TEST_F(PlayJournalTest, TheSummaryCountsWhatThePlayDid) {
  EXPECT_EQ(journal.SummaryLine("played 0 lines"),
            "summary: played 0 lines; 0 steps, 0 alerts, 0 calls dialled, 0 URLs opened, 0 "
            "contacts changed");
  journal.CountStep();
  // A telephone URL counts both as a URL and as a call, so two opened URLs make one call. The
  // refused URL, the granted access and the unknown category "alerts" count for nothing; adding
  // and removing a contact are two changes.
  for (const auto& entry :
       {Entry("alert", "shown: Title"), Entry("url", "opened https://example.net"),
        Entry("url", "refused tel:113"), Entry("url", "opened tel:113"),
        Entry("contacts", "added #1"), Entry("contacts", "removed #1"),
        Entry("contacts", "access granted"), Entry("alerts", "shown")}) {
    journal.Take(entry);
  }
  // A count of one takes the singular, while zero above takes the plural.
  EXPECT_EQ(journal.SummaryLine("ended at line 3"),
            "summary: ended at line 3; 1 step, 1 alert, 1 call dialled, 2 URLs opened, 2 "
            "contacts changed");
  journal.ResetTally();
  EXPECT_EQ(journal.Counted().Steps, 0);
  EXPECT_EQ(journal.Counted().Urls, 0);
}

TEST_F(PlayJournalTest, TheDiallerFollowsTheAppsCallToItsEnd) {
  // Call events of a call the app did not place leave the dialler idle.
  journal.Take(Entry("call", "call-1 connected"));
  EXPECT_EQ(journal.DiallerLine(), "");
  const auto opened = journal.Take(Entry("url", "opened tel:+47113"));
  // Opening a telephone URL gives two lines: the entry itself and the dialler's state below it.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], "  dialler: calling +47113, not connected yet; the network goes on with "
                       "call connected | call disconnected");
  journal.Take(Entry("call", "call-2 dialing"));
  EXPECT_EQ(journal.DiallerLine(), "dialler: calling +47113, dialing; the network goes on with "
                                   "call connected | call disconnected");
  journal.Take(Entry("call", "call-2 connected"));
  // Once connected, the only step left to offer is the disconnect; after that the line is empty
  // again.
  EXPECT_EQ(journal.DiallerLine(),
            "dialler: calling +47113, connected; the network goes on with call disconnected");
  journal.Take(Entry("call", "call-2 disconnected"));
  EXPECT_EQ(journal.DiallerLine(), "");
}

TEST_F(PlayJournalTest, TheNotificationPromptSaysTheOwnersChoice) {
  const auto asked = Entry("notifications", "permission asked for badge, sound, alert");
  auto lines = journal.Take(asked);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("grant notifications | deny notifications (the owner allows them)"),
            std::string::npos)
      << lines[1];
  // No granted types means that the owner refuses. The journal already exists here, so it has to
  // read the settings when the entry comes, not when it is built.
  settings.NotificationTypesGranted = 0;
  lines = journal.Take(asked);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("(the owner refuses them)"), std::string::npos) << lines[1];
  // Only the question brings the extra prompt line; the answer is printed alone.
  EXPECT_EQ(journal.Take(Entry("notifications", "permission answered: none")).size(), 1u);
}

// The phone's threads journal at the same time as the steps play.
TEST_F(PlayJournalTest, EntriesFromSeveralThreadsAreEachCounted) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this] {
      for (int i = 0; i < 100; ++i) {
        journal.Take(Entry("alert", "shown"));
        journal.Take(Entry("url", "opened tel:113"));
        journal.CountStep();
        // Reads the dialler's state while other threads change it; the result does not matter
        // here.
        journal.DiallerLine();
      }
    });
  }
  for (auto& thread : threads) {
    // All threads have to end before the counts are read: 4 threads of 100 rounds make 400 of
    // each, and a lost update would make it fewer.
    thread.join();
  }
  EXPECT_EQ(journal.Counted().Alerts, 400);
  EXPECT_EQ(journal.Counted().Calls, 400);
  EXPECT_EQ(journal.Counted().Steps, 400);
}

} // namespace
} // namespace zelvor::test
