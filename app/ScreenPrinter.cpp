/*
 * Describes the phone's screen as text, one line a view, from the named views the phone reports.
 * Lines asks Content what a view shows and leaves out views with nothing of their own; Tappable
 * asks TakesTaps and adds the scroll views. Content chooses by the view's kind, and the texts of
 * labels, fields, text views and buttons pass through OneLine so that a line break in them cannot
 * split the output. Nothing is kept between calls.
 */
#include "app/ScreenPrinter.h"

#include "core/ConvertHelper.h"

#include "platform/sim/Phone.h"
#include "platform/ui/ScreenWalk.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

#include <cmath>
#include <fmt/format.h>
#include <numbers>

namespace zelvor {
namespace {

std::string ImageName(const std::shared_ptr<const platform::UIImage>& image) {
  return image ? "image " + image->Name() : std::string("(no image)");
}

// Titles "Day" and "Week" with the second selected give "[Day] [Week], selected 1 (Week)". A
// segment without a title shows as "[]".
std::string Segments(const platform::UISegmentedControl& control) {
  std::string text;
  for (int i = 0; i < control.NumberOfSegments(); ++i) {
    text += (i == 0 ? "[" : " [") + control.TitleForSegmentAtIndex(i).value_or("") + "]";
  }
  const int selected = control.SelectedSegmentIndex();
  // An index outside the segments, such as -1, means no selection; the test also keeps it away
  // from the title lookup below.
  if (selected < 0 || selected >= control.NumberOfSegments()) {
    return text + ", none selected";
  }
  return text + fmt::format(", selected {} ({})", selected,
                            control.TitleForSegmentAtIndex(selected).value_or(""));
}

std::string ImageLine(const platform::UIImageView& image) {
  std::string line = ImageName(image.Image());
  // An opaque image that is not turned prints its name alone.
  if (image.Alpha() < 1.0) {
    line += fmt::format(", alpha {:.2f}", image.Alpha());
  }
  if (!image.Transform().IsIdentity()) {
    // The angle is in radians: pi / 2 prints as 90°.
    line += fmt::format(", rotated {:.0f}°",
                        image.Transform().RotationAngle() * 180.0 / std::numbers::pi);
  }
  return line;
}

// What the view shows; none for views that show nothing of their own.
std::optional<std::string> Content(const platform::Phone::NamedView& named) {
  // The casts below are unchecked: they rely on KindOf to report a kind that matches the view's
  // class.
  const auto& view = *named.View;
  using platform::ViewKind;
  switch (platform::ScreenWalk::KindOf(view)) {
  case ViewKind::Label:
    return ScreenPrinter::OneLine(
        static_cast<const platform::UILabel&>(view).AttributedText().String());
  case ViewKind::Field: {
    const auto& field = static_cast<const platform::UITextField&>(view);
    // The brackets tell a placeholder from typed text. With no placeholder either, the line reads
    // "(empty; placeholder: (empty))".
    return field.Text().empty() ? "(empty; placeholder: " +
                                      ScreenPrinter::OneLine(field.Placeholder().value_or("")) + ")"
                                : ScreenPrinter::OneLine(field.Text());
  }
  case ViewKind::Text:
    return ScreenPrinter::OneLine(
        static_cast<const platform::UITextView&>(view).AttributedText().String());
  case ViewKind::Switch:
    return std::string(static_cast<const platform::UISwitch&>(view).IsOn() ? "on" : "off");
  case ViewKind::Segments:
    return Segments(static_cast<const platform::UISegmentedControl&>(view));
  case ViewKind::Button: {
    const auto& button = static_cast<const platform::UIButton&>(view);
    const auto title = button.CurrentTitle();
    // A title wins over an image, and an empty title counts as none.
    if (title && !title->empty()) {
      return ScreenPrinter::OneLine(*title);
    }
    return button.CurrentImage() ? ImageName(button.CurrentImage()) : "(no title, no image)";
  }
  case ViewKind::Image:
    return ImageLine(static_cast<const platform::UIImageView&>(view));
  case ViewKind::Spinner:
    return std::string(static_cast<const platform::UIActivityIndicatorView&>(view).IsAnimating()
                           ? "spinning"
                           : "still");
  default:
    return std::nullopt;
  }
}

bool IsDisabled(const platform::UIView& view) {
  const auto* control = dynamic_cast<const platform::UIControl*>(&view);
  // A view that is not a control, such as a label, is not reported as disabled, since the cast
  // gives null.
  return control != nullptr && (!control->IsEnabled() || !control->IsUserInteractionEnabled());
}

// A tap on the view does something: a control that is enabled, a table's row, or a view that
// recognises taps.
bool TakesTaps(const platform::UIView& view) {
  // For a control its enabled state decides alone; it needs no gesture recogniser.
  if (dynamic_cast<const platform::UIControl*>(&view) != nullptr) {
    return !IsDisabled(view);
  }
  if (!view.IsUserInteractionEnabled()) {
    return false;
  }
  // The base view class can carry recognisers, so even a plain view may be tappable.
  return platform::ScreenWalk::KindOf(view) == platform::ViewKind::Row ||
         !view.GestureRecognizers().empty();
}

} // namespace

std::string ScreenPrinter::OneLine(const std::string& text) {
  // The marker keeps an empty text visible as a line of its own instead of a name with nothing
  // after it.
  if (text.empty()) {
    return "(empty)";
  }
  std::string line;
  // Bytes that are not UTF-8 are shown as the picture shows them.
  for (const char c : zelvor::core::ConvertHelper::RepairUtf8Text(text)) {
    // A break becomes a backslash and an n. Going byte by byte leaves longer UTF-8 characters
    // intact, as none of their bytes equals a line feed.
    line += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return line;
}

std::vector<std::string> ScreenPrinter::Lines(platform::Phone& phone) {
  std::vector<std::string> lines;
  for (const auto& named : phone.NamedViews()) {
    // No content skips the view, whereas an empty label has the content "(empty)" and is printed.
    if (const auto content = Content(named)) {
      lines.push_back(fmt::format("{} {}: {}{}", named.Kind, named.Name, *content,
                                  IsDisabled(*named.View) ? " (disabled)" : ""));
    }
  }
  return lines;
}

std::vector<std::string> ScreenPrinter::Tappable(platform::Phone& phone) {
  std::vector<std::string> lines;
  for (const auto& named : phone.NamedViews()) {
    // Scroll views are listed even when a tap does nothing on them, because they can be scrolled.
    // The cast also finds classes derived from the scroll view.
    const bool scrolls = dynamic_cast<const platform::UIScrollView*>(named.View.get()) != nullptr;
    if (!scrolls && !TakesTaps(*named.View)) {
      continue;
    }
    // A plain scroll view named "list" gives "list (scroll view, scroll list POINTS)"; one of
    // another kind keeps that kind's name.
    std::string line =
        named.Name + " (" + (scrolls && named.Kind == "view" ? "scroll view" : named.Kind);
    if (scrolls) {
      line += ", scroll " + named.Name + " POINTS";
    }
    // Seen in part or not at all, but out of a finger's reach until scrolled.
    if (const std::string why = phone.OutOfReach(*named.View); !why.empty()) {
      // An empty reason means the view is within reach, and nothing is added.
      line += "; " + why;
    }
    lines.push_back(line + ")");
  }
  return lines;
}

} // namespace zelvor
