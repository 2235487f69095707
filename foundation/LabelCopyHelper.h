#pragma once

#include <memory>

namespace platform {
class UILabel;
}

namespace zelvor {

class LabelCopyHelper {
public:
  // A new label with the label's frame and every display setting, so that it looks the same:
  // font, colours, alignment, shrinking, lines, shadow, background, transform. It has no
  // superview and no text.
  static std::shared_ptr<platform::UILabel> CopyLabel(const platform::UILabel& label);
};

} // namespace zelvor
