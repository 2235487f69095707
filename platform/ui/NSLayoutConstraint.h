#pragma once

#include "platform/base/NSObject.h"

#include <functional>
#include <utility>

namespace platform {

// A layout constraint; the app only changes its constant.
class NSLayoutConstraint : public NSObject {
public:
  // What the layout does with a new constant: the interface description ties the constraint to
  // the frames it holds.
  using Apply = std::function<void(double constant)>;

  explicit NSLayoutConstraint(double constant = 0.0, Apply apply = {})
      : constant_(constant), apply_(std::move(apply)) {}
  double Constant() const { return constant_; }
  void SetConstant(double constant) {
    constant_ = constant;
    if (apply_ && active_) {
      apply_(constant);
    }
  }
  bool IsActive() const { return active_; }
  void SetActive(bool active) { active_ = active; }

private:
  double constant_;
  Apply apply_;
  bool active_ = true;
};

} // namespace platform
