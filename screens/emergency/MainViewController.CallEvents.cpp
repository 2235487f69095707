// Call events of the device, and the position sent to the service while a call is connected
// in the extra-service mode.
#include "screens/emergency/MainViewController.h"

#include "core/ConvertHelper.h"
#include "core/ValueCodec.h"
#include "foundation/AlertHelper.h"
#include "foundation/AppDelegate.h"
#include "foundation/AppSettings.h"
#include "foundation/NotificationNames.h"
#include "foundation/OsVersion.h"
#include "foundation/ScreenConstants.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSLocale.h"
#include "platform/location/CLLocationManager.h"
#include "platform/telephony/CTCall.h"
#include "platform/telephony/CTCallCenter.h"
#include "screens/emergency/MapScreenTexts.h"

#include <fmt/format.h>

namespace zelvor {
namespace {

constexpr std::int32_t LastAttempt = 7;
constexpr int BackgroundUpdatesVersion = 9;

bool IsActiveState(const std::string& state) {
  return state == platform::CTCallStateDialing || state == platform::CTCallStateIncoming ||
         state == platform::CTCallStateConnected;
}

bool BackgroundUpdatesApply() {
  return Hub().IsExtraServiceMode && OsVersion::Get() >= OsVersion(BackgroundUpdatesVersion, 0);
}

// The platform's text of the number, with the device's decimal separator.
std::string NumberText(double value) {
  std::string text = core::ConvertHelper::ToText(value);
  const std::string separator = platform::NSLocale::DecimalSeparator();
  if (const auto point = text.find('.'); point != std::string::npos) {
    text.replace(point, 1, separator);
  }
  return text;
}

// Ends a background task once, whichever of its end and its expiry comes first.
struct BackgroundTask {
  std::atomic<platform::UIBackgroundTaskIdentifier> Id{platform::UIBackgroundTaskInvalid};
  std::atomic<bool> Ended{false};
  void End() {
    if (!Ended.exchange(true)) {
      if (auto app = platform::UIApplication::SharedApplication()) {
        app->EndBackgroundTask(Id.load());
      }
    }
  }
};

} // namespace

void MainViewController::SubscribeCallEvents() {
  Hub().CallCenter = platform::CTCallCenter::Create();
  auto earlier = Hub().CallCenter->GetCallEventHandler();
  Hub().CallCenter->SetCallEventHandler(
      [earlier, onEvent = platform::BindWeak(this, &MainViewController::OnCallEvent)](
          const std::shared_ptr<platform::CTCall>& call) {
        if (earlier) {
          earlier(call);
        }
        onEvent(call);
      });
}

// Runs on the telephony thread: the flags and the post happen here, the address book and the
// location manager are used on the main thread.
void MainViewController::OnCallEvent(const std::shared_ptr<platform::CTCall>& call) {
  const std::string& state = call->CallState();
  platform::Console::WriteLine(MapScreenTexts::CallStateLogPrefix + state);
  const bool active = IsActiveState(state);
  // The state is published before any work goes to the main thread, so that what runs there
  // sees it and the same events always give the same journal.
  Hub().IsCallActive = active;
  platform::Console::WriteLine(fmt::format(MapScreenTexts::CallActiveFormat,
                                           Hub().IsCallActive.load(), MapScreenTexts::WordSeparator,
                                           call->CallID()));
  platform::NSNotificationCenter::DefaultCenter()->PostNotification(
      NotificationNames::CallStateChangedNotification, this);
  if (active) {
    Hub().CallWasActive = true;
  } else if (Hub().CallWasActive.exchange(false)) {
    Hub().CallJustEnded = true;
  }
  if (state == platform::CTCallStateConnected && Hub().IsUpdatingLocation &&
      Hub().IsExtraServiceMode && AppSettings::Instance()->IsMobileRegistered()) {
    platform::MainQueue::Post(platform::BindWeak(this, [](MainViewController& self) {
      self.ApplyBackgroundLocationProfile();
      self.progress_.IsInCall = true;
      // A second connected event while a chain runs starts no second chain.
      if (self.progress_.IsSendingPosition.exchange(true)) {
        return;
      }
      platform::Console::WriteLine(MapScreenTexts::PositionSendStartLine);
      self.SendAttempt(1);
    }));
  }
  if (state == platform::CTCallStateDisconnected) {
    platform::MainQueue::Post(platform::BindWeak(this, [](MainViewController& self) {
      self.progress_.IsInCall = false;
      // A chain that raised stays stopped for its own call only.
      self.progress_.IsSendingPosition = false;
      // Only a substitution this screen made is undone; other calls leave the book alone.
      self.Road.EndCall(self.ContactsBook());
      if (BackgroundUpdatesApply() && Hub().LocationManager) {
        Hub().LocationManager->SetAllowsBackgroundLocationUpdates(false);
      }
    }));
  }
}

void MainViewController::ApplyBackgroundLocationProfile() {
  platform::Console::WriteLine(
      fmt::format(MapScreenTexts::BackgroundAccuracyLogFormat, Hub().BackgroundDesiredAccuracy));
  platform::Console::WriteLine(
      fmt::format(MapScreenTexts::BackgroundFilterLogFormat, Hub().BackgroundDistanceFilter));
  if (const auto manager = Hub().LocationManager) {
    manager->SetDesiredAccuracy(Hub().BackgroundDesiredAccuracy);
    manager->SetDistanceFilter(Hub().BackgroundDistanceFilter);
    if (BackgroundUpdatesApply()) {
      manager->SetAllowsBackgroundLocationUpdates(true);
    }
  }
}

void MainViewController::SendPositionAsync(const std::string& serviceName,
                                           PositionSentCallback callback, std::int32_t attempt) {
  const auto location = Hub().LastLocation;
  if (!location || !PositionService) {
    platform::Console::WriteLine(
        std::string(MapScreenTexts::PositionSendFailedLine) +
        (location ? MapScreenTexts::NoClientReason : MapScreenTexts::NoFixReason));
    // Nothing was sent: the next fix of this call may start the chain again.
    progress_.IsSendingPosition = false;
    return;
  }
  const std::string mobileNumber = AppSettings::Instance()->MobileNumber().value_or(std::string());
  SendPositionRequestAsync(
      mobileNumber, location->Coordinate().Latitude, location->Coordinate().Longitude, serviceName,
      NumberText(location->HorizontalAccuracy()), Hub().PositionSendText, attempt,
      [callback = std::move(callback), attempt](std::optional<bool> success,
                                                const std::string& error) {
        if (!success) {
          platform::Console::WriteLine(MapScreenTexts::PositionSendFailedLine + error);
          return;
        }
        callback(*success, attempt);
      });
}

void MainViewController::SendPositionRequestAsync(
    const std::string& mobileNumber, double latitude, double longitude,
    const std::string& serviceName, const std::string& accuracyText, const std::string& extraText,
    std::int32_t attempt,
    std::function<void(std::optional<bool> success, const std::string& error)> done) {
  const std::string encodedLatitude = core::ValueCodec::Encode(mobileNumber, latitude);
  const std::string encodedLongitude = core::ValueCodec::Encode(mobileNumber, longitude);
  // The client may outlive this screen; the reply comes back on the main thread.
  PositionService->SendPositionAsync(
      mobileNumber, encodedLatitude, encodedLongitude, serviceName, accuracyText, extraText,
      ScreenConstants::ClientTagText, Hub().AppVersion.value_or(std::string()), attempt,
      [done = std::move(done)](std::future<core::ServiceReplyA> reply) {
        try {
          done(reply.get().Success, std::string());
        } catch (const std::exception& error) {
          done(std::nullopt, error.what());
        }
      });
}

void MainViewController::SendAttempt(std::int32_t attempt) {
  SendPositionAsync(DialledServiceName,
                    platform::BindWeak(this, &MainViewController::OnPositionSendCompleted),
                    attempt);
}

void MainViewController::OnPositionSendCompleted(bool success, std::int32_t attempt) {
  auto task = std::make_shared<BackgroundTask>();
  if (auto app = platform::UIApplication::SharedApplication()) {
    task->Id = app->BeginBackgroundTask(MapScreenTexts::SendTaskName, [task] { task->End(); });
  } else {
    task->Ended = true;
  }
  BackgroundTaskId = task->Id.load();
  if (success) {
    platform::Console::WriteLine(fmt::format(MapScreenTexts::SendSucceededFormat, attempt));
    progress_.IsSendingPosition = false;
  } else if (Hub().IsCallActive && attempt < LastAttempt) {
    platform::Console::WriteLine(MapScreenTexts::SendRetryLine);
    SendAttempt(attempt + 1);
  } else {
    platform::Console::WriteLine(MapScreenTexts::SendFailedLine);
    if (attempt >= LastAttempt) {
      platform::Console::WriteLine(MapScreenTexts::SendGaveUpLine);
    }
    progress_.IsSendingPosition = false;
  }
  task->End();
  BackgroundTaskId = platform::UIBackgroundTaskInvalid;
}

void MainViewController::RunServiceRequestAsync(const std::string& value,
                                                std::function<void(bool)> done) {
  if (!PositionService) {
    done(false);
    return;
  }
  PositionService->SingleValueRequestAsync(
      value, [done = std::move(done)](std::future<core::ServiceReplyB> reply) {
        bool success = false;
        try {
          const auto record = reply.get();
          success = record.Success;
          if (!success) {
            AlertHelper::ShowMessage(record.Text2.value_or(std::string()));
          }
        } catch (const std::exception&) {
        }
        done(success);
      });
}

} // namespace zelvor
