#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIViewController.h"
#include "screens/info/InfoTexts.h"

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

  static constexpr const char* LegalTextKey = "Legal.Text";
  static constexpr const char* LegalLinkTitleKey = "Legal.LinkTitle";
  static constexpr const char* LegalLinkLabelKey = "Legal.LinkLabel";
  static constexpr const char* LegalLinkHintKey = "Legal.LinkHint";
  static constexpr const char* LegalBackLabelKey = "Legal.BackLabel";
  static constexpr const char* LegalBackHintKey = "Legal.BackHint";
  // The string table writes line breaks as this placeholder.
  static constexpr const char* LegalPlaceholder = "\\n";
  static constexpr const char* LegalReplacement = "\n";
  // A bold passage lies between the two markers, of 3 and 4 characters.
  static constexpr const char* BoldOpenMarker = "[b]";
  static constexpr const char* BoldCloseMarker = "[/b]";
  static constexpr const char* LegalLinkUrl = InfoTexts::InfoWebAddress;
  // Room below the text in the scrolled content.
  static constexpr double ContentMargin = 100.0;

  LegalInfoViewController();

  // The designer half: outlets made in LoadView (LegalInfoViewController.Outlets.cpp).
  void LoadView() override;
  void ReleaseDesignerOutlets();

  void ViewDidLoad() override;
  void ViewDidLayoutSubviews() override;

  void OnBtnLinkClicked();
  void OnBtnBackClicked();

  // Turns each marked passage of the plain text into bold in the attributed text, whose first
  // characters are the plain text, and removes the markers; pairs are matched from the end.
  platform::NSAttributedString& ApplyBoldMarkup(const std::string& text,
                                                platform::NSAttributedString& attributed) const;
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
