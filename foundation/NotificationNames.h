/*
 * Defines the strings under which senders and observers of the app's events find each other. A
 * notification centre matches on the text of the name, so both sides need the same constant; a
 * literal typed by hand with a slip in it would compile and simply not reach the observer. The
 * last constant is no event name but a key into the user information sent along with one.
 */
#pragma once

namespace zelvor {

// The event bus: one distinct name per event on the default notification centre.
struct NotificationNames {
  // The prefix keeps these names apart from those that the system posts on the same default
  // centre. A new name has to differ from the others here, or observers of one event would also
  // run for the other.
  static constexpr const char* AppBecameActiveNotification = "ZelvorAppBecameActiveNotification";
  static constexpr const char* AppWillResignActiveNotification =
      "ZelvorAppWillResignActiveNotification";
  static constexpr const char* AppDidEnterBackgroundNotification =
      "ZelvorAppDidEnterBackgroundNotification";
  static constexpr const char* AppWillEnterForegroundNotification =
      "ZelvorAppWillEnterForegroundNotification";
  static constexpr const char* TimeTickNotification = "ZelvorTimeTickNotification";
  static constexpr const char* CellButtonTappedNotification = "ZelvorCellButtonTappedNotification";
  static constexpr const char* NewsletterSendNotification = "ZelvorNewsletterSendNotification";
  static constexpr const char* NewsletterDeclinedNotification =
      "ZelvorNewsletterDeclinedNotification";
  static constexpr const char* DeleteStoredPositionRequestedNotification =
      "ZelvorDeleteStoredPositionRequestedNotification";
  static constexpr const char* RemoveStoredPositionNotification =
      "ZelvorRemoveStoredPositionNotification";
  static constexpr const char* FirstTabSelectedNotification = "ZelvorFirstTabSelectedNotification";
  static constexpr const char* SecondTabSelectedNotification =
      "ZelvorSecondTabSelectedNotification";
  static constexpr const char* ReceptionChangedNotification = "ZelvorReceptionChangedNotification";
  static constexpr const char* CallStateChangedNotification = "ZelvorCallStateChangedNotification";
  static constexpr const char* LocationUpdatedNotification = "ZelvorLocationUpdatedNotification";
  static constexpr const char* HeadingUpdatedNotification = "ZelvorHeadingUpdatedNotification";

  // The user-information key under which a newsletter send carries the entered text.
  static constexpr const char* NewsletterTextKey = "ZelvorNewsletterText";
};

} // namespace zelvor
