#pragma once

namespace zelvor {

// Fixed texts of the information and account screens: localisation keys, and the few texts used
// as they stand.
struct InfoTexts {
  // The back button: a glyph used as it stands, then a localised word.
  static constexpr const char* BackArrowGlyph = "\u2039";
  static constexpr const char* BackTextKey = "Info.BackText";
  // The web page about the service, opened from the legal screen and the registration screen.
  static constexpr const char* InfoWebAddress = "https://www.example.org/zelvor/info";

  // The information screen: reuse identifiers of its three rows, the reception toggle's image
  // and the title of the navigation bar's button to the legal information.
  static constexpr const char* CellIdA = "NewsletterCell";
  static constexpr const char* CellIdB = "VideoCell";
  static constexpr const char* CellIdC = "VideoInfoCell";
  static constexpr const char* ReceptionToggleImageName = "ReceptionToggleImage";
  // The toggle while the phone has no reception (or the developer screen simulates none).
  static constexpr const char* NoReceptionToggleImageName = "NoReceptionToggleImage";
  static constexpr const char* LegalButtonTitleKey = "Info.LegalButtonTitle";

  // The newsletter sign-up row.
  static constexpr const char* NewsletterHeaderKey = "Info.NewsletterHeader";
  static constexpr const char* NewsletterPlaceholderKey = "Info.NewsletterPlaceholder";
  static constexpr const char* NewsletterSendTitleKey = "Info.NewsletterSendTitle";
  static constexpr const char* NewsletterNoThanksTitleKey = "Info.NewsletterNoThanksTitle";

  // The member prompt.
  static constexpr const char* MemberHeaderKey = "Member.Header";
  static constexpr const char* MemberPlaceholderKey = "Member.Placeholder";
  static constexpr const char* MemberRegisterTitleKey = "Member.RegisterTitle";
  static constexpr const char* MemberAskLaterTitleKey = "Member.AskLaterTitle";
  static constexpr const char* MemberDontAskTitleKey = "Member.DontAskTitle";

  // The registration screen.
  static constexpr const char* RegisterInfoHeaderKey = "Register.InfoHeader";
  static constexpr const char* RegisterNumberPlaceholderKey = "Register.NumberPlaceholder";
  static constexpr const char* RegisterNumberAccessKey = "Register.NumberAccess";
  static constexpr const char* RegisterInvalidNumberKey = "Register.InvalidNumber";
  static constexpr const char* RegisterPinPlaceholderKey = "Register.PinPlaceholder";
  static constexpr const char* RegisterPinAccessKey = "Register.PinAccess";
  static constexpr const char* RegisterWrongPinKey = "Register.WrongPin";
  static constexpr const char* RegisterFormHeaderKey = "Register.FormHeader";
  static constexpr const char* RegisterFormHeaderDoneKey = "Register.FormHeaderDone";
  static constexpr const char* RegisterGetPinTitleKey = "Register.GetPinTitle";
  static constexpr const char* RegisterGetPinLabelKey = "Register.GetPinLabel";
  static constexpr const char* RegisterGetPinHintKey = "Register.GetPinHint";
  static constexpr const char* RegisterSavePinTitleKey = "Register.SavePinTitle";
  static constexpr const char* RegisterSavePinLabelKey = "Register.SavePinLabel";
  static constexpr const char* RegisterSavePinHintKey = "Register.SavePinHint";
  static constexpr const char* RegisterCancelTitleKey = "Register.CancelTitle";
  static constexpr const char* RegisterCancelLabelKey = "Register.CancelLabel";
  static constexpr const char* RegisterCancelHintKey = "Register.CancelHint";
  static constexpr const char* RegisterDeleteTitleKey = "Register.DeleteTitle";
  static constexpr const char* RegisterDeleteLabelKey = "Register.DeleteLabel";
  static constexpr const char* RegisterDeleteHintKey = "Register.DeleteHint";
  static constexpr const char* RegisterInfoTextKey = "Register.InfoText";
  static constexpr const char* RegisterInfoLinkKey = "Register.InfoLink";
  // Its back button's accessibility.
  static constexpr const char* BackLabelKey = "Register.BackLabel";
  static constexpr const char* BackHintKey = "Register.BackHint";
  // The layer animation of a shaken field: its key path and its key.
  static constexpr const char* ShakeAnimationKey = "position";

  // The legal screen.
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

  // The developer screen's control titles.
  static constexpr const char* ReceptionSwitchTitleKey = "Developer.ReceptionSwitchTitle";
  static constexpr const char* UpdateReceptionTitleKey = "Developer.UpdateReceptionTitle";
  static constexpr const char* DebugHomeTitleKey = "Developer.DebugHomeTitle";
  static constexpr const char* DebugWorkTitleKey = "Developer.DebugWorkTitle";
};

} // namespace zelvor
