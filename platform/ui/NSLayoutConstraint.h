#pragma once

#include "platform/base/NSObject.h"

namespace platform {

// A layout constraint; the app only changes its constant.
class NSLayoutConstraint : public NSObject {
public:
  explicit NSLayoutConstraint(double constant = 0.0) : constant_(constant) {}
  double Constant() const { return constant_; }
  void SetConstant(double constant) { constant_ = constant; }
  bool IsActive() const { return active_; }
  void SetActive(bool active) { active_ = active; }

private:
  double constant_;
  bool active_ = true;
};

} // namespace platform
