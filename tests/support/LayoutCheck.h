#pragma once

#include "platform/sim/Phone.h"
#include "platform/sim/SystemPanel.h"
#include "platform/ui/ScreenWalk.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zelvor::test {

// What a person would find wrong on the screen whatever its words: a visible label that cannot
// show its whole text in its frame, a button title wider than its button, a control reaching
// past the screen's edge, and visible controls lying partly over one another (not a parent over
// its child). A transparent touch area laid over what it stands for (its icon, its column) is
// how the screens take touches, and is fine; one that acts over nothing is a button no one can
// see.
class LayoutCheck {
public:
  static std::vector<std::string> Faults(platform::UIView& root) {
    LayoutCheck check;
    check.Collect(root.shared_from_this());
    check.CheckOverlaps();
    return check.faults_;
  }

  // The app's screen and what the system lays over it: each alert and prompt stands within the
  // screen, and each of its buttons holds its title.
  static std::vector<std::string> Faults(platform::Phone& phone) {
    std::vector<std::string> faults;
    if (auto window = phone.Window()) {
      faults = Faults(*window);
    }
    const platform::CGRect screen = platform::UIScreen::MainScreen().Bounds();
    for (const auto& panel : phone.Panels()) {
      const std::string name = "the panel \"" + panel.Title + "\"";
      if (!Inside(panel.Frame, screen)) {
        faults.push_back(name + " reaches past the screen");
      }
      for (std::size_t i = 0; i < panel.Buttons.size(); ++i) {
        if (platform::TextMeasure::Width(panel.Buttons[i], *platform::SystemPanel::ButtonFont()) >
            panel.ButtonFrames[i].Width() - 8) {
          faults.push_back(name + "'s button is narrower than its title: \"" + panel.Buttons[i] +
                           "\"");
        }
      }
    }
    return faults;
  }

  static std::string Describe(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& fault : faults) {
      out += fault + "\n";
    }
    return out;
  }

