#pragma once

#include "platform/ui/NSAttributedString.h"

namespace zelvor {

// The title of the information screens' back buttons: the arrow glyph in its own style, then the
// localised word for back.
class BackButtonTitle {
public:
  static platform::NSAttributedString Make(const platform::TextAttributes& glyphAttributes,
                                           const platform::TextAttributes& textAttributes);
};

} // namespace zelvor
