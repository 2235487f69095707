#include "foundation/Application.h"

#include "core/CoreConfig.h"
#include "core/Environment.h"
#include "foundation/AppDelegate.h"
#include "platform/base/Clock.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSFileManager.h"
#include "platform/base/NSLocale.h"
#include "platform/base/NetworkActivity.h"
#include "platform/ui/UIApplication.h"

namespace zelvor {
namespace {
constexpr const char* ConfigFileName = "config.json";
} // namespace

int Application::Main(int argc, char** argv) {
  InstallEnvironment();
  AppDelegate::RegisterClass();
  return platform::UIApplicationMain(argc, argv, nullptr, AppDelegate::ClassName);
}

void Application::InstallEnvironment() {
  core::Environment environment;
  // The app's dates follow the device's clock and time zone.
  environment.Now = [] { return platform::Clock::Current()->UnixMicros(); };
  environment.ZoneOffset = [](std::int64_t unixSeconds) {
    return platform::NSTimeZone::LocalOffsetSeconds(unixSeconds);
  };
  // The core library speaks through the console and hands its results to the main thread.
  environment.Log = [](std::string_view line) { platform::Console::WriteLine(line); };
  environment.Completions = [](std::function<void()> completion) {
    platform::MainQueue::Post(std::move(completion));
  };
  environment.Activity = [] { return platform::Dispatch::TrackWork(); };
  // Every web exchange is an observable effect of the phone; the report never holds a query.
  environment.Exchanges = [](const core::HttpExchange& exchange) {
    platform::NetworkActivity::ExchangeEnded(exchange.Method, exchange.Address, exchange.Status);
  };
  const std::string separator = platform::NSLocale::DecimalSeparator();
  // The core writes numbers with a one-byte separator. Only the first byte of a longer one (the
  // Arabic U+066B) made texts that no number reader takes, the encoded coordinates among them;
  // such a device gets the point there.
  environment.DecimalSeparator = separator.size() == 1 ? separator.front() : '.';
  environment.Configuration = std::make_shared<const core::CoreConfig>(core::CoreConfig::LoadFile(
      (platform::NSFileManager::ApplicationSupportDirectory() / ConfigFileName).string()));
  core::Environment::Install(std::move(environment));
}

} // namespace zelvor
