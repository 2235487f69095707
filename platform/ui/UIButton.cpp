/*
 * Keeps a button's titles, title colours and images in maps keyed by the whole control state mask.
 * Setters go through Store, where an empty value erases the entry; getters go through Lookup,
 * which tries the exact mask and then the normal state. The image view holds its own reference to
 * the current image, so it is brought up to date when an image is set or the view is asked for.
 */
#include "platform/ui/UIButton.h"

#include "platform/base/MainThread.h"

namespace platform {

// With titles for normal (0) and selected (4), a button both highlighted and selected has state 5,
// matches neither and gets the normal title.
std::optional<std::string> UIButton::TitleForState(unsigned state) const {
  return Lookup(titles_, state);
}

void UIButton::SetTitle(std::optional<std::string> title, unsigned state) {
  RequireMainThread("UIButton");
  Store(titles_, std::move(title), state);
}

std::optional<NSAttributedString> UIButton::AttributedTitleForState(unsigned state) const {
  return Lookup(attributedTitles_, state);
}

void UIButton::SetAttributedTitle(std::optional<NSAttributedString> title, unsigned state) {
  RequireMainThread("UIButton");
  Store(attributedTitles_, std::move(title), state);
}

std::optional<UIColor> UIButton::TitleColorForState(unsigned state) const {
  return Lookup(titleColors_, state);
}

void UIButton::SetTitleColor(std::optional<UIColor> color, unsigned state) {
  RequireMainThread("UIButton");
  Store(titleColors_, color, state);
}

std::shared_ptr<const UIImage> UIButton::ImageForState(unsigned state) const {
  return Lookup(images_, state);
}

void UIButton::SetImage(std::shared_ptr<const UIImage> image, unsigned state) {
  RequireMainThread("UIButton");
  Store(images_, std::move(image), state);
  if (imageView_) {
    imageView_->SetImage(CurrentImage());
  }
}

const std::shared_ptr<UIImageView>& UIButton::ImageView() {
  RequireMainThread("UIButton");
  if (!imageView_) {
    imageView_ = std::make_shared<UIImageView>(Bounds());
  }
  // Refreshed on each call, because the state setters inherited from UIControl change which image
  // is current without touching this view.
  imageView_->SetImage(CurrentImage());
  return imageView_;
}

std::shared_ptr<const UIImage> UIButton::BackgroundImageForState(unsigned state) const {
  return Lookup(backgroundImages_, state);
}

void UIButton::SetBackgroundImage(std::shared_ptr<const UIImage> image, unsigned state) {
  RequireMainThread("UIButton");
  Store(backgroundImages_, std::move(image), state);
}

// The attributed lookup falls back to the normal state, so an attributed normal title wins even
// over a plain title stored for the exact present state.
std::optional<std::string> UIButton::CurrentTitle() const {
  // An attributed title, when set, is what shows.
  if (auto attributed = AttributedTitleForState(State())) {
    return attributed->String();
  }
  return TitleForState(State());
}

} // namespace platform
