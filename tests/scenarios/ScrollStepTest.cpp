// The runner's scroll step drags a scroll view as a finger would, within its content.
#include "platform/sim/Phone.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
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

// A finger reaches only what lies on the screen, in the part of a scroll view that shows, and
// not under a view that takes no touches; a refused tap names the scroll that brings the view
// into reach, and outlets lists what scroll takes.
TEST_F(ScrollStepTest, ATapReachesOnlyWhatAFingerCan) {
  int taps = 0;
  const auto button = [&](const char* name, CGRect frame, platform::UIView& in) {
    auto made = std::make_shared<platform::UIButton>(frame);
    made->SetAccessibilityIdentifier(name);
    made->SetTitle(name, platform::UIControlStateNormal);
    made->AddTarget([&taps](platform::UIControl&) { ++taps; },
                    platform::UIControlEventTouchUpInside);
    in.AddSubview(made);
    return made;
  };
  button("btnBelow", CGRect::Make(0, 400, 100, 30), *list);
  button("btnTop", CGRect::Make(0, 0, 100, 30), *list);
  // Two points below the screen's edge, and half over it.
  const double bottom = platform::UIScreen::MainScreen().Bounds().Height();
  button("btnOffScreen", CGRect::Make(0, bottom + 2, 100, 30), *phone->Window());
  button("btnHalfOn", CGRect::Make(200, bottom - 10, 100, 30), *phone->Window());
  button("btnCovered", CGRect::Make(0, 320, 100, 30), *phone->Window());
  auto cover = std::make_shared<platform::UIView>(CGRect::Make(0, 310, 150, 50));
  cover->SetAccessibilityIdentifier("viewCover");
  phone->Window()->AddSubview(cover);

  const struct {
    const char* step;
    const char* message;
  } refused[] = {
      {"tap btnBelow\n",
       "'btnBelow' cannot be touched: it lies outside what longList shows: scroll "
       "longList 230 brings it into reach"},
      {"tap btnOffScreen\n", "'btnOffScreen' cannot be touched: it lies off the screen"},
      {"tap btnCovered\n", "'btnCovered' cannot be touched: 'viewCover' covers it"},
  };
  for (const auto& [step, message] : refused) {
    SCOPED_TRACE(step);
    err.str("");
    EXPECT_FALSE(Play(step));
    EXPECT_TRUE(Has(message)) << err.str();
  }
  EXPECT_EQ(taps, 0);

  out.str("");
  ASSERT_TRUE(Play("outlets\n")) << err.str();
  EXPECT_TRUE(Has("  longList (scroll view, scroll longList POINTS)\n")) << out.str();
  EXPECT_TRUE(Has("  btnBelow (button; it lies outside what longList shows: scroll longList 230 "
                  "brings it into reach)\n"))
      << out.str();

  // The scroll it names brings it in; a view partly on the screen is touched where it shows.
  ASSERT_TRUE(Play("scroll longList 230\ntap btnBelow\ntap btnHalfOn\n")) << err.str();
  EXPECT_EQ(taps, 2);
  // What went up out of view comes back with a scroll the other way.
  ExpectEachRefused({{"tap btnTop\n", "scroll longList -230 brings it into reach"}});
  ASSERT_TRUE(Play("scroll longList -230\ntap btnTop\n")) << err.str();
  EXPECT_EQ(taps, 3);
}

} // namespace
} // namespace zelvor::test
