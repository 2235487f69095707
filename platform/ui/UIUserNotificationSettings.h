/*
 * Describes which kinds of notification an app wants, as a bit mask with a set of category names,
 * and turns such a mask into readable text.
 */
#pragma once

#include <set>
#include <string>
#include <utility>

namespace platform {

// Each type is one bit, so a combination is a plain unsigned: badge and alert together are 5.
enum UIUserNotificationType : unsigned {
  UIUserNotificationTypeNone = 0,
  UIUserNotificationTypeBadge = 1,
  UIUserNotificationTypeSound = 2,
  UIUserNotificationTypeAlert = 4,
};

// The types by name, for people reading the journal: "badge, sound, alert", or "none".
inline std::string UIUserNotificationTypeNames(unsigned types) {
  std::string names;
  for (const auto& [type, name] : {std::pair{UIUserNotificationTypeBadge, "badge"},
                                   std::pair{UIUserNotificationTypeSound, "sound"},
                                   std::pair{UIUserNotificationTypeAlert, "alert"}}) {
    // Bits without a name are skipped: 5 gives "badge, alert", and 8 alone gives "none".
    if ((types & type) != 0) {
      names += (names.empty() ? "" : ", ") + std::string(name);
    }
  }
  return names.empty() ? "none" : names;
}

struct UIUserNotificationSettings {
  unsigned Types = UIUserNotificationTypeNone;
  std::set<std::string> Categories;

  static UIUserNotificationSettings SettingsForTypes(unsigned types,
                                                     std::set<std::string> categories = {}) {
    return {types, std::move(categories)};
  }
};

} // namespace platform
