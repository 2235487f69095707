#pragma once

#include "platform/ui/UIView.h"

namespace platform {

// A spinner that shows work in progress; hidden while stopped when it hides when stopped.
class UIActivityIndicatorView : public UIView {
public:
  ViewKind Kind() const override { return ViewKind::Spinner; }
  using UIView::UIView;

  void StartAnimating();
  void StopAnimating();
  bool IsAnimating() const { return animating_; }
  bool HidesWhenStopped() const { return hidesWhenStopped_; }
  void SetHidesWhenStopped(bool hides);

private:
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
};

} // namespace platform
