#pragma once

#include <functional>
#include <memory>

namespace platform {

class UIView;

// Recognises a tap on the view it is added to (UIView::AddGestureRecognizer) and runs its
// action on the main thread.
class UITapGestureRecognizer {
public:
  using Action = std::function<void(UITapGestureRecognizer& recognizer)>;

  explicit UITapGestureRecognizer(Action action) : action_(std::move(action)) {}

  // The view the recogniser is attached to, while it lives.
  std::shared_ptr<UIView> View() const { return view_.lock(); }

  // The phone recognised a tap.
  void Recognize();

private:
  friend class UIView;
  Action action_;
  std::weak_ptr<UIView> view_;
};

} // namespace platform
