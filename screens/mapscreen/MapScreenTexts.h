/*
 * Gathers the map screen's strings as compile-time constants, with no state and no code to run.
 * The struct inherits two other sets of texts, so one name reaches all of them. A constant is used
 * in one of three ways: as a key to look up, as a finished text, or as a pattern whose {} marks
 * are filled in before it is logged. Callers have to know which kind they hold, because all have
 * the same type.
 */
#pragma once

#include "callroad/CallRoadTexts.h"
#include "foundation/ScreenConstants.h"
#include "screens/EmergencyTexts.h"

namespace zelvor {

// The map screen's fixed texts: localisation keys (looked up when shown), bundle image names,
// service names, console lines and the texts used as they stand. Each is defined here once;
// the texts both emergency screens show and the call road's lines come with the bases.
struct MapScreenTexts : EmergencyTexts, CallRoadTexts {
  // Alerts.
  static constexpr const char* InfoAlertMessageKey = "MapScreen.InfoAlertMessage";
  // Each localisation key is "MapScreen." followed by the constant's name without its Key ending,
  // as NoFixMessageKey gives MapScreen.NoFixMessage. GlowAnimationKey is the exception: it names a
  // layer property and must not be looked up.
  static constexpr const char* NoFixMessageKey = "MapScreen.NoFixMessage";
  static constexpr const char* CallAnywayButtonKey = "MapScreen.CallAnywayButton";
  static constexpr const char* ContactNoticeMessageKey = "MapScreen.ContactNoticeMessage";
  static constexpr const char* LocationDeniedMessageKey = "MapScreen.LocationDeniedMessage";
  // Refused location access has two messages, this one for when the address book is closed as
  // well. The screen's OnLocationRefused receives a key, so the choice is made before the screen
  // is told.
  static constexpr const char* LocationDeniedNoContactsMessageKey =
      "MapScreen.LocationDeniedNoContactsMessage";
  static constexpr const char* ContactsMissingMessageKey = "MapScreen.ContactsMissingMessage";
  // Alert texts used as they stand.
  static constexpr const char* CallsUnavailableTitle = "Calls unavailable";
  // Title and message skip the lookup, so they read the same in every language.
  static constexpr const char* CallsUnavailableMessage = "This device cannot place calls.";

  // Accessibility of the buttons and of the location indicator.
  static constexpr const char* Call110LabelKey = "MapScreen.Call110Label";
  // A label names the button to a screen reader and the hint tells what pressing it does, so the
  // two are kept as separate texts.
  static constexpr const char* Call110HintKey = "MapScreen.Call110Hint";
  static constexpr const char* Call113LabelKey = "MapScreen.Call113Label";
  static constexpr const char* Call113HintKey = "MapScreen.Call113Hint";
  static constexpr const char* Call112LabelKey = "MapScreen.Call112Label";
  static constexpr const char* Call112HintKey = "MapScreen.Call112Hint";
  static constexpr const char* InfoLabelKey = "MapScreen.InfoLabel";
  static constexpr const char* InfoHintKey = "MapScreen.InfoHint";
  static constexpr const char* SettingsLabelKey = "MapScreen.SettingsLabel";
  static constexpr const char* SettingsHintKey = "MapScreen.SettingsHint";
  // A hint alone: unlike the buttons above, this one has no label key beside it.
  static constexpr const char* VeskInfoHintKey = "MapScreen.VeskInfoHint";

  // The registration state of the extra-service mode.
  static constexpr const char* RegisteredNumberPrefixKey = "MapScreen.RegisteredNumberPrefix";
  static constexpr const char* RegisterPromptKey = "MapScreen.RegisterPrompt";
  static constexpr const char* RegisterPromptHintKey = "MapScreen.RegisterPromptHint";
  // A single right-pointing angle mark, written as an escape so that the source file's encoding
  // does not matter. It is one character but three bytes in UTF-8, so a text range counted in
  // bytes differs from one counted in characters.
  static constexpr const char* RegistrationSuffixGlyph = "\u203A";
  // The glow's animated layer property, also the animation's key.
  static constexpr const char* GlowAnimationKey = "shadowOpacity";

