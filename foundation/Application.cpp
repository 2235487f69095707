#include "foundation/Application.h"

#include "core/DateTime.h"
#include "foundation/AppDelegate.h"
#include "platform/base/Clock.h"
#include "platform/base/NSLocale.h"
#include "platform/ui/UIApplication.h"

namespace zelvor {

int Application::Main(int argc, char** argv) {
  // The app's dates follow the device's clock and time zone.
  core::DateTime::SetNowSource([] { return platform::Clock::Current()->UnixMicros(); });
  core::DateTime::SetZoneOffsetSource(
      [](std::int64_t unixSeconds) { return platform::NSTimeZone::LocalOffsetSeconds(unixSeconds); });
  AppDelegate::RegisterClass();
  return platform::UIApplicationMain(argc, argv, nullptr, AppDelegate::ClassName);
}

} // namespace zelvor
