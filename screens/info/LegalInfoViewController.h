#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIViewController.h"

#include <memory>
#include <string>

namespace platform {
class NSLayoutConstraint;
class UIButton;
class UILabel;
class UITextView;
} // namespace platform

namespace zelvor {

// The legal text, with the passages its translation marks shown in bold, a button that opens the
// service's web page, and a back button.
class LegalInfoViewController : public platform::UIViewController {
public:
  static constexpr const char* ClassName = "LegalInfoViewController";

  LegalInfoViewController();

  // The designer half: outlets made in LoadView (LegalInfoViewController.Outlets.cpp).
  void LoadView() override;
  void ReleaseDesignerOutlets();

  void ViewDidLoad() override;
  void ViewDidLayoutSubviews() override;

  // Turns each marked passage of the plain text into bold in the attributed text, whose first
  // characters are the plain text, and removes the markers; pairs are matched from the end.
  platform::NSAttributedString& ApplyBoldMarkup(const std::string& text,
                                                platform::NSAttributedString& attributed) const;

  const platform::NSLayoutConstraint& ContentViewHeightForTesting() const {
    return *constraintContentViewHeight;
  }

private:
  void OnBtnLinkClicked();
  void OnBtnBackClicked();
  void SetupBackButton();

  const platform::TextAttributes BoldAttributes;
  const platform::TextAttributes TextAttributes;
  const platform::TextAttributes GlyphAttributes;

  // Outlets.
  std::shared_ptr<platform::UIButton> btnBack, btnLink;
  std::shared_ptr<platform::NSLayoutConstraint> constraintContentViewHeight;
  std::shared_ptr<platform::UILabel> labInfo;
  std::shared_ptr<platform::UITextView> txtInfo;
};

} // namespace zelvor
