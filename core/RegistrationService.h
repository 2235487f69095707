#pragma once

#include "core/Async.h"
#include "core/CoreConfig.h"
#include "core/PinResult.h"
#include "core/SettingsStore.h"

#include <future>
#include <memory>
#include <string>

namespace zelvor::core {

// Asks the registration service to issue a PIN for a mobile number, and keeps the PIN and the
// number in the settings once a readable answer has come.
class RegistrationService {
public:
  explicit RegistrationService(std::shared_ptr<SettingsStore> settings,
                               std::shared_ptr<const CoreConfig> config = CoreConfig::Current());

  // Sends number (escaped), tag, operating-system version and application version (each as
  // it is, guarded only against breaking the query). The reply never raises: every failure is
  // a PinResult with Success false. When a reply is read (whether or not it reports success),
  // the settings receive its PIN (0 when it carries none) and the number as given here; a
  // missing, refused or unreadable reply leaves them as they were. The settings are written
  // on the worker thread. Asynchronous as described in core/Async.h.
  std::future<PinResult> RequestPinAsync(std::string number, std::string second, std::string third,
                                         std::string fourth,
                                         Completion<PinResult> completion = {}) const;

private:
  std::shared_ptr<SettingsStore> settings_;
  std::shared_ptr<const CoreConfig> config_;
};

} // namespace zelvor::core
