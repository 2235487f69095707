#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class ProgressHudMode { Indeterminate = 0, Text = 5 };

// The progress overlay: a panel with an activity indicator or a text only, laid over a view.
// Showing and hiding fade when animated; both are written to the phone's journal.
class ProgressHud : public UIView {
public:
  ViewKind Kind() const override { return ViewKind::Overlay; }
  static constexpr double FadeSeconds = 0.3;

  // Made over the host view's bounds; add it to the host before showing it.
  explicit ProgressHud(const UIView& host);

  const std::string& LabelText() const { return labelText_; }
  void SetLabelText(std::string text) { labelText_ = std::move(text); }
  bool DimBackground() const { return dimBackground_; }
  void SetDimBackground(bool dim) { dimBackground_ = dim; }
  ProgressHudMode Mode() const { return mode_; }
  void SetMode(ProgressHudMode mode) { mode_ = mode; }
  bool RemoveFromSuperViewOnHide() const { return removeOnHide_; }
  void SetRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }

  void Show(bool animated);
  // Hiding a hidden overlay does nothing. Cancels a pending delayed hide.
  void Hide(bool animated);
  // Hides it after the delay on the phone's clock.
  void Hide(bool animated, double delaySeconds);
  bool IsShown() const { return shown_; }

  // The overlays shown now, oldest first.
  static std::vector<std::shared_ptr<ProgressHud>> Visible();

private:
  void Finish();

  std::string labelText_;
  bool dimBackground_ = false;
  ProgressHudMode mode_ = ProgressHudMode::Indeterminate;
  bool removeOnHide_ = false;
  bool shown_ = false;
  std::uint64_t delayedHide_ = 0;
};

} // namespace platform
