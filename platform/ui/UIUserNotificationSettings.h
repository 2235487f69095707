#pragma once

#include <set>
#include <string>

namespace platform {

enum UIUserNotificationType : unsigned {
  UIUserNotificationTypeNone = 0,
  UIUserNotificationTypeBadge = 1,
  UIUserNotificationTypeSound = 2,
  UIUserNotificationTypeAlert = 4,
};

struct UIUserNotificationSettings {
  unsigned Types = UIUserNotificationTypeNone;
  std::set<std::string> Categories;

  static UIUserNotificationSettings SettingsForTypes(unsigned types,
                                                     std::set<std::string> categories = {}) {
    return {types, std::move(categories)};
  }
};

} // namespace platform
