// The table of steps on its own: finding a step, its usage, the line's raw arguments, help.
#include "app/StepTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zelvor::test {
namespace {

// Fills a table with five steps whose handlers only record their name and arguments, so the tests
// see which step ran without a phone. A test calls Begin with a line and its first word to find
// the step, then calls the returned Handler to run it. Begin also keeps the line, from which
// RawArguments later reads, and throws StepError for a name it does not know. The names are added
// out of alphabetical order, so that sorted help lines are the table's own work.
class StepTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"launch", "tap", "tap-alert", "type", "require-fresh"}) {
      steps.Add(name, name == std::string("type") ? "NAME [TEXT ...]" : "", "does it",
                [this, name](const StepTable::Arguments& a) {
                  // The pointer is captured by value and points to a string literal, so it stays
                  // valid after the loop and the set-up have ended.
                  played = name;
                  arguments = a;
                });
    }
  }

  StepTable steps;
  std::string played;
  StepTable::Arguments arguments;
};

TEST_F(StepTableTest, ALineFindsItsStepAndKeepsItsArgumentsSpacing) {
  steps.Begin("  type  txtName \t Anne   Marie  # her name", "type").Handler({"txtName"});
  EXPECT_EQ(played, "type");
  // The index tells how many arguments to skip. The rest comes from the line, not from what the
  // handler was given: inner spaces and tabs stay, the comment and the blanks before it go.
  EXPECT_EQ(steps.RawArguments(0), "txtName \t Anne   Marie");
  EXPECT_EQ(steps.RawArguments(1), "Anne   Marie");
  EXPECT_EQ(steps.RawArguments(2), "Marie");
  EXPECT_EQ(steps.RawArguments(3), "");
  // An index past the last argument gives an empty string and does not throw.
  EXPECT_EQ(steps.RawArguments(9), "");
  // The next line replaces it, also when it has no arguments.
  steps.Begin("launch", "launch");
  EXPECT_EQ(steps.RawArguments(0), "");
  steps.Begin("launch   # only a comment", "launch");
  EXPECT_EQ(steps.RawArguments(0), "");
}

TEST_F(StepTableTest, AnUnknownStepNamesTheNearestKnownOneOrNone) {
  // Each message is matched from its start only, so some are cut short here. A name of 100
  // characters is quoted as its first 40 and three dots.
  const std::pair<std::string, std::string> cases[] = {
      {"lanuch", "unknown step 'lanuch' (did you mean 'launch'?); help lists the steps"},
      {"tap-alret", "unknown step 'tap-alret' (did you mean 'tap-alert'?)"},
      {"fly", "unknown step 'fly'; help lists the steps"},
      {"", "unknown step ''; help lists the steps"},
      {std::string(100, 'x'), "unknown step '" + std::string(40, 'x') + "...'; help lists"},
  };
  for (const auto& [name, message] : cases) {
    try {
      steps.Begin(name + " 1 2", name);
      ADD_FAILURE() << name << " was found";
    } catch (const StepError& error) {
      EXPECT_EQ(std::string(error.what()).find(message), 0u) << error.what();
    }
  }
  EXPECT_EQ(played, "");
}

TEST_F(StepTableTest, ArgumentsOfTheWrongCountGiveTheStepsUsage) {
  EXPECT_NO_THROW(steps.ExpectArguments({"a"}, 1, "type"));
  // One argument is expected; none and two are both refused, with the usage that was given when
  // the step was added.
  for (const StepTable::Arguments& wrong : {StepTable::Arguments{}, {"a", "b"}}) {
    try {
      steps.ExpectArguments(wrong, 1, "type");
      ADD_FAILURE() << wrong.size();
    } catch (const StepError& error) {
      EXPECT_STREQ(error.what(), "usage: type NAME [TEXT ...]");
    }
  }
  EXPECT_STREQ(steps.UsageError("launch").what(), "usage: launch ");
}

TEST_F(StepTableTest, HelpListsEachStepOnceInTheOrderOfItsName) {
  const auto lines = steps.HelpLines();
  ASSERT_EQ(lines.size(), 5u);
  // The name and usage fill a column of 44 characters, here 6 + 38, and one more space parts it
  // from the description.
  EXPECT_EQ(lines[0], std::string("launch") + std::string(38, ' ') + " does it");
  EXPECT_EQ(lines[4].substr(0, 16), "type NAME [TEXT ");
  EXPECT_EQ(lines[3].substr(0, 9), "tap-alert");
}

TEST_F(StepTableTest, AStepAddedTwiceIsRefusedAndTheFirstStays) {
  // The second add brings an empty handler, so the recorded name below can only come from the
  // first one.
  EXPECT_THROW(steps.Add("tap", "", "touches something else", {}), std::logic_error);
  steps.Begin("tap btnOk", "tap").Handler({"btnOk"});
  EXPECT_EQ(played, "tap");
  EXPECT_EQ(steps.HelpLines().size(), 5u);
}

} // namespace
} // namespace zelvor::test