private:
  struct Drawn {
    platform::UIView* View;
    platform::CGRect Frame; // in the window
    bool TouchArea;
    bool Scrolled;
  };

  static std::string Name(const platform::UIView& view) {
    return view.AccessibilityIdentifier().empty() ? "<unnamed>" : view.AccessibilityIdentifier();
  }

  // Draws something of its own; empty labels and bare containers do not.
  static bool IsControl(const platform::ViewOnScreen& shown) {
    switch (shown.Kind) {
    case platform::ViewKind::Label:
      return !static_cast<platform::UILabel&>(*shown.View).Text().empty();
    case platform::ViewKind::Image:
      return static_cast<platform::UIImageView&>(*shown.View).Image() != nullptr;
    case platform::ViewKind::Spinner:
    case platform::ViewKind::Field:
    case platform::ViewKind::Switch:
    case platform::ViewKind::Segments:
    case platform::ViewKind::Button:
      return true;
    default:
      return dynamic_cast<platform::UIControl*>(shown.View.get()) != nullptr;
    }
  }

  // A button with nothing of its own to show: it only takes the touches over what lies under it.
  static bool IsTouchArea(const platform::ViewOnScreen& shown) {
    if (shown.Kind != platform::ViewKind::Button) {
      return false;
    }
    const auto& button = static_cast<platform::UIButton&>(*shown.View);
    const auto title = button.CurrentTitle();
    const auto background = button.BackgroundColor();
    return (!title || title->empty()) && !button.CurrentImage() &&
           !button.BackgroundImageForState(button.State()) &&
           (!background || background->Alpha() == 0.0);
  }

  // The screen as the one walk of the view tree sees it. Content that scrolls may run past the
  // screen's edges; what its scroll view clips away is not on screen.
  void Collect(const std::shared_ptr<platform::UIView>& root) {
    for (const auto& shown : platform::ScreenWalk::Walk(root)) {
      platform::UIView& view = *shown.View;
      if (shown.Scrolled && (shown.Visible.Width() <= 0.0 || shown.Visible.Height() <= 0.0)) {
        continue;
      }
      // An opaque view over the whole screen hides what lies under it.
      const auto background = view.BackgroundColor();
      if (background && background->Alpha() >= 1.0 &&
          Inside(platform::UIScreen::MainScreen().Bounds(), shown.Frame)) {
        drawn_.clear();
      }
      if (IsControl(shown)) {
        CheckText(shown);
        // Only the part its clipping views show can lie over anything.
        drawn_.push_back({&view, shown.Visible, IsTouchArea(shown), shown.Scrolled});
      }
      // Rows a person must scroll to find are rows a person in a hurry does not see.
      if (shown.Kind == platform::ViewKind::Table) {
        const auto& table = static_cast<platform::UITableView&>(view);
        if (table.ContentSize().Height > shown.Frame.Height() + 0.5) {
          faults_.push_back(Name(view) + " holds " +
                            std::to_string(static_cast<int>(
                                std::ceil(table.ContentSize().Height - shown.Frame.Height()))) +
                            " points of rows below its bottom, seen only when scrolled");
        }
      }
    }
  }

  void CheckText(const platform::ViewOnScreen& shown) {
    platform::UIView& view = *shown.View;
    const platform::CGRect& frame = shown.Frame;
    const platform::CGRect screen = platform::UIScreen::MainScreen().Bounds();
    if (frame.Origin.X < -0.5 || frame.Origin.X + frame.Width() > screen.Width() + 0.5) {
      faults_.push_back(Name(view) + " reaches past the screen's side");
    }
    if (!shown.Scrolled &&
        (frame.Origin.Y < -0.5 || frame.Origin.Y + frame.Height() > screen.Height() + 0.5)) {
      faults_.push_back(Name(view) + " reaches past the screen's top or bottom");
    }
    if (shown.Kind == platform::ViewKind::Label) {
      const auto& label = static_cast<platform::UILabel&>(view);
      if (!label.LaidOutText().Whole) {
        faults_.push_back(Name(view) + " cannot show its whole text: \"" + label.Text() + "\"");
      }
    } else if (shown.Kind == platform::ViewKind::Button) {
      const auto title = static_cast<platform::UIButton&>(view).CurrentTitle();
      if (title &&
          platform::TextMeasure::Width(*title, *platform::UIButton::TitleFont()) > frame.Width()) {
        faults_.push_back(Name(view) + "'s title is wider than the button: \"" + *title + "\"");
      }
    } else if (shown.Kind == platform::ViewKind::Segments) {
      const auto& segments = static_cast<platform::UISegmentedControl&>(view);
      const double width = frame.Width() / std::max(segments.NumberOfSegments(), 1);
      for (int i = 0; i < segments.NumberOfSegments(); ++i) {
        const auto title = segments.TitleForSegmentAtIndex(i).value_or("");
        if (platform::TextMeasure::Width(title, *platform::UISegmentedControl::TitleFont()) >
            width - 4) {
          faults_.push_back(Name(view) + "'s segment is narrower than its title: \"" + title +
                            "\"");
        }
      }
    }
  }

  // A frame within another but for half a point: positions are rounded when laid out.
  static bool Inside(const platform::CGRect& inner, const platform::CGRect& outer) {
    return outer.Contains(inner, 0.5);
  }

  void CheckOverlaps() {
    for (const Drawn& area : drawn_) {
      auto* control = dynamic_cast<platform::UIControl*>(area.View);
      const bool acts = control != nullptr && control->AllControlEvents() != 0;
      if (area.TouchArea && acts &&
          std::none_of(drawn_.begin(), drawn_.end(), [&](const Drawn& other) {
            return !other.TouchArea && area.Frame.Intersects(other.Frame);
          })) {
        faults_.push_back(Name(*area.View) + " is a button with nothing to see on it");
      }
      // A button drawn as one that can be pressed, which nothing answers: a person taps it in
      // vain. One that cannot act is drawn disabled; an icon may leave the taps to the touch
      // area laid over it.
      if (!area.TouchArea && !acts && dynamic_cast<platform::UIButton*>(area.View) != nullptr &&
          control->IsEnabled() && control->IsUserInteractionEnabled() &&
          area.View->GestureRecognizers().empty() &&
          std::none_of(drawn_.begin(), drawn_.end(), [&](const Drawn& other) {
            auto* over = dynamic_cast<platform::UIControl*>(other.View);
            return other.TouchArea && over != nullptr && over->AllControlEvents() != 0 &&
                   Inside(area.Frame, other.Frame);
          })) {
        faults_.push_back(Name(*area.View) + " looks like a button but does nothing");
      }
    }
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
      for (std::size_t j = i + 1; j < drawn_.size(); ++j) {
        const Drawn& a = drawn_[i];
        const Drawn& b = drawn_[j];
        if (a.View->IsDescendantOfView(*b.View) || b.View->IsDescendantOfView(*a.View)) {
          continue;
        }
        const double w =
            std::min(a.Frame.Origin.X + a.Frame.Width(), b.Frame.Origin.X + b.Frame.Width()) -
            std::max(a.Frame.Origin.X, b.Frame.Origin.X);
        const double h =
            std::min(a.Frame.Origin.Y + a.Frame.Height(), b.Frame.Origin.Y + b.Frame.Height()) -
            std::max(a.Frame.Origin.Y, b.Frame.Origin.Y);
        if (w <= 0.5 || h <= 0.5) {
          continue;
        }
        if ((a.TouchArea && Inside(b.Frame, a.Frame)) ||
            (b.TouchArea && Inside(a.Frame, b.Frame))) {
          continue;
        }
        // Images stacked on one frame make one picture (a still background, a glowing front).
        if (dynamic_cast<platform::UIImageView*>(a.View) != nullptr &&
            dynamic_cast<platform::UIImageView*>(b.View) != nullptr && a.Frame == b.Frame) {
          continue;
        }
        faults_.push_back(Name(*a.View) + " and " + Name(*b.View) + " overlap");
      }
    }
  }

  std::vector<Drawn> drawn_;
  std::vector<std::string> faults_;
};

} // namespace zelvor::test
