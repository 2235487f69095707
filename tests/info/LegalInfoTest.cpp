// The legal screen: bold passages from the markers of its text, the link and the back button.
#include "foundation/AppColors.h"
#include "foundation/AppFonts.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIWindow.h"
#include "screens/info/InfoTexts.h"
#include "screens/info/InfoViewController.h"
#include "screens/info/LegalInfoViewController.h"
#include "tests/info/InfoFixture.h"
#include "tests/support/LayoutCheck.h"

namespace zelvor::test {
namespace {

using Legal = LegalInfoViewController;

// Checks the bold markup on short strings, then the legal screen as it looks and behaves in the
// simulated phone. Open launches the app, pushes the screen and lets the push settle, so a test
// gets a screen whose text, frames and buttons are ready to read. Markup needs none of that: it
// runs the markup on a string and turns the result into a mask of B and dot that can be compared
// at a glance. The last two tests go through the buttons, once from the map screen and once by way
// of the information screen.
class LegalInfoTest : public InfoFixture {
protected:
  // The legal screen pushed over the map screen, as the interface description makes it.
  std::shared_ptr<Legal> Open() {
    LaunchWith(true, true);
    auto legal = std::dynamic_pointer_cast<Legal>(
        platform::UIStoryboard::Main().InstantiateViewController(Legal::ClassName));
    EXPECT_TRUE(legal);
    Navigation()->PushViewController(legal, true);
    // The push is animated, so the phone runs until idle before the top screen is asked for.
    phone->RunUntilIdle();
    return Top<Legal>();
  }

  static platform::TextAttributes Attributes(const platform::UIColor& color,
                                             std::shared_ptr<const platform::UIFont> font) {
    // The third value stays empty, so a comparison with these attributes also fails for text that
    // has that value set.
    return {color, std::move(font), std::nullopt};
  }
  // The legal text's bold passages, the back button's word and its glyph.
  const platform::TextAttributes boldAttributes =
      Attributes(AppColors::Color4(), AppFonts::FontB19());
  const platform::TextAttributes textAttributes =
      Attributes(AppColors::Color2(), AppFonts::FontA17());
  const platform::TextAttributes glyphAttributes =
      Attributes(AppColors::Color2(), AppFonts::FontC15());

  // The markup applied to the text followed by one more replacement: what it shows, and which
  // of its characters are bold.
  std::pair<std::string, std::string> Markup(const Legal& legal, const std::string& text) {
    // The attributed string holds the replacement as well, while the markup gets the text without
    // it. That is why each expected result ends in a line break with a dot in the mask.
    platform::NSAttributedString attributed(text + InfoTexts::LegalReplacement);
    legal.ApplyBoldMarkup(text, attributed);
    std::string bold;
    // Length counts UTF-16 units, so the mask has one letter for each unit, not for each byte or
    // visible character. An emoji outside the basic plane takes two letters.
    for (std::size_t i = 0; i < attributed.Length(); ++i) {
      bold += attributed.AttributesAt(i) == boldAttributes ? 'B' : '.';
    }
    return {attributed.String(), bold};
  }
};

TEST_F(LegalInfoTest, MarkersTurnTheirPassagesBoldAndVanish) {
  const std::string open = InfoTexts::BoldOpenMarker;
  const std::string close = InfoTexts::BoldCloseMarker;
  // The masks below are written for these lengths: a closing marker that stays in the text takes
  // four letters, an opening one three.
  ASSERT_EQ(open.size(), 3u);
  ASSERT_EQ(close.size(), 4u);
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
    std::string bold;
  };
  // An opening marker pairs with the last closing marker before the next opening one. With two
  // closing markers the passage is b, the four characters of the first marker and c, which gives
  // six B. A marker without a partner stays in the text as plain characters. In the case beyond
  // ASCII the bold part is one letter plus an emoji of two units, so three B.
  const Case cases[] = {
      {"one passage", "A" + open + "B" + close + "C", "ABC\n", ".B.."},
      {"two passages", open + "ab" + close + "-" + open + "cd" + close, "ab-cd\n", "BB.BB."},
      {"empty passage", "x" + open + close + "y", "xy\n", "..."},
      {"two closing markers", "a" + open + "b" + close + "c" + close + "d", "ab" + close + "cd\n",
       ".BBBBBB.."},
      {"closing marker without an opening one", "a" + close + "b" + open + "c" + close + "d",
       "a" + close + "bcd\n", "......B.."},
      {"opening marker after the last closing one", "a" + open + "b" + close + "c" + open + "d",
       "abc" + open + "d\n", ".B......"},
      {"no markers", "plain text", "plain text\n", "..........."},
      {"text beyond ASCII", "\xC3\xA6" + open + "\xC3\xB8\xF0\x9F\x98\x80" + close + "\xC3\xA5",
       "\xC3\xA6\xC3\xB8\xF0\x9F\x98\x80\xC3\xA5\n", ".BBB.."},
      {"markers only", open + close, "\n", "."},
  };
  // A bare screen object is enough here, because the markup works on the string it is given and no
  // view has to be loaded.
  auto legal = std::make_shared<Legal>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [shown, bold] = Markup(*legal, c.text);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(bold, c.bold);
  }
}