  // Segues.
  static constexpr const char* InfoOverSegueId = "InfoOverSegue";
  // MapScreenScenes registers the three segues under these constants. A segue is found by its
  // identifier, so code that performs one should use the same constant and not a literal of its
  // own.
  static constexpr const char* RegisterMobileSegueId = "RegisterMobileSegue";
  static constexpr const char* MemberSegueId = "MemberSegue";
  // From here to the fix label, the location indicator's spoken states: idle, denied, searching
  // and fix.
  static constexpr const char* IndicatorIdleLabelKey = "MapScreen.IndicatorIdleLabel";
  static constexpr const char* IndicatorDeniedLabelKey = "MapScreen.IndicatorDeniedLabel";
  static constexpr const char* IndicatorSearchingLabelKey = "MapScreen.IndicatorSearchingLabel";
  static constexpr const char* IndicatorFixLabelKey = "MapScreen.IndicatorFixLabel";

  // The position display.
  static constexpr const char* YourPositionKey = "MapScreen.YourPosition";
  static constexpr const char* NoPositionKey = "MapScreen.NoPosition";
  static constexpr const char* UnknownAreaKey = "MapScreen.UnknownArea";
  static constexpr const char* AccuracyCaptionKey = "MapScreen.AccuracyCaption";
  static constexpr const char* MetresWordKey = "MapScreen.MetresWord";
  static constexpr const char* TimeCaptionKey = "MapScreen.TimeCaption";
  // Brings its own colon and space; a localised caption that also ended in a colon would show two
  // once joined.
  static constexpr const char* CaptionSeparator = ": ";
  // Both suffixes start with a space, so they can be put straight after an area name: "Area"
  // becomes "Area *".
  static constexpr const char* AreaSuffixFirst = " *";
  static constexpr const char* AreaSuffixSecond = " +";
  // The time label's date-time pattern.
  static constexpr const char* TimePattern = "dd.MM.yyyy HH:mm:ss";

  // The call road.
  static constexpr const char* DefaultUserNumberKey = "MapScreen.DefaultUserNumber";
  static constexpr const char* PositionContactLabelKey = "MapScreen.PositionContactLabel";
  // The names follow Norway's emergency numbers: 110 fire, 112 police, 113 ambulance. They are
  // plain words, not keys, so they do not change with the phone's language; ServiceNameOther is
  // left for a number outside the three.
  static constexpr const char* ServiceName110 = "Fire";
  static constexpr const char* ServiceName112 = "Police";
  static constexpr const char* ServiceName113 = "Ambulance";
  static constexpr const char* ServiceNameOther = "Other";
  static constexpr const char* SendTaskName = "PositionSend";

  // Bundle images.
  static constexpr const char* Call110Image = "Call110Image";
  // Call buttons come in pairs, a resting image and a pressed one. The names must match the
  // bundle's exactly.
  static constexpr const char* Call110PressedImage = "Call110PressedImage";
  static constexpr const char* Call112Image = "Call112Image";
  static constexpr const char* Call112PressedImage = "Call112PressedImage";
  static constexpr const char* Call113Image = "Call113Image";
  static constexpr const char* Call113PressedImage = "Call113PressedImage";
  static constexpr const char* UserNumberImage = "UserNumberImage";
  static constexpr const char* UserNumberPressedImage = "UserNumberPressedImage";
  // Three location images stand against four indicator labels, so the two sets do not pair off one
  // to one.
  static constexpr const char* LocationOffImage = "LocationOffImage";
  static constexpr const char* LocationDeniedImage = "LocationDeniedImage";
  static constexpr const char* LocationOnImage = "LocationOnImage";
  // Taken from the shared constant, so a change of name there reaches this screen too.
  static constexpr const char* InfoImage = ScreenConstants::InfoImageName;
  static constexpr const char* SettingsImage = "SettingsImage";
  static constexpr const char* SettingsAttentionImage = "SettingsAttentionImage";

  // Where the pending contact substitution is kept between launches.
  static constexpr const char* SubstitutionFileName = "call-contacts.json";

