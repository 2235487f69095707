/*
 * Sends the hub's last fix to the service in a chain of numbered attempts. StartChain claims
 * sending_ and makes attempt 1; each attempt reads the fix anew, encodes it and hands it to the
 * client, and the answer reaches OnPositionSendCompleted, which ends the chain or starts the next
 * attempt. A retry therefore carries the newest fix, not the one that failed.
 * RunServiceRequestAsync is a separate request that uses the same client but leaves the chain's
 * state alone.
 */
#include "screens/mapscreen/PositionSender.h"

#include "core/ConvertHelper.h"
#include "core/ValueCodec.h"
#include "foundation/AlertHelper.h"
#include "foundation/AppDelegate.h"
#include "foundation/AppSettings.h"
#include "foundation/ScreenConstants.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Console.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSLocale.h"
#include "platform/location/CLLocation.h"
#include "screens/mapscreen/MapScreenTexts.h"

#include <fmt/format.h>

namespace zelvor {
namespace {

// Attempts count from 1, so a chain makes at most seven, six of them retries.
constexpr std::int32_t LastAttempt = 7;

// The platform's text of the number, with the device's decimal separator.
std::string NumberText(double value) {
  // Only the first point is replaced: "12.5" becomes "12,5" where the separator is a comma, and a
  // text without a point is unchanged.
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
    // exchange returns the earlier value, so only the caller that finds false ends the task, even
    // if expiry and completion meet.
    if (!Ended.exchange(true)) {
      if (auto app = platform::UIApplication::SharedApplication()) {
        app->EndBackgroundTask(Id.load());
      }
    }
  }
};

} // namespace

bool PositionSender::StartChain(const char* startLine) {
  platform::RequireMainThread("PositionSender");
  // The flag is claimed before the attempt, because SendPositionAsync clears it at once when there
  // is no fix or client. Set afterwards, it would stay true with nothing under way. The result is
  // true in that case too: it tells that the chain started, not that something was sent.
  if (sending_.exchange(true)) {
    return false;
  }
  platform::Console::WriteLine(startLine);
  SendAttempt(1);
  return true;
}

void PositionSender::SendPositionAsync(const std::string& serviceName,
                                       PositionSentCallback callback, std::int32_t attempt) {
  platform::RequireMainThread("PositionSender");
  const auto location = hub_.LastLocation;
  if (!location || !service_) {
    platform::Console::WriteLine(
        std::string(MapScreenTexts::PositionSendFailedLine) +
        (location ? MapScreenTexts::NoClientReason : MapScreenTexts::NoFixReason));
    // Nothing was sent: the next fix of this call may start the chain again.
    sending_ = false;
    return;
  }
  // A missing number is sent as an empty text.
  const std::string mobileNumber = AppSettings::Instance()->MobileNumber().value_or(std::string());
  SendPositionRequestAsync(
      mobileNumber, location->Coordinate().Latitude, location->Coordinate().Longitude, serviceName,
      NumberText(location->HorizontalAccuracy()), hub_.PositionSendText, attempt,
      [callback = std::move(callback), attempt](std::optional<bool> success,
                                                const std::string& error) {
        // No value means an error came instead of an answer. It is logged and callback is not
        // called, so no retry follows, and sending_ stays set until EndChain clears it. A refusal
        // does have a value, false, and goes on to callback.
        if (!success) {
          platform::Console::WriteLine(MapScreenTexts::PositionSendFailedLine + error);
          return;
        }
        callback(*success, attempt);
      });
}

// Needs service_ to be set; SendPositionAsync checks that before it calls. Both coordinates are
// encoded with the same mobile number that goes along in the request.
void PositionSender::SendPositionRequestAsync(
    const std::string& mobileNumber, double latitude, double longitude,
    const std::string& serviceName, const std::string& accuracyText, const std::string& extraText,
    std::int32_t attempt,
    std::function<void(std::optional<bool> success, const std::string& error)> done) {
  platform::RequireMainThread("PositionSender");
  const std::string encodedLatitude = core::ValueCodec::Encode(mobileNumber, latitude);
  const std::string encodedLongitude = core::ValueCodec::Encode(mobileNumber, longitude);
  // The client may outlive the sender; the reply comes back on the main thread.
  service_->SendPositionAsync(mobileNumber, encodedLatitude, encodedLongitude, serviceName,
                              accuracyText, extraText, ScreenConstants::ClientTagText,
                              hub_.AppVersion.value_or(std::string()), attempt,
                              [done = std::move(done)](std::future<core::ServiceReplyA> reply) {
                                try {
                                  // get() rethrows a failure stored in the future, which the
                                  // handler turns into no value and the error's text.
                                  done(reply.get().Success, std::string());
                                } catch (const std::exception& error) {
                                  done(std::nullopt, error.what());
                                }
                              });
}

void PositionSender::SendAttempt(std::int32_t attempt) {
  // The name is read at each attempt, so a change applies from the next one. The weak binding
  // needs the sender to be owned by a shared_ptr and lets it go away while a request is out.
  SendPositionAsync(serviceName_,
                    platform::BindWeak(weak_from_this(), &PositionSender::OnPositionSendCompleted),
                    attempt);
}

void PositionSender::OnPositionSendCompleted(bool success, std::int32_t attempt) {
  // Held by the expiry handler as well as by this call, so it is still there if the expiry comes
  // late.
  auto task = std::make_shared<BackgroundTask>();
  if (auto app = platform::UIApplication::SharedApplication()) {
    task->Id = app->BeginBackgroundTask(MapScreenTexts::SendTaskName, [task] { task->End(); });
  } else {
    // With no application no task was begun, so End below must do nothing.
    task->Ended = true;
  }
  backgroundTaskId_ = task->Id.load();
  if (success) {
    platform::Console::WriteLine(fmt::format(MapScreenTexts::SendSucceededFormat, attempt));
    sending_ = false;
  } else if (hub_.IsCallActive && attempt < LastAttempt) {
    platform::Console::WriteLine(MapScreenTexts::SendRetryLine);
    SendAttempt(attempt + 1);
  } else {
    platform::Console::WriteLine(MapScreenTexts::SendFailedLine);
    if (attempt >= LastAttempt) {
      platform::Console::WriteLine(MapScreenTexts::SendGaveUpLine);
    }
    sending_ = false;
  }
  // Ended only after the next attempt has been handed over, so that the background time covers
  // that step too.
  task->End();
  backgroundTaskId_ = platform::UIBackgroundTaskInvalid;
}

// done gets one result on each path; without a client it is called before this method returns. A
// refusal shows the service's text in an alert, whereas an error gives false with no alert.
void PositionSender::RunServiceRequestAsync(const std::string& value,
                                            std::function<void(bool)> done) {
  if (!service_) {
    done(false);
    return;
  }
  service_->SingleValueRequestAsync(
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
        // Outside the try block, so an exception thrown by done is not swallowed there.
        done(success);
      });
}

} // namespace zelvor
