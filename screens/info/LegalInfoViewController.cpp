/*
 * Fills the legal page with its text, turns the marked passages bold and fits the scrolled page to
 * the result. ViewDidLoad prepares the text, hands it to ApplyBoldMarkup, then sizes the label and
 * places the link under it. ViewDidLayoutSubviews derives the content height from that label
 * frame, so the label has to be fitted by then. LoadView must have made the outlets first, as they
 * are used without a check.
 */
#include "screens/info/LegalInfoViewController.h"

#include "core/StringHelper.h"
#include "foundation/AppColors.h"
#include "foundation/AppFonts.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSBundle.h"
#include "platform/base/NSURL.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "screens/info/BackButtonTitle.h"
#include "screens/info/InfoTexts.h"

#include <string_view>

namespace zelvor {
namespace {

constexpr const char* LegalLinkUrl = InfoTexts::InfoWebAddress;
// Room below the text in the scrolled content.
constexpr double ContentMargin = 100.0;
constexpr double LinkSpacing = 8.0;

platform::TextAttributes Attributes(const platform::UIColor& color,
                                    const std::shared_ptr<const platform::UIFont>& font) {
  return {color, font, std::nullopt};
}

} // namespace

LegalInfoViewController::LegalInfoViewController()
    : BoldAttributes(Attributes(AppColors::Color4(), AppFonts::FontB19())),
      TextAttributes(Attributes(AppColors::Color2(), AppFonts::FontA17())),
      GlyphAttributes(Attributes(AppColors::Color2(), AppFonts::FontC15())) {}

void LegalInfoViewController::ViewDidLoad() {
  platform::RequireMainThread("LegalInfoViewController");
  UIViewController::ViewDidLoad();
  // The placeholder is filled in before the markup is read, because the bold ranges are positions
  // in this final string.
  const std::string text =
      core::StringHelper::ReplaceAll(platform::LocalizedString(InfoTexts::LegalTextKey),
                                     InfoTexts::LegalPlaceholder, InfoTexts::LegalReplacement);
  // The replacement is added once more at the end. It lies behind the characters of the plain
  // text, so positions taken from that text hold here too.
  platform::NSAttributedString attributed(text + InfoTexts::LegalReplacement);
  labInfo->SetAttributedText(ApplyBoldMarkup(text, attributed));
  // Read back from the label after the markup is gone, so that the markers are not spoken.
  labInfo->SetAccessibilityLabel(labInfo->Text());

  btnLink->SetTitle(platform::LocalizedString(InfoTexts::LegalLinkTitleKey),
                    platform::UIControlStateNormal);
  btnLink->SetTitleColor(AppColors::Color2(), platform::UIControlStateNormal);
  btnLink->SetIsAccessibilityElement(true);
  btnLink->SetAccessibilityLabel(platform::LocalizedString(InfoTexts::LegalLinkLabelKey));
  btnLink->SetAccessibilityHint(platform::LocalizedString(InfoTexts::LegalLinkHintKey));
  SetupBackButton();
  // The label takes the height of its text, and the link follows it.
  auto frame = labInfo->Frame();
  // Measured at the label's present width, and only after the text is set, since the height
  // depends on both.
  frame.Size.Height = labInfo->SizeThatFits({frame.Width(), 0.0}).Height;
  labInfo->SetFrame(frame);
  auto link = btnLink->Frame();
  link.Origin.Y = frame.Origin.Y + frame.Height() + LinkSpacing;
  btnLink->SetFrame(link);
}

void LegalInfoViewController::ViewDidLayoutSubviews() {
  UIViewController::ViewDidLayoutSubviews();
  // A label 500 high gives a content height of 600. The link then starts at 8 + 500 + 8 = 516 and
  // ends at 560, which leaves 40 below it.
  constraintContentViewHeight->SetConstant(labInfo->Frame().Height() + ContentMargin);
}

void LegalInfoViewController::OnBtnLinkClicked() {
  const auto url = platform::NSURL::URLWithString(LegalLinkUrl);
  // Without an application object or a valid address the press does nothing.
  if (auto application = platform::UIApplication::SharedApplication(); application && url) {
    application->OpenURL(*url);
  }
}

void LegalInfoViewController::OnBtnBackClicked() {
  if (auto navigation = NavigationController()) {
    navigation->PopViewController(true);
  }
}

platform::NSAttributedString&
LegalInfoViewController::ApplyBoldMarkup(const std::string& text,
                                         platform::NSAttributedString& attributed) const {
  // The markers are ASCII, so they are found among the bytes; the attributed text counts UTF-16
  // units. Working from the end keeps what lies before each change where it was.
  const std::string_view open = InfoTexts::BoldOpenMarker;
  const std::string_view close = InfoTexts::BoldCloseMarker;
  // Turns a byte offset into UTF-16 units: with "é€" before a marker the offset is 2 + 3 = 5 bytes
  // but only 2 units.
  const auto unitsBefore = [&text](std::size_t bytes) {
    return platform::Utf16::Length(std::string_view(text).substr(0, bytes));
  };
  std::size_t end = text.size();
  // The check keeps the unsigned subtraction below from wrapping when less text is left than a
  // close marker needs.
  while (end >= close.size()) {
    // The search starts where a close marker would end exactly at the end position, so the part
    // already handled is not matched again.
    const std::size_t c = text.rfind(close, end - close.size());
    if (c == std::string::npos || c < open.size()) {
      break;
    }
    // The nearest open marker wholly before the close one. The check on c above keeps this
    // subtraction from wrapping too.
    const std::size_t o = text.rfind(open, c - open.size());
    if (o == std::string::npos) {
      break;
    }
    const std::size_t openAt = unitsBefore(o);
    const std::size_t closeAt = unitsBefore(c);
    // Bold is set while both markers are still in place, so the range also covers the open marker,
    // which is deleted next.
    attributed.AddAttributes(BoldAttributes, {openAt, closeAt - openAt});
    attributed.DeleteCharactersInRange({openAt, open.size()});
    // The close marker has moved forward by the length of the open one. If markers of 3 and 4
    // characters stand at 10 and 20, the first deletion takes 10 to 12 and the close marker is
    // then at 17.
    attributed.DeleteCharactersInRange({closeAt - open.size(), close.size()});
    end = o;
  }
  return attributed;
}

void LegalInfoViewController::SetupBackButton() {
  btnBack->SetAttributedTitle(BackButtonTitle::Make(GlyphAttributes, TextAttributes),
                              platform::UIControlStateNormal);
  btnBack->SetIsAccessibilityElement(true);
  btnBack->SetAccessibilityLabel(platform::LocalizedString(InfoTexts::LegalBackLabelKey));
  btnBack->SetAccessibilityHint(platform::LocalizedString(InfoTexts::LegalBackHintKey));
}

} // namespace zelvor
