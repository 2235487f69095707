#pragma once

#include <string>
#include <vector>

namespace platform {
class Phone;
}

namespace zelvor {

// The screen as its owner sees it, one line a view, each with the name `tap` takes: every
// visible label (its text), field, text view, switch (on or off), segmented control (its
// segments and the selected one), button (its title, or its image's name), image view (its
// image, and its angle when turned) and activity indicator, in screen order. Disabled controls
// are marked.
class ScreenPrinter {
public:
  static std::vector<std::string> Lines(platform::Phone& phone);
  // What can be tapped, one line a view: its name and kind, and for a view out of reach the
  // scroll that brings it in; and the scroll views and tables that scroll takes.
  static std::vector<std::string> Tappable(platform::Phone& phone);
  // A text on one line: line breaks shown as "\n", an empty text as "(empty)".
  static std::string OneLine(const std::string& text);
};

} // namespace zelvor
