/*
 * Makes a look-alike of a label by reading its display settings and writing them to a new one. A
 * setting that is not in the list, the text among them, keeps the new label's default, so one that
 * callers come to rely on has to be added here.
 */
#include "foundation/LabelCopyHelper.h"

#include "platform/ui/UILabel.h"

namespace zelvor {

std::shared_ptr<platform::UILabel> LabelCopyHelper::CopyLabel(const platform::UILabel& label) {
  // The frame is relative to the source's superview, so the copy covers the source only in a view
  // with the same origin.
  auto copy = std::make_shared<platform::UILabel>(label.Frame());
  copy->SetFont(label.Font());
  copy->SetTextColor(label.TextColor());
  copy->SetTextAlignment(label.TextAlignment());
  copy->SetAdjustsFontSizeToFitWidth(label.AdjustsFontSizeToFitWidth());
  copy->SetMinimumFontSize(label.MinimumFontSize());
  copy->SetMinimumScaleFactor(label.MinimumScaleFactor());
  copy->SetNumberOfLines(label.NumberOfLines());
  copy->SetLineBreakMode(label.LineBreakMode());
  copy->SetBaselineAdjustment(label.BaselineAdjustment());
  copy->SetShadowColor(label.ShadowColor());
  copy->SetShadowOffset(label.ShadowOffset());
  copy->SetHighlightedTextColor(label.HighlightedTextColor());
  copy->SetEnabled(label.IsEnabled());
  copy->SetBackgroundColor(label.BackgroundColor());
  copy->SetTransform(label.Transform());
  copy->SetClipsToBounds(label.ClipsToBounds());
  copy->SetHidden(label.IsHidden());
  // The copy only shows; touches go to what lies beneath.
  copy->SetUserInteractionEnabled(false);
  return copy;
}

} // namespace zelvor