TEST_F(LegalInfoTest, ShowsTheLegalTextWithItsLineBreaksAndBoldPassages) {
  auto legal = Open();
  const std::string raw = platform::LocalizedString(InfoTexts::LegalTextKey);
  // Without a placeholder in the stored text, the check that none is left on screen would pass
  // without proving anything.
  ASSERT_NE(raw.find(InfoTexts::LegalPlaceholder), std::string::npos);
  const std::string shown = Outlet<platform::UILabel>(*legal, "labInfo")->Text();
  EXPECT_EQ(shown.find(InfoTexts::LegalPlaceholder), std::string::npos);
  EXPECT_EQ(shown.find(InfoTexts::BoldOpenMarker), std::string::npos);
  EXPECT_EQ(shown.find(InfoTexts::BoldCloseMarker), std::string::npos);
  EXPECT_TRUE(shown.ends_with(InfoTexts::LegalReplacement));
  EXPECT_EQ(Outlet<platform::UILabel>(*legal, "labInfo")->AccessibilityLabel(), shown);
  // The legal text opens with a bold passage, so its first character shows that the markup reached
  // the label.
  EXPECT_EQ(Outlet<platform::UILabel>(*legal, "labInfo")->AttributedText().AttributesAt(0),
            boldAttributes);

  EXPECT_EQ(
      Outlet<platform::UIButton>(*legal, "btnLink")->TitleForState(platform::UIControlStateNormal),
      platform::LocalizedString(InfoTexts::LegalLinkTitleKey));
  EXPECT_EQ(Outlet<platform::UIButton>(*legal, "btnLink")
                ->TitleColorForState(platform::UIControlStateNormal),
            AppColors::Color2());
  EXPECT_EQ(Outlet<platform::UIButton>(*legal, "btnLink")->AccessibilityHint(),
            platform::LocalizedString(InfoTexts::LegalLinkHintKey));
  const auto back = Outlet<platform::UIButton>(*legal, "btnBack")
                        ->AttributedTitleForState(platform::UIControlStateNormal);
  ASSERT_TRUE(back);
  // The back title has two fonts: the first character is the glyph and the last belongs to the
  // word.
  EXPECT_EQ(back->AttributesAt(0), glyphAttributes);
  EXPECT_EQ(back->AttributesAt(back->Length() - 1), textAttributes);
  EXPECT_EQ(Outlet<platform::UIButton>(*legal, "btnBack")->AccessibilityLabel(),
            platform::LocalizedString(InfoTexts::LegalBackLabelKey));
}

TEST_F(LegalInfoTest, TheContentIsAsTallAsTheTextAndSomeRoomBelowIt) {
  auto legal = Open();
  auto label = Outlet<platform::UILabel>(*legal, "labInfo");
  EXPECT_EQ(legal->ContentViewHeightForTesting().Constant(), label->Frame().Height() + 100.0);
  // The frame is set by hand and the layout step called directly, so the sum is known: 600 + 100 =
  // 700. The label's top at 64 plays no part in it.
  label->SetFrame(platform::CGRect::Make(16, 64, 288, 600));
  legal->LayoutSubviews();
  EXPECT_EQ(legal->ContentViewHeightForTesting().Constant(), 700.0);
}

