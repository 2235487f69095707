/*
 * Keeps the call-area screen's strings in one place, as compile-time constants without any logic.
 * The ending of a name tells where a value belongs: Key values go through a lookup such as
 * CallAreaSupport::Text, ImageName values name pictures, and SegueId values go to the storyboard.
 * All members have the same type, const char*, so the compiler cannot notice a key passed where an
 * image name is due. Compare them by content, not by pointer.
 */
#pragma once

namespace zelvor {

// The call-area screen's fixed texts: localisation keys (looked up when shown), bundle image
// names, segue and reuse identifiers, console lines and the texts used as they stand. Each is
// defined here once; the degree words and the word separator are the map screen's.
struct CallAreaTexts {
  // The call buttons.
  static constexpr const char* Call110ImageName = "CallArea110Image";
  static constexpr const char* Call113ImageName = "CallArea113Image";
  static constexpr const char* Call112ImageName = "CallArea112Image";
  static constexpr const char* CallUserImageName = "CallAreaUserImage";
  // These keys follow the order of the four image names above, 110, 113, 112 and user, so a
  // button's picture and its text can be matched by name.
  static constexpr const char* Call110InfoKey = "CallArea.Call110Info";
  static constexpr const char* Call113InfoKey = "CallArea.Call113Info";
  static constexpr const char* Call112InfoKey = "CallArea.Call112Info";
  static constexpr const char* CallUserInfoKey = "CallArea.CallUserInfo";

  // Alerts.
  static constexpr const char* LocationOffTitleKey = "CallArea.LocationOffTitle";
  // Title and message keys come in pairs, the form CallAreaSupport::ShowOkAlert takes. It looks
  // both up itself, so it must be given the keys and not texts already looked up.
  static constexpr const char* LocationOffMessageKey = "CallArea.LocationOffMessage";
  static constexpr const char* HeadingOffTitleKey = "CallArea.HeadingOffTitle";
  static constexpr const char* HeadingOffMessageKey = "CallArea.HeadingOffMessage";

  // The reminders after a call.
  static constexpr const char* ReminderBodyKey = "CallArea.ReminderBody";
  // Not a key, despite its place beside one: a lookup would treat the word itself as a key.
  static constexpr const char* ReminderAlertAction = "Open";
  static constexpr const char* ReminderSoundName = "default";

  // Segues.
  static constexpr const char* InfoSegueId = "InfoSegue";
  // CallAreaScenes::Register ties this identifier to a push of ConfirmDeleteViewController.
  // Perform the segue with this constant: for an identifier without a destination,
  // PerformSegueWithIdentifier writes its journal entry and returns without showing anything.
  static constexpr const char* ConfirmDeleteSegueId = "ConfirmDeleteSegue";

  // The torch button.
  static constexpr const char* FlashOnImageName = "FlashOnImage";
  static constexpr const char* FlashOffImageName = "FlashOffImage";

  // Console lines.
  static constexpr const char* NotificationsAllowedLine =
      "Call area: the reminders may alert, sound and badge";
  static constexpr const char* NotificationsMissingLine =
      "Call area: some reminder notification types are not allowed";
  // Takes two values, in order: the first follows the word active, the second goes between the
  // parentheses. With true and 2 the line reads "Call area: call active true (2)".
  static constexpr const char* CallEventFormat = "Call area: call active {} ({})";

  // The information table's cells.
  static constexpr const char* CellIdA = "CellIdA";
  // A cell has two separate names. The identifier here goes to the UITableViewCell constructor, as
  // CellIdButton does in ButtonTableCell, while ClassRegistry knows the same cell as
  // "ButtonTableCell". Identifiers must stay distinct, or one kind of cell could be reused as
  // another.
  static constexpr const char* CellIdB = "CellIdB";
  static constexpr const char* CellIdC = "CellIdC";
  static constexpr const char* CellIdSmallText = "CellIdSmallText";
  static constexpr const char* CellIdSmallInfo = "CellIdSmallInfo";
  static constexpr const char* CellIdSmallInfoButton = "CellIdSmallInfoButton";
  static constexpr const char* CellIdButton = "CellIdButton";
  static constexpr const char* CellIdReadInfo = "CellIdReadInfo";
  static constexpr const char* CellIdTab = "CellIdTab";
  static constexpr const char* CellIdDirectionInfo = "CellIdDirectionInfo";

