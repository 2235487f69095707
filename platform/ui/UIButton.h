#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// A button with a title, title colour, image and background image for each control state; a
// state without its own value shows the normal state's.
class UIButton : public UIControl {
public:
  ViewKind Kind() const override { return ViewKind::Button; }
  using UIControl::UIControl;

  std::optional<std::string> TitleForState(unsigned state) const;
  void SetTitle(std::optional<std::string> title, unsigned state);
  std::optional<NSAttributedString> AttributedTitleForState(unsigned state) const;
  void SetAttributedTitle(std::optional<NSAttributedString> title, unsigned state);
  std::optional<UIColor> TitleColorForState(unsigned state) const;
  void SetTitleColor(std::optional<UIColor> color, unsigned state);
  std::shared_ptr<const UIImage> ImageForState(unsigned state) const;
  void SetImage(std::shared_ptr<const UIImage> image, unsigned state);
  std::shared_ptr<const UIImage> BackgroundImageForState(unsigned state) const;
  void SetBackgroundImage(std::shared_ptr<const UIImage> image, unsigned state);

  // What the button shows in its present state.
  std::optional<std::string> CurrentTitle() const;
  // The font the button sets its title in.
  static std::shared_ptr<const UIFont> TitleFont() { return UIFont::SystemFontOfSize(15.0); }
  std::shared_ptr<const UIImage> CurrentImage() const { return ImageForState(State()); }
  // The view that shows the current image; made on first use and kept for the button's life.
  const std::shared_ptr<UIImageView>& ImageView();

private:
  template <class T> static T Lookup(const std::map<unsigned, T>& values, unsigned state) {
    auto it = values.find(state);
    if (it == values.end()) {
      it = values.find(UIControlStateNormal);
    }
    return it != values.end() ? it->second : T{};
  }
  template <class T> static void Store(std::map<unsigned, T>& values, T value, unsigned state) {
    if (value) {
      values[state] = std::move(value);
    } else {
      values.erase(state);
    }
  }

  std::map<unsigned, std::optional<std::string>> titles_;
  std::map<unsigned, std::optional<NSAttributedString>> attributedTitles_;
  std::map<unsigned, std::optional<UIColor>> titleColors_;
  std::map<unsigned, std::shared_ptr<const UIImage>> images_;
  std::map<unsigned, std::shared_ptr<const UIImage>> backgroundImages_;
  std::shared_ptr<UIImageView> imageView_;
};

} // namespace platform
