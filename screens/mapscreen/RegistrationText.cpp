/*
 * Switches three views between a registered state and a prompt to register. Both texts end in a
 * glyph that WithSuffixGlyph styles separately. ShowRegistrationState sets the visibility of all
 * three views in either branch, so it can be called again in any order as the state changes.
 * ClearRegistrationState should come first, since it alone gives the information button its
 * accessibility hint.
 */
#include "screens/mapscreen/RegistrationText.h"

#include "foundation/AppSettings.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "screens/mapscreen/MapScreenTexts.h"

namespace zelvor {
namespace {

// The text in the whole's style, and its last character, the glyph, in the glyph's.
platform::NSAttributedString WithSuffixGlyph(const std::string& text,
                                             const platform::TextAttributes& whole,
                                             const platform::TextAttributes& glyphStyle) {
  // The text must end in the suffix glyph, or the subtraction marks the wrong characters. The
  // glyph is measured in UTF-16 units, as it may take more than one: in a text of 12 units with a
  // glyph of 2, the range is {10, 2}. Its style is added last, to override the whole's.
  platform::NSAttributedString attributed(text, whole);
  const std::size_t glyph = platform::Utf16::Length(MapScreenTexts::RegistrationSuffixGlyph);
  attributed.AddAttributes(glyphStyle, {attributed.Length() - glyph, glyph});
  return attributed;
}

} // namespace

RegistrationText::RegistrationText(std::shared_ptr<platform::UILabel> labVeskInfo,
                                   std::shared_ptr<platform::UIButton> btnVeskInfo,
                                   std::shared_ptr<platform::UIButton> btnRegisterMobile,
                                   Styles styles)
    : labVeskInfo(std::move(labVeskInfo)), btnVeskInfo(std::move(btnVeskInfo)),
      btnRegisterMobile(std::move(btnRegisterMobile)), styles_(std::move(styles)) {}

// Leaves the label and the visibility of the views as they are.
void RegistrationText::ClearRegistrationState() {
  platform::RequireMainThread("RegistrationText");
  btnVeskInfo->SetIsAccessibilityElement(true);
  btnVeskInfo->SetAccessibilityHint(platform::LocalizedString(MapScreenTexts::VeskInfoHintKey));
  btnVeskInfo->SetTitle(std::string(), platform::UIControlStateNormal);
  btnVeskInfo->SetAccessibilityLabel(std::string());
}

void RegistrationText::ShowRegistrationState(bool registered) {
  platform::RequireMainThread("RegistrationText");
  if (registered) {
    // With no stored number the text is just the prefix, the separator and the glyph.
    const std::string text = platform::LocalizedString(MapScreenTexts::RegisteredNumberPrefixKey) +
                             MapScreenTexts::WordSeparator +
                             AppSettings::Instance()->MobileNumber().value_or("") +
                             MapScreenTexts::RegistrationSuffixGlyph;
    labVeskInfo->SetAttributedText(
        WithSuffixGlyph(text, styles_.Registered, styles_.RegisteredGlyph));
    // The label draws the text and the button has an empty title after clearing, so the button
    // needs the text here to be read out.
    btnVeskInfo->SetAccessibilityLabel(text);
    btnRegisterMobile->SetHidden(true);
    btnVeskInfo->SetHidden(false);
    labVeskInfo->SetHidden(false);
    return;
  }
  const std::string text = platform::LocalizedString(MapScreenTexts::RegisterPromptKey) +
                           MapScreenTexts::RegistrationSuffixGlyph;
  // Here the button carries the visible text itself, and so gets its title, spoken label and hint
  // together.
  btnRegisterMobile->SetAttributedTitle(WithSuffixGlyph(text, styles_.Prompt, styles_.PromptGlyph),
                                        platform::UIControlStateNormal);
  btnRegisterMobile->SetIsAccessibilityElement(true);
  btnRegisterMobile->SetAccessibilityLabel(text);
  btnRegisterMobile->SetAccessibilityHint(
      platform::LocalizedString(MapScreenTexts::RegisterPromptHintKey));
  btnRegisterMobile->SetHidden(false);
  btnVeskInfo->SetHidden(true);
  labVeskInfo->SetHidden(true);
}

} // namespace zelvor