TEST_F(LegalInfoTest, TheTextAndTheLinkAfterItScrollUnderTheBackButton) {
  auto legal = Open();
  auto scroll = Outlet<platform::UIScrollView>(*legal, "scrollLegal");
  auto label = Outlet<platform::UILabel>(*legal, "labInfo");
  auto link = Outlet<platform::UIButton>(*legal, "btnLink");
  // This is the button's frame, while the other three are the views themselves, whose positions
  // are read again after scrolling.
  const auto back = Outlet<platform::UIButton>(*legal, "btnBack")->Frame();
  // The scrolled part starts below the back button and ends at the screen's bottom.
  EXPECT_GE(scroll->Frame().Origin.Y, back.Origin.Y + back.Height());
  EXPECT_EQ(scroll->Frame().Origin.Y + scroll->Frame().Height(),
            platform::UIScreen::MainScreen().Bounds().Height());
  EXPECT_TRUE(label->LaidOutText().Whole);
  EXPECT_EQ(scroll->ContentSize().Height, legal->ContentViewHeightForTesting().Constant());
  EXPECT_GT(link->Frame().Origin.Y, label->Frame().Origin.Y + label->Frame().Height());
  // Measured in window coordinates each time it is called, so the same call gives a new answer
  // once the offset has changed.
  const auto linkBottom = [&] { return link->ConvertPointToWindow({0, link->Frame().Height()}).Y; };
  // The text is longer than the screen: the link is reached by scrolling to the end.
  EXPECT_GT(linkBottom(), scroll->Frame().Origin.Y + scroll->Frame().Height());
  // This asks for more than can be scrolled, as the last useful offset is the content height less
  // the visible height. Taken literally, it would move the whole content above the visible part,
  // and the check of the link's top edge below would fail.
  scroll->SetContentOffset({0, scroll->ContentSize().Height});
  EXPECT_LE(linkBottom(), scroll->Frame().Origin.Y + scroll->Frame().Height());
  EXPECT_GE(link->ConvertPointToWindow({0, 0}).Y, scroll->Frame().Origin.Y);
  const auto faults = LayoutCheck::Faults(*phone->Window());
  EXPECT_TRUE(faults.empty()) << LayoutCheck::Describe(faults);
}

TEST_F(LegalInfoTest, TheLinkOpensTheWebPageAndBackReturns) {
  auto legal = Open();
  // Below the screen's edge the link is out of reach: the refusal names the scroll to it.
  std::string refusal;
  try {
    phone->Tap("btnLink");
  } catch (const std::invalid_argument& error) {
    refusal = error.what();
  }
  const std::string scroll = "scroll scrollLegal ";
  const auto at = refusal.find(scroll);
  // Also catches a tap that was not refused, since the text is then empty and holds no scroll
  // advice.
  ASSERT_NE(at, std::string::npos) << refusal;
  EXPECT_TRUE(phone->OpenedUrls().empty());
  // The number right after the phrase is the distance to scroll; stod stops at the first character
  // that does not belong to it.
  phone->Scroll("scrollLegal", std::stod(refusal.substr(at + scroll.size())));
  phone->Tap("btnLink");
  EXPECT_EQ(phone->OpenedUrls(), std::vector<std::string>{InfoTexts::InfoWebAddress});
  phone->Tap("btnBack");
  EXPECT_EQ(phone->TopViewController(), MapScreenFixture::Screen());
}

TEST_F(LegalInfoTest, TheInformationScreensBarButtonLeadsHereAndBackReturns) {
  LaunchWith(true, true);
  MapOutlet<platform::UIButton>("btnInfoOver")
      ->SendActionsForControlEvents(platform::UIControlEventTouchUpInside);
  phone->RunUntilIdle();
  auto info = Top<InfoViewController>();
  ASSERT_TRUE(info);
  EXPECT_EQ(
      Outlet<platform::UIButton>(*info, "btnLegal")->TitleForState(platform::UIControlStateNormal),
      platform::LocalizedString(InfoTexts::LegalButtonTitleKey));
  phone->Tap("btnLegal");
  // The journal tells that the screen came by the segue and not by some other push.
  EXPECT_TRUE(phone->Journal().Contains("segue", InfoViewController::LegalSegueId));
  auto legal = Top<Legal>();
  ASSERT_TRUE(legal);
  EXPECT_FALSE(Outlet<platform::UILabel>(*legal, "labInfo")->Text().empty());
  phone->Tap("btnBack");
  // Compares with the pointer held since before the segue, so Back must uncover the same screen,
  // not build a new one.
  EXPECT_EQ(phone->TopViewController(), info);
}

} // namespace
} // namespace zelvor::test
