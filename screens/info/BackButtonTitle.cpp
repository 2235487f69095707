/*
 * Builds the back button's title as one string, the arrow glyph followed by the localized text,
 * each part with its own attributes.
 */
#include "screens/info/BackButtonTitle.h"

#include "platform/base/NSBundle.h"
#include "screens/info/InfoTexts.h"

#include <string>

namespace zelvor {

platform::NSAttributedString BackButtonTitle::Make(const platform::TextAttributes& glyphAttributes,
                                                   const platform::TextAttributes& textAttributes) {
  platform::NSAttributedString title(std::string(InfoTexts::BackArrowGlyph) +
                                     platform::LocalizedString(InfoTexts::BackTextKey));
  // Ranges are a start and a length in UTF-16 units, not bytes: a one-unit glyph before four units
  // of text gives {0, 1} and {1, 4}.
  const std::size_t glyph = platform::Utf16::Length(InfoTexts::BackArrowGlyph);
  title.AddAttributes(glyphAttributes, {0, glyph});
  title.AddAttributes(textAttributes, {glyph, title.Length() - glyph});
  return title;
}

} // namespace zelvor
