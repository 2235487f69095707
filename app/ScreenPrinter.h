#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class UIView;
}

namespace zelvor {

// The screen as its owner sees it, one line a view: every visible label (its text), button (its
// title, or its image's name) and image view (its image's name), depth first in the order the
// views lie in the tree. A hidden or transparent view hides its subviews too.
class ScreenPrinter {
public:
  static std::vector<std::string> Lines(const std::shared_ptr<platform::UIView>& root);
};

} // namespace zelvor
