#include "app/ScreenPrinter.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

#include <fmt/format.h>

namespace zelvor {
namespace {

// What the phone counts as too transparent to be seen.
constexpr double InvisibleAlpha = 0.01;

std::string Name(const platform::UIView& view) {
  return view.AccessibilityIdentifier().empty() ? std::string("-") : view.AccessibilityIdentifier();
}

std::string ImageName(const std::shared_ptr<const platform::UIImage>& image) {
  return image ? "[" + image->Name() + "]" : std::string("[no image]");
}

void Walk(const std::shared_ptr<platform::UIView>& view, std::vector<std::string>& lines) {
  if (!view || view->IsHidden() || view->Alpha() <= InvisibleAlpha) {
    return;
  }
  if (const auto label = std::dynamic_pointer_cast<platform::UILabel>(view)) {
    lines.push_back(
        fmt::format("label {}: \"{}\"", Name(*label), label->AttributedText().String()));
  } else if (const auto field = std::dynamic_pointer_cast<platform::UITextField>(view)) {
    lines.push_back(field->Text().empty()
                        ? fmt::format("field {}: ({})", Name(*field),
                                      field->Placeholder().value_or(std::string()))
                        : fmt::format("field {}: \"{}\"", Name(*field), field->Text()));
  } else if (const auto text = std::dynamic_pointer_cast<platform::UITextView>(view)) {
    lines.push_back(fmt::format("text {}: \"{}\"", Name(*text), text->AttributedText().String()));
  } else if (const auto toggle = std::dynamic_pointer_cast<platform::UISwitch>(view)) {
    lines.push_back(fmt::format("switch {}: {}", Name(*toggle), toggle->IsOn() ? "on" : "off"));
  } else if (const auto button = std::dynamic_pointer_cast<platform::UIButton>(view)) {
    const auto title = button->CurrentTitle();
    lines.push_back(fmt::format("button {}: {}", Name(*button),
                                title && !title->empty() ? "\"" + *title + "\""
                                                         : ImageName(button->CurrentImage())));
  } else if (const auto image = std::dynamic_pointer_cast<platform::UIImageView>(view)) {
    lines.push_back(fmt::format("image {}: {} alpha {:.2f}", Name(*image),
                                ImageName(image->Image()), image->Alpha()));
  }
  for (const auto& subview : view->Subviews()) {
    Walk(subview, lines);
  }
}

} // namespace

std::vector<std::string> ScreenPrinter::Lines(const std::shared_ptr<platform::UIView>& root) {
  std::vector<std::string> lines;
  Walk(root, lines);
  return lines;
}

} // namespace zelvor
