/*
 * Checks what RegistrationText writes on its three views for a registered number, for the prompt
 * to register and for the cleared state. SetUp launches the app and then builds a fresh
 * RegistrationText over the test's own label and two buttons, so a test calls one method and reads
 * the outcome straight off those views. The number travels through the AppSettings singleton,
 * while the expected wording is put together from the same localized keys and glyph constant.
 */
#include "screens/mapscreen/RegistrationText.h"
#include "foundation/AppColors.h"
#include "foundation/AppSettings.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "screens/mapscreen/MapScreenTexts.h"
#include "tests/support/PartFixture.h"

namespace zelvor::test {
namespace {

// The registration text without a screen: the test holds the three views and gives four
// styles that differ only in their colour.
class RegistrationTextTest : public PartFixture {
protected:
  void SetUp() override {
    PartFixture::SetUp();
    Launch();
    text = std::make_unique<RegistrationText>(label, info, registration, styles);
  }

  // Sets nothing but the colour, so comparing whole attributes tells which of the four styles a
  // character received.
  static platform::TextAttributes Style(const platform::UIColor& color) {
    platform::TextAttributes style;
    style.ForegroundColor = color;
    return style;
  }

  const RegistrationText::Styles styles{Style(AppColors::Color1()), Style(AppColors::Color2()),
                                        Style(AppColors::Color3()), Style(AppColors::Color4())};
  std::shared_ptr<platform::UILabel> label = std::make_shared<platform::UILabel>();
  std::shared_ptr<platform::UIButton> info = std::make_shared<platform::UIButton>();
  std::shared_ptr<platform::UIButton> registration = std::make_shared<platform::UIButton>();
  // Declared last and therefore destroyed first, while the views and styles it was built from
  // still exist.
  std::unique_ptr<RegistrationText> text;
};

TEST_F(RegistrationTextTest, ARegisteredNumberShowsOnTheInformationViewsWithItsGlyph) {
  const std::string glyph = MapScreenTexts::RegistrationSuffixGlyph;
  const std::string prefix = platform::LocalizedString(MapScreenTexts::RegisteredNumberPrefixKey);
  // A number of nullopt stands for none stored; the space after the prefix is still expected then.
  struct Case {
    std::optional<std::string> number;
    std::string shown;
  };
  // The glyph is one UTF-16 unit but three bytes: the style goes to the character.
  const Case cases[] = {{"4791234567", prefix + " 4791234567" + glyph},
                        {std::nullopt, prefix + " " + glyph},
                        {"\xC3\xB8", prefix + " \xC3\xB8" + glyph}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    AppSettings::Instance()->SetMobileNumber(c.number);
    // Shown again for each case, since the case before has hidden it and the last check would
    // otherwise pass without the call doing anything.
    registration->SetHidden(false);
    text->ShowRegistrationState(true);
    const auto shown = label->AttributedText();
    EXPECT_EQ(shown.String(), c.shown);
    EXPECT_EQ(shown.AttributesAt(0), styles.Registered);
    // The character just before the glyph: the last digit, the space when there is no number, or
    // the two-byte character, which counts as one unit here.
    EXPECT_EQ(shown.AttributesAt(shown.Length() - 2), styles.Registered);
    EXPECT_EQ(shown.AttributesAt(shown.Length() - 1), styles.RegisteredGlyph);
    EXPECT_EQ(info->AccessibilityLabel(), c.shown);
    EXPECT_FALSE(label->IsHidden());
    EXPECT_FALSE(info->IsHidden());
    EXPECT_TRUE(registration->IsHidden());
  }
}

TEST_F(RegistrationTextTest, WithoutRegistrationThePromptTakesTheRegistrationButton) {
  text->ShowRegistrationState(false);
  const std::string prompt = platform::LocalizedString(MapScreenTexts::RegisterPromptKey) +
                             MapScreenTexts::RegistrationSuffixGlyph;
  const auto title = registration->AttributedTitleForState(platform::UIControlStateNormal);
  // Stops the test here when no title was set, because the lines below dereference the optional.
  ASSERT_TRUE(title);
  EXPECT_EQ(title->String(), prompt);
  EXPECT_EQ(title->AttributesAt(0), styles.Prompt);
  EXPECT_EQ(title->AttributesAt(title->Length() - 1), styles.PromptGlyph);
  EXPECT_TRUE(registration->IsAccessibilityElement());
  EXPECT_EQ(registration->AccessibilityLabel(), prompt);
  EXPECT_EQ(registration->AccessibilityHint(),
            platform::LocalizedString(MapScreenTexts::RegisterPromptHintKey));
  EXPECT_FALSE(registration->IsHidden());
  EXPECT_TRUE(info->IsHidden());
  EXPECT_TRUE(label->IsHidden());
}

TEST_F(RegistrationTextTest, ClearingLeavesTheInformationButtonWithItsHintOnly) {
  // Old values go in first, so the empty title and label below can only come from the clearing.
  info->SetTitle("old", platform::UIControlStateNormal);
  info->SetAccessibilityLabel("old");
  text->ClearRegistrationState();
  EXPECT_TRUE(info->IsAccessibilityElement());
  EXPECT_EQ(info->AccessibilityHint(), platform::LocalizedString(MapScreenTexts::VeskInfoHintKey));
  EXPECT_EQ(info->TitleForState(platform::UIControlStateNormal), "");
  EXPECT_EQ(info->AccessibilityLabel(), "");
}

} // namespace
} // namespace zelvor::test
