/*
 * Gathers the console wording of the call road as compile-time constants, so building a line costs
 * nothing until it is printed. A constant whose name ends in Format has one {} placeholder, which
 * the printing code fills with a contact id, a count or a copy's number; one ending in Line is
 * complete as it stands.
 */
#pragma once

namespace zelvor {

// The call road's console lines. None of them names a contact.
struct CallRoadTexts {
  static constexpr const char* RemovingContactFormat = "Call road: removing contact #{}";
  static constexpr const char* RemoveFailedFormat = "Call road: contact #{} could not be removed";
  // The placeholder takes the number of carriers. ContactHelper::ContactReplaceLimit is 10, so 11
  // is the first count above it.
  static constexpr const char* TooManyCarriersFormat =
      "Call road: {} contacts carry the number, none is replaced";
  static constexpr const char* BookTooFullLine =
      "Call road: the address book could not take the contacts back, none is replaced";
  static constexpr const char* SaveFailedLine = "Call road: the address book could not be saved";
  static constexpr const char* AddFailedLine = "Call road: the position contact could not be added";
  static constexpr const char* RestoreFailedFormat = "Call road: contact copy {} stays pending";
  static constexpr const char* CleanupPendingLine =
      "Call road: no address-book access, the substitution stays pending";
  static constexpr const char* SubstitutionDoneLine = "Call road: contacts restored";
  static constexpr const char* SubstitutionWriteFailedLine =
      "Call road: the pending substitution could not be written";
  static constexpr const char* SubstitutionSkippedLine =
      "Call road: the pending substitution could not be kept, the contacts stay as they are";
  static constexpr const char* PendingDamagedLine =
      "Call road: the pending substitution file is damaged and was moved aside";
  // Fits LoadResult::DamagedInPlace, after which Save returns false, even with nothing pending,
  // until another Load clears the seal.
  static constexpr const char* PendingDamagedInPlaceLine =
      "Call road: the pending substitution file is damaged and could not be moved aside; it is "
      "never saved over";
};

} // namespace zelvor
