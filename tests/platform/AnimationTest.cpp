/*
 * Pins down when view and layer animations end and how ProgressHud builds its showing and hiding
 * on them. Advance moves the phone's clock by an exact amount, and RunUntilIdle runs work that is
 * already due. Completions made by Record write their name, outcome and time into events, so one
 * string comparison checks all three. View changes hold as soon as the call returns, while
 * completions come later, which is why tests look both before and after moving the clock. The hud
 * tests also read the phone's visible overlays and its journal.
 */
#include "platform/ui/CALayer.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIView.h"
#include "tests/support/PhoneFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
using namespace platform;

class AnimationTest : public PhoneFixture {
protected:
  std::vector<std::string> events;
  // Whole milliseconds of the phone's uptime, which starts at 0 for a test, so the expected stamps
  // can be written as plain numbers.
  std::int64_t NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(phone->GetClock()->Uptime())
        .count();
  }
  // The name is captured by value because the completion runs after this call has returned. The
  // fixture is captured by pointer and must outlive the completion.
  std::function<void(bool)> Record(std::string name) {
    return [this, name](bool finished) {
      events.push_back(name + (finished ? " finished@" : " cut@") + std::to_string(NowMs()));
    };
  }
};

TEST_F(AnimationTest, FinalValuesAtOnceCompletionWhenDelayAndDurationHavePassed) {
  auto view = std::make_shared<UIView>();
  view->SetAlpha(0.0);
  // One second of duration after half a second of delay: completion is due at 1000 + 500 = 1500
  // ms, and not a millisecond sooner.
  UIView::Animate(
      1.0, 0.5, UIViewAnimationOptionCurveEaseIn, [&] { view->SetAlpha(1.0); }, Record("fade"));
  EXPECT_EQ(view->Alpha(), 1.0);
  EXPECT_TRUE(view->HasRunningAnimations());
  Advance(1499ms);
  EXPECT_TRUE(events.empty());
  Advance(1ms);
  EXPECT_EQ(events, std::vector<std::string>{"fade finished@1500"});
  EXPECT_FALSE(view->HasRunningAnimations());
}

TEST_F(AnimationTest, CrossDissolveSwapsTheImageAtOnceAndCompletesAfterItsDuration) {
  auto button = std::make_shared<UIButton>();
  const auto first = std::make_shared<UIImage>("first");
  const auto second = std::make_shared<UIImage>("second");
  button->SetImage(first, UIControlStateNormal);
  const auto& imageView = button->ImageView();
  EXPECT_EQ(imageView->Image(), first);
  // The transition runs on the button's inner image view, while the block changes the image
  // through the button.
  UIView::Transition(
      imageView, 0.6, UIViewAnimationOptionTransitionCrossDissolve,
      [&] { button->SetImage(second, UIControlStateNormal); }, Record("dissolve"));
  EXPECT_EQ(imageView->Image(), second);
  EXPECT_TRUE(imageView->HasRunningAnimations());
  Advance(599ms);
  EXPECT_TRUE(events.empty());
  Advance(1ms);
  EXPECT_EQ(events, std::vector<std::string>{"dissolve finished@600"});

  // Without a view only the completion runs, on the next turn.
  UIView::Transition(
      nullptr, 0.6, UIViewAnimationOptionTransitionCrossDissolve,
      [] { FAIL() << "no view to change"; }, Record("none"));
  phone->RunUntilIdle();
  // The stamp is still 600, as running until idle does not move the clock; the 0.6 s duration is
  // not waited for.
  EXPECT_EQ(events.back(), "none finished@600");
}

TEST_F(AnimationTest, RepeatingAnimationRunsUntilRemoved) {
  auto view = std::make_shared<UIView>();
  UIView::Animate(
      0.5, 0.0, UIViewAnimationOptionRepeat | UIViewAnimationOptionAutoreverse,
      [&] { view->SetAlpha(0.2); }, Record("glow"));
  // Time for twenty passes of 0.5 s, and still no completion: a repeating animation does not
  // report its single passes.
  Advance(10s);
  EXPECT_TRUE(events.empty());
  view->Layer().RemoveAllAnimations();
  EXPECT_TRUE(events.empty()); // reported later, never from inside the removal
  phone->RunUntilIdle();
  EXPECT_EQ(events, std::vector<std::string>{"glow cut@10000"});
  EXPECT_FALSE(view->HasRunningAnimations());
}

TEST_F(AnimationTest, AnimationThatChangesNoViewCompletesOnTheNextTurn) {
  // The 2 s duration plays no part when the block touches no view, hence the stamp of 0.
  UIView::Animate(
      2.0, [] {}, Record("empty"));
  EXPECT_TRUE(events.empty());
  phone->RunUntilIdle();
  EXPECT_EQ(events, std::vector<std::string>{"empty finished@0"});
}

