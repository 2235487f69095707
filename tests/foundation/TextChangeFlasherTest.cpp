/*
 * Tests how a new text is shown in a label: the changed words flash red on a copy laid over it,
 * which fades away within a second while the label fades in with the plain text. A first text, or
 * an unchanged one while nothing flashes, is simply set. The flasher's busy state is shared by all
 * calls and carries a generation number, by which a timer knows whether it still belongs to the
 * latest change. The tests move the simulated clock with Advance, so the times are exact.
 */
#include "foundation/TextChangeFlasher.h"
#include "foundation/AppColors.h"
#include "foundation/Application.h"
#include "foundation/LabelCopyHelper.h"
#include "platform/ui/UILabel.h"
#include "tests/support/PhoneFixture.h"

#include <string>
#include <vector>

namespace zelvor::test {
namespace {

using namespace std::chrono_literals;
using platform::NSRange;
using platform::UILabel;

TEST(ChangedWordsTest, NewWordsOnceInOrderComparedExactly) {
  struct Case {
    const char* newText;
    const char* oldText;
    std::vector<std::string> changed;
  };
  // The words of the new text that the old one lacks, wherever they stood in it. For "a b a c"
  // against "b", the b drops out and the second a is not repeated, which leaves a and c. The same
  // words in another order give nothing, while a different case or decimal separator makes a
  // different word.
  const Case cases[] = {
      {"12 35", "12 34", {"35"}},       {"5 5", "4", {"5"}},
      {"a b a c", "b", {"a", "c"}},     {"North", "north", {"North"}},
      {"same words", "words same", {}}, {"12,5 m", "12.5 m", {"12,5"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextChangeFlasher::ChangedWords(c.newText, c.oldText), c.changed) << c.newText;
  }
}

class TextChangeFlasherTest : public PhoneFixture {
protected:
  void SetUp() override {
    PhoneFixture::SetUp();
    screen = std::make_shared<platform::UIView>(platform::CGRect::Make(0, 0, 320, 480));
    label = std::make_shared<UILabel>(platform::CGRect::Make(10, 20, 200, 30));
    screen->AddSubview(label);
  }

  // The label is the first subview and a copy is added after it, so index 1 holds the oldest copy
  // still on screen. Null means that no highlight is showing.
  std::shared_ptr<UILabel> Copy() const {
    return screen->Subviews().size() > 1 ? std::dynamic_pointer_cast<UILabel>(screen->Subviews()[1])
                                         : nullptr;
  }
  // The stretches in the highlight colour, each as a start and a length. Runs in other colours are
  // left out, so an empty result means nothing is highlighted.
  std::vector<NSRange> RedRanges(const UILabel& shown) const {
    std::vector<NSRange> ranges;
    for (const auto& [range, color] : shown.AttributedText().ColorRuns()) {
      if (color == AppColors::Color3()) {
        ranges.push_back(range);
      }
    }
    return ranges;
  }

  std::shared_ptr<platform::UIView> screen;
  std::shared_ptr<UILabel> label;
};

TEST_F(TextChangeFlasherTest, FirstTextIsShownPlainly) {
  // A null old text and an empty one both count as no earlier text, so there is nothing to compare
  // with and no highlight.
  for (const std::optional<std::string>& old :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    // Stands for a label that is partly faded out. The plain path must bring it back to full
    // opacity as well.
    label->SetAlpha(0.3);
    TextChangeFlasher::ShowText(old, "12 34", label);
    EXPECT_EQ(label->Text(), "12 34");
    EXPECT_EQ(label->AccessibilityLabel(), "12 34");
    EXPECT_EQ(label->Alpha(), 1.0);
    EXPECT_EQ(screen->Subviews().size(), 1u);
    EXPECT_FALSE(TextChangeFlasher::IsBusy());
  }
  TextChangeFlasher::ShowText("12 34", "12 34", label);
  EXPECT_EQ(screen->Subviews().size(), 1u);
  EXPECT_EQ(label->AccessibilityLabel(), "12 34");
}

TEST_F(TextChangeFlasherTest, ChangedWordFlashesRedOnACopyThatFadesWithinASecond) {
  // A colour set on purpose, so that the comparison with the copy below does not rest on a
  // default.
  label->SetTextColor(platform::UIColor(0, 0, 1, 1));
  TextChangeFlasher::ShowText("12 34", "12 35", label);
  auto copy = Copy();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Frame(), label->Frame());
  EXPECT_EQ(copy->TextColor(), label->TextColor());
  EXPECT_EQ(copy->Text(), "12 35");
  // In "12 35" the changed word starts at index 3 and is 2 long.
  EXPECT_EQ(RedRanges(*copy), (std::vector<NSRange>{NSRange{3, 2}}));
  // The unchanged word gets no colour of its own, so it shows in the copy's text colour, the same
  // as the label's.
  EXPECT_FALSE(copy->AttributedText().AttributesAt(0).ForegroundColor.has_value());
  // The label carries the plain text and fades in under the copy.
  EXPECT_EQ(label->Text(), "12 35");
  EXPECT_FALSE(label->HasAttributedText());
  EXPECT_EQ(label->AccessibilityLabel(), "12 35");
  EXPECT_EQ(label->Alpha(), 1.0); // its final value; it animates there
  EXPECT_TRUE(label->HasRunningAnimations());
  // Already the end value of the fade, although the copy stays on screen for the whole second.
  EXPECT_EQ(copy->Alpha(), 0.0);
  EXPECT_TRUE(TextChangeFlasher::IsBusy());

  // The two steps pin the end to 1000 ms exactly. The test's own pointer keeps the copy alive
  // after its removal, so its superview can still be asked for.
  Advance(999ms);
  EXPECT_EQ(copy->Superview(), screen);
  Advance(1ms);
  EXPECT_EQ(copy->Superview(), nullptr);
  EXPECT_EQ(screen->Subviews().size(), 1u);
  EXPECT_EQ(label->Alpha(), 1.0);
  EXPECT_FALSE(TextChangeFlasher::IsBusy());
}

TEST_F(TextChangeFlasherTest, OnlyTheFirstOccurrenceOfAChangedWordIsColoured) {
  TextChangeFlasher::ShowText("4", "5 5", label);
  ASSERT_TRUE(Copy());
  // The changed word 5 is listed once and coloured where it is first found, at index 0. The one at
  // index 2 stays plain.
  EXPECT_EQ(RedRanges(*Copy()), (std::vector<NSRange>{NSRange{0, 1}}));
}

TEST_F(TextChangeFlasherTest, RangesCountUtf16UnitsOfNonAsciiText) {
  TextChangeFlasher::ShowText("59° 54,000′ N", "59° 55,125′ N", label);
  ASSERT_TRUE(Copy());
  // The degree sign is two bytes in UTF-8 but one UTF-16 unit, so the changed word starts at 4 and
  // not at 5. With its prime sign, three bytes but one unit, it is 7 units long. Counting bytes
  // would shift and stretch the red part.
  EXPECT_EQ(RedRanges(*Copy()), (std::vector<NSRange>{NSRange{4, 7}}));
}

TEST_F(TextChangeFlasherTest, DoubleSpacesLeaveNothingToColourAndDoNotFail) {
  TextChangeFlasher::ShowText("a b", "a  b", label);
  // The two texts differ, so a copy is made, even though the extra space gives no word that could
  // be coloured.
  ASSERT_TRUE(Copy());
  EXPECT_TRUE(RedRanges(*Copy()).empty());
}

TEST_F(TextChangeFlasherTest, TwoChangesThreeHundredMillisecondsApartStayBusyUntil1300) {
  TextChangeFlasher::ShowText("1", "2", label);
  Advance(300ms);
  // Unchanged, but a highlight runs: the highlight path again, with a new copy.
  TextChangeFlasher::ShowText("2", "2", label);
  // The label and two copies. The first copy lives from 0 to 1000 ms and the second from 300 to
  // 1300 ms, and the busy period lasts until the later end.
  EXPECT_EQ(screen->Subviews().size(), 3u);
  Advance(700ms); // 1000 ms: the first copy is gone, the busy period goes on
  EXPECT_EQ(screen->Subviews().size(), 2u);
  EXPECT_TRUE(TextChangeFlasher::IsBusy());
  Advance(299ms);
  EXPECT_TRUE(TextChangeFlasher::IsBusy());
  Advance(1ms);
  EXPECT_FALSE(TextChangeFlasher::IsBusy());
  EXPECT_EQ(screen->Subviews().size(), 1u);
  // The same call as at 300 ms, but with no highlight running it takes the plain path and adds no
  // copy.
  TextChangeFlasher::ShowText("2", "2", label);
  EXPECT_EQ(screen->Subviews().size(), 1u);
}

TEST_F(TextChangeFlasherTest, AStaleElapsedCallDoesNotEndANewerBusyPeriod) {
  TextChangeFlasher::ShowText("1", "2", label);
  const auto first = TextChangeFlasher::BusyGeneration();
  TextChangeFlasher::ShowText("2", "3", label);
  // Plays the timer of the first change arriving late. Its number is no longer the current one, so
  // it must leave the second change's busy period alone.
  TextChangeFlasher::OnBusyTimerElapsed(first);
  EXPECT_TRUE(TextChangeFlasher::IsBusy());
  TextChangeFlasher::OnBusyTimerElapsed(TextChangeFlasher::BusyGeneration());
  EXPECT_FALSE(TextChangeFlasher::IsBusy());
}

TEST_F(TextChangeFlasherTest, ABusyPeriodEndsWithItsApp) {
  TextChangeFlasher::ShowText("1", "2", label);
  ASSERT_TRUE(TextChangeFlasher::IsBusy());
  // The test's own references to the views are dropped before the phone they were used on, and a
  // new phone then takes its place.
  label.reset();
  screen.reset();
  phone.reset();
  phone = MakePhone();
  EXPECT_FALSE(TextChangeFlasher::IsBusy());
}

TEST_F(TextChangeFlasherTest, ARestartedAppStartsWithoutTheOldBusySecond) {
  phone->SetAppEntry(&Application::Main);
  phone->Launch();
  TextChangeFlasher::ShowText("1", "2", label);
  ASSERT_TRUE(TextChangeFlasher::IsBusy());
  phone->Restart();
  EXPECT_FALSE(TextChangeFlasher::IsBusy());
  // The generation starts again from 0, so no count is carried over from the app that ended.
  EXPECT_EQ(TextChangeFlasher::BusyGeneration(), 0u);
}

TEST_F(TextChangeFlasherTest, ColourKinds) {
  platform::NSAttributedString text("abcdef");
  // The arguments after the text are start, length and kind. Kind 1 gives the highlight colour and
  // kind 0 another one, while an unknown kind such as 7 leaves the text as it was.
  TextChangeFlasher::ColorRange(text, 0, 2, 1);
  TextChangeFlasher::ColorRange(text, 2, 2, 0);
  TextChangeFlasher::ColorRange(text, 4, 2, 7);
  EXPECT_EQ(text.AttributesAt(0).ForegroundColor, AppColors::Color3());
  EXPECT_EQ(text.AttributesAt(2).ForegroundColor, AppColors::Color5());
  EXPECT_FALSE(text.AttributesAt(4).ForegroundColor.has_value());
}

TEST_F(TextChangeFlasherTest, TheCopyLooksLikeTheLabelButHasNoTextOrSuperview) {
  label->SetFont(platform::UIFont::FontWithName("Georgia", 13.0));
  label->SetTextAlignment(platform::NSTextAlignment::Right);
  label->SetAdjustsFontSizeToFitWidth(true);
  label->SetMinimumFontSize(9.0);
  label->SetMinimumScaleFactor(0.5);
  label->SetNumberOfLines(2);
  // Set on the label so that the empty text of the copy below shows that the text is left behind.
  label->SetText("text");
  auto copy = LabelCopyHelper::CopyLabel(*label);
  EXPECT_EQ(copy->Frame(), label->Frame());
  ASSERT_TRUE(copy->Font());
  // Compared by value, since the copy need not share the label's font object.
  EXPECT_EQ(*copy->Font(), *label->Font());
  EXPECT_EQ(copy->TextAlignment(), platform::NSTextAlignment::Right);
  EXPECT_TRUE(copy->AdjustsFontSizeToFitWidth());
  EXPECT_EQ(copy->MinimumFontSize(), 9.0);
  EXPECT_EQ(copy->MinimumScaleFactor(), 0.5);
  EXPECT_EQ(copy->NumberOfLines(), 2);
  EXPECT_EQ(copy->Text(), "");
  EXPECT_EQ(copy->Superview(), nullptr);
}

} // namespace
} // namespace zelvor::test