  // Console lines. None of them names a contact.
  static constexpr const char* ViewDidLoadLine = "MainViewController: view did load";
  // Concerns contacts still substituted while a call is running: putting them back then would
  // remove the contact that carries the position in mid-call.
  static constexpr const char* RecoveryWaitsForCallLine =
      "Call road: a call runs; its contacts go back when it ends";
  static constexpr const char* BecameActiveLine = "MainViewController: became active";
  static constexpr const char* EnteredForegroundLine = "MainViewController: entered foreground";
  static constexpr const char* EnteredBackgroundLine = "MainViewController: entered background";
  // The condition is part of the message: a connected call still needs fixes to send, so updates
  // end here only without one.
  static constexpr const char* StoppingUpdatesLine =
      "MainViewController: no call connected, stopping location updates";
  static constexpr const char* WillResignLine = "MainViewController: will resign active";
  static constexpr const char* OpenSettingsLine = "MainViewController: opening the app's settings";
  static constexpr const char* ContactsAccessLine = "Location flow: asking for address-book access";
  // Ends in a colon and a space because the reason is appended to it, as with CallStateLogPrefix
  // and PositionSendFailedLine.
  static constexpr const char* ContactsErrorLine = "Location flow: address book unavailable: ";
  static constexpr const char* ContactsAnswerFormat = "Location flow: address-book access {}";
  static constexpr const char* StartUpdatesLine = "Location flow: starting location updates";
  static constexpr const char* NewManagerLine = "Location flow: new location manager";
  static constexpr const char* ReuseManagerLine = "Location flow: restarting the location manager";
  // Accuracy comes first, then the filter: 10 and 5 give "desired accuracy 10 m, distance filter 5
  // m". Both are plain numbers, so swapped arguments would still print.
  static constexpr const char* ProfileFormat =
      "Location flow: desired accuracy {} m, distance filter {} m";
  static constexpr const char* AuthorisationRequestLine = "Location flow: requesting authorisation";
  static constexpr const char* HandlerAttachedLine = "Location flow: fix handler attached";
  static constexpr const char* AccessRefusedLine = "Location flow: location access refused";
  static constexpr const char* DeniedWithContactsLine =
      "Location flow: refused with address-book access";
  static constexpr const char* DeniedWithoutContactsLine =
      "Location flow: refused without address-book access";
  static constexpr const char* ShowingAlertLine = "Location flow: showing the location alert";
  static constexpr const char* AlertAlreadyShownLine =
      "Location flow: alert shown before, stopping updates";
  static constexpr const char* ServicesOffLine = "Location flow: location services are off";
  static constexpr const char* AccessAllowedLine = "Location flow: location access allowed";
  static constexpr const char* WithContactsLine = "Location flow: address-book access granted";
  static constexpr const char* WithoutContactsLine = "Location flow: no address-book access";
  static constexpr const char* ContactsAlertLine = "Location flow: showing the contacts alert";
  static constexpr const char* UpdatesStartedLine = "Location flow: updates started";
  static constexpr const char* StatusFormat = "Location flow: authorisation status {}";
  static constexpr const char* AuthorisationChangedFormat =
      "Location flow: the authorisation changed to {}";
  static constexpr const char* UnknownIndicatorFormat = "Location indicator: unknown state {}";
  static constexpr const char* FixStartsSendLine = "Position send: a fix during the call starts it";
  // The first mark takes what was to be opened, the second the reason it failed.
  static constexpr const char* DialFailedFormat = "Call road: opening {} failed: {}";
  static constexpr const char* CallStateLogPrefix = "Call event: ";
  // The three marks touch, so any space or separator must come inside the arguments: a, b and c
  // print as "active abc".
  static constexpr const char* CallActiveFormat = "Call event: active {}{}{}";
  static constexpr const char* PositionSendStartLine = "Position send: call connected, sending";
  static constexpr const char* SendSucceededFormat = "Position send: attempt {} succeeded";
  static constexpr const char* SendRetryLine = "Position send: failed, trying again";
  static constexpr const char* SendFailedLine = "Position send: failed";
  // The count is written out in words, not filled in, so it has to be changed by hand along with
  // the sender's limit.
  static constexpr const char* SendGaveUpLine = "Position send: gave up after seven attempts";
  static constexpr const char* PositionSendFailedLine = "Position send: could not send: ";
  // This and NoClientReason complete PositionSendFailedLine: "Position send: could not send: no
  // fix yet".
  static constexpr const char* NoFixReason = "no fix yet";
  static constexpr const char* NoClientReason = "no position service";
  static constexpr const char* BackgroundAccuracyLogFormat =
      "Position send: background desired accuracy {} m";
  static constexpr const char* BackgroundFilterLogFormat =
      "Position send: background distance filter {} m";
};

} // namespace zelvor