TEST_F(AnimationTest, LayerAnimationsEndOnTheClockUnlessTheyRepeatForever) {
  auto layer = std::make_shared<CALayer>();
  // Each of the 3 repeats runs forward and back, so it lasts 0.05 * 2 * 3 = 0.3 s and its key is
  // gone at 300 ms.
  CABasicAnimation shake{"position", CGPoint{10, 0}, CGPoint{20, 0}, 0.05, 3.0, true};
  CABasicAnimation pulse{"opacity", 0.0, 1.0, 1.0, CABasicAnimation::RepeatForever, true};
  layer->AddAnimation(shake, "shake");
  layer->AddAnimation(pulse, "pulse");
  EXPECT_EQ(layer->AnimationKeys(), (std::vector<std::string>{"pulse", "shake"}));
  Advance(299ms);
  EXPECT_TRUE(layer->AnimationForKey("shake").has_value());
  Advance(1ms);
  EXPECT_FALSE(layer->AnimationForKey("shake").has_value());
  Advance(1h);
  EXPECT_EQ(layer->AnimationKeys(), std::vector<std::string>{"pulse"});
  layer->RemoveAnimation("pulse");
  EXPECT_TRUE(layer->AnimationKeys().empty());
}

TEST_F(AnimationTest, SublayersBelongToOneSuperlayer) {
  auto a = std::make_shared<CALayer>();
  auto b = std::make_shared<CALayer>();
  auto line = std::make_shared<CALayer>();
  a->AddSublayer(line);
  // Adding the line to a second layer takes it off the first without an explicit removal.
  b->AddSublayer(line);
  EXPECT_TRUE(a->Sublayers().empty());
  EXPECT_EQ(line->Superlayer(), b);
  line->RemoveFromSuperlayer();
  EXPECT_TRUE(b->Sublayers().empty());
}

// Adds nothing to the fixture; TEST_F takes the suite name from a class, so the hud tests need
// their own.
class ProgressHudTest : public AnimationTest {};

TEST_F(ProgressHudTest, ShowFadesInAndIsJournalled) {
  auto host = std::make_shared<UIView>(CGRect::Make(0, 0, 320, 480));
  // The host given here only supplies the frame; the hud joins the view tree through AddSubview.
  auto hud = std::make_shared<ProgressHud>(*host);
  EXPECT_EQ(hud->Frame(), host->Bounds());
  // Label and mode are set before Show, since the journal entry expected below carries both.
  hud->SetLabelText("Please wait");
  hud->SetMode(ProgressHudMode::Text);
  host->AddSubview(hud);
  hud->Show(true);
  EXPECT_TRUE(hud->IsShown());
  EXPECT_TRUE(hud->HasRunningAnimations());
  EXPECT_EQ(phone->VisibleOverlays(), std::vector<std::shared_ptr<ProgressHud>>{hud});
  EXPECT_EQ(phone->Journal().Texts("overlay"), std::vector<std::string>{"show text | Please wait"});
}

TEST_F(ProgressHudTest, HideAfterDelayRemovesItWhenTheFadeEnds) {
  auto host = std::make_shared<UIView>();
  auto hud = std::make_shared<ProgressHud>(*host);
  hud->SetRemoveFromSuperViewOnHide(true);
  host->AddSubview(hud);
  hud->Show(false);
  // The delay comes before the fade: at 2000 ms the hud stops counting as shown and leaves the
  // overlays, yet it stays in its superview until the fade is over, by 2300 ms at the latest.
  hud->Hide(true, 2.0);
  Advance(1999ms);
  EXPECT_TRUE(hud->IsShown());
  Advance(1ms);
  EXPECT_FALSE(hud->IsShown());
  EXPECT_TRUE(phone->VisibleOverlays().empty());
  EXPECT_EQ(hud->Superview(), host); // still fading
  Advance(300ms);
  EXPECT_EQ(hud->Superview(), nullptr);
}

TEST_F(ProgressHudTest, HideCancelsAPendingDelayedHideAndShowingAgainKeepsIt) {
  auto host = std::make_shared<UIView>();
  auto hud = std::make_shared<ProgressHud>(*host);
  hud->SetRemoveFromSuperViewOnHide(true);
  host->AddSubview(hud);
  hud->Show(false);
  hud->Hide(true, 5.0);
  // Hiding at once replaces the hide that was due at 5 s.
  hud->Hide(true);
  hud->Show(false); // shown again while it fades
  // Goes past both the 5 s mark and the end of the fade, so a leftover hide or removal would show
  // in the checks below.
  Advance(10s);
  EXPECT_TRUE(hud->IsShown());
  EXPECT_EQ(hud->Superview(), host);
  // Four calls leave three entries: the replaced hide adds none.
  EXPECT_EQ(phone->Journal().Texts("overlay").size(), 3u);
}

} // namespace
} // namespace zelvor::test
