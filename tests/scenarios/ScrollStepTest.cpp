// The runner's scroll step drags a scroll view as a finger would, within its content.
#include "platform/sim/Phone.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "tests/scenarios/RunnerFixture.h"

#include <gtest/gtest.h>

namespace zelvor::test {
namespace {

using platform::CGRect;

class ScrollStepTest : public RunnerFixture {
protected:
  void SetUp() override {
    RunnerFixture::SetUp();
    InterfaceDescription::SetFirstScreen("call-area");
    ASSERT_TRUE(Play("launch\ngrant location\n")) << err.str();
    list = std::make_shared<platform::UIScrollView>(CGRect::Make(0, 100, 320, 200));
    list->SetAccessibilityIdentifier("longList");
    list->SetContentSize({320, 500});
    bottom = std::make_shared<platform::UILabel>(CGRect::Make(0, 450, 320, 20));
    bottom->SetAccessibilityIdentifier("labLast");
    bottom->SetText("the last row");
    list->AddSubview(bottom);
    phone->Window()->AddSubview(list);
  }

  std::shared_ptr<platform::UIScrollView> list;
  std::shared_ptr<platform::UILabel> bottom;
};

TEST_F(ScrollStepTest, AScrollBringsTheRowsBelowIntoViewAndStopsAtTheEnds) {
  ASSERT_TRUE(Play("scroll longList 120\n")) << err.str();
  EXPECT_EQ(list->ContentOffset().Y, 120);
  EXPECT_EQ(bottom->Frame().Origin.Y, 330);
  EXPECT_TRUE(Has("scroll: longList by 120 to 120")) << out.str();
  ASSERT_TRUE(Play("scroll longList 10000\n")) << err.str();
  EXPECT_EQ(list->ContentOffset().Y, 300) << "no further than the content's end";
  ASSERT_TRUE(Play("scroll longList -10000\n")) << err.str();
  EXPECT_EQ(list->ContentOffset().Y, 0) << "no further than its start";
}

TEST_F(ScrollStepTest, WhatCannotScrollIsRefused) {
  for (const char* step : {"scroll labLast 10\n", "scroll nothingHere 10\n", "scroll longList\n",
                           "scroll longList down\n", "scroll longList nan\n"}) {
    SCOPED_TRACE(step);
    err.str("");
    EXPECT_FALSE(Play(step));
    EXPECT_FALSE(err.str().empty());
  }
  EXPECT_EQ(list->ContentOffset().Y, 0);
}

} // namespace
} // namespace zelvor::test
