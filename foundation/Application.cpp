#include "foundation/Application.h"

#include "core/Async.h"
#include "core/ConvertHelper.h"
#include "core/CoreConfig.h"
#include "core/CoreLog.h"
#include "core/DateTime.h"
#include "core/WebHelper.h"
#include "foundation/AppDelegate.h"
#include "platform/base/Clock.h"
#include "platform/base/Console.h"
#include "platform/base/Journal.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSFileManager.h"
#include "platform/base/NSLocale.h"
#include "platform/ui/UIApplication.h"

namespace zelvor {
namespace {
constexpr const char* ConfigFileName = "config.json";
} // namespace

int Application::Main(int argc, char** argv) {
  // The app's dates follow the device's clock and time zone.
  core::DateTime::SetNowSource([] { return platform::Clock::Current()->UnixMicros(); });
  core::DateTime::SetZoneOffsetSource(
      [](std::int64_t unixSeconds) { return platform::NSTimeZone::LocalOffsetSeconds(unixSeconds); });
  // The core library speaks through the console and hands its results to the main thread.
  core::CoreLog::SetSink([](std::string_view line) { platform::Console::WriteLine(line); });
  core::Async::SetCompletionDispatcher(
      [](core::Async::Task task) { platform::MainQueue::Post(std::move(task)); });
  core::Async::SetActivityTracker([] { return platform::Dispatch::TrackWork(); });
  // Every web exchange is an observable effect of the phone; the observer never sees a query.
  core::WebHelper::SetExchangeObserver([](const core::WebHelper::Exchange& exchange) {
    platform::Journal::Write("http", exchange.Method + " " + exchange.Address + " " +
                                         (exchange.Status == 0 ? std::string("no reply")
                                                               : std::to_string(exchange.Status)));
  });
  const std::string separator = platform::NSLocale::DecimalSeparator();
  core::ConvertHelper::SetDecimalSeparator(separator.empty() ? '.' : separator.front());
  core::CoreConfig::SetCurrent(core::CoreConfig::LoadFile(
      (platform::NSFileManager::ApplicationSupportDirectory() / ConfigFileName).string()));
  AppDelegate::RegisterClass();
  return platform::UIApplicationMain(argc, argv, nullptr, AppDelegate::ClassName);
}

} // namespace zelvor