  // ButtonTableCell::Setup shows this as the title of a disabled store button and
  // StorePositionTitleKey on an enabled one.
  static constexpr const char* FallbackKey = "CallArea.Fallback";
  static constexpr const char* StorePositionTitleKey = "CallArea.StorePositionTitle";
  static constexpr const char* DeleteStoredTitleKey = "CallArea.DeleteStoredTitle";
  static constexpr const char* DirectionLabelKey = "CallArea.DirectionLabel";
  static constexpr const char* StoredTabKey = "CallArea.StoredTab";
  static constexpr const char* CurrentTabKey = "CallArea.CurrentTab";
  static constexpr const char* TopInfoKey = "CallArea.TopInfo";
  static constexpr const char* TopInfoSpinnerKey = "CallArea.TopInfoSpinner";
  static constexpr const char* TopInfoDoubleFixKey = "CallArea.TopInfoDoubleFix";
  static constexpr const char* TopInfoDoubleStoredKey = "CallArea.TopInfoDoubleStored";
  static constexpr const char* ReadInfoHeaderKey = "CallArea.ReadInfoHeader";
  static constexpr const char* ReadCurrentKey = "CallArea.ReadCurrent";
  static constexpr const char* ReadStoredKey = "CallArea.ReadStored";
  static constexpr const char* ReadIntroKey = "CallArea.ReadIntro";
  static constexpr const char* PositionCurrentKey = "CallArea.PositionCurrent";
  static constexpr const char* PositionStoredKey = "CallArea.PositionStored";
  static constexpr const char* PositionIntroKey = "CallArea.PositionIntro";
  // CoordinateReadout begins each half with one of these two words, then adds the figures with the
  // degree and minute words from EmergencyTexts.
  static constexpr const char* LatitudeWordKey = "CallArea.LatitudeWord";
  static constexpr const char* LongitudeWordKey = "CallArea.LongitudeWord";
  // PositionUnknownText puts this between a label and the unknown text, so a translated label
  // should not end in a colon of its own, or two would show.
  static constexpr const char* LabelSeparator = ": ";
  // Carries its own space, because each half of the read-out ends directly after the minutes word.
  static constexpr const char* CoordinateSeparator = ", ";
  // Added once, after the longitude half: "latitude 59 degrees 54.764 minutes, longitude 10
  // degrees 44.5 minutes."
  static constexpr const char* SentenceEnd = ".";
  static constexpr const char* QuoteMark = "\"";
  // The four accuracy keys combine current or stored with rough or good; the accuracy images
  // further down differ only by rough and good.
  static constexpr const char* CurrentRoughAccuracyKey = "CallArea.CurrentRoughAccuracy";
  static constexpr const char* CurrentGoodAccuracyKey = "CallArea.CurrentGoodAccuracy";
  static constexpr const char* StoredRoughAccuracyKey = "CallArea.StoredRoughAccuracy";
  static constexpr const char* StoredGoodAccuracyKey = "CallArea.StoredGoodAccuracy";
  static constexpr const char* StoredAgeKey = "CallArea.StoredAge";
  static constexpr const char* DistanceLabelKey = "CallArea.DistanceLabel";
  static constexpr const char* MetresUnitKey = "CallArea.MetresUnit";
  static constexpr const char* JustNowKey = "CallArea.JustNow";
  static constexpr const char* AgeIntroKey = "CallArea.AgeIntro";
  static constexpr const char* DaysUnitKey = "CallArea.DaysUnit";
  static constexpr const char* HoursUnitKey = "CallArea.HoursUnit";
  static constexpr const char* MinutesUnitKey = "CallArea.MinutesUnit";
  static constexpr const char* AgeOutroKey = "CallArea.AgeOutro";
  static constexpr const char* ArrivedKey = "CallArea.Arrived";
  // The lines about the current position before the first fix of the run.
  static constexpr const char* PositionUnknownKey = "CallArea.PositionUnknown";
  // A text apart from PositionUnknownKey: PositionUnknownText appends that one to its label, not
  // this one.
  static constexpr const char* HeadingUnknownKey = "CallArea.HeadingUnknown";
  static constexpr const char* RoughAccuracyImageName = "RoughAccuracyImage";
  static constexpr const char* GoodAccuracyImageName = "GoodAccuracyImage";
  static constexpr const char* StoredAgeImageName = "StoredAgeImage";
  static constexpr const char* DistanceImageName = "DistanceImage";
  // The direction cell: the arrow is drawn pointing up and turned to the bearing.
  static constexpr const char* DirectionArrowImageName = "DirectionArrowImage";
  static constexpr const char* ArrivedImageName = "ArrivedImage";

  // The stored-position confirmation.
  static constexpr const char* ConfirmDeleteHeaderKey = "ConfirmDelete.Header";
  static constexpr const char* RemoveButtonTitleKey = "ConfirmDelete.RemoveButtonTitle";
  static constexpr const char* RemoveAlertTitleKey = "ConfirmDelete.RemoveAlertTitle";
  static constexpr const char* RemoveAlertMessageKey = "ConfirmDelete.RemoveAlertMessage";
  // The removal alert has a confirm text of its own, which ShowOkAlert cannot carry: that function
  // takes only a title and a message and labels its button with TextKeys::OkButtonKey.
  static constexpr const char* RemoveAlertConfirmKey = "ConfirmDelete.RemoveAlertConfirm";
};

} // namespace zelvor
