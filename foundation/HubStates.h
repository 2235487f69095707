#pragma once

// The numbered states the hub keeps; each value is the number that is stored or compared.
namespace zelvor {

// The map screen's location indicator.
enum class LocationIndicatorState : int { Idle = 0, Denied = 1, Searching = 2, Fix = 3 };

// How good a fix is: none usable, worse than the accuracy limit (or not a number), within it.
enum class AccuracyClass : int { None = 0, Rough = 1, Good = 2 };

// The information screen's newsletter sign-up, stored as its number. Any value but Offered
// (also one this version does not know) means the sign-up is no longer offered.
enum class NewsletterState : int { Offered = 0, Declined = 1, SignedUp = 2 };

// The call-area screen's tab while a position is stored: the stored position or the current one.
enum class SelectedTab : int { Stored = 0, Current = 1 };

} // namespace zelvor
