/*
 * Sends a sign-up text to the service and reports the outcome, with one request running at a time
 * under a waiting overlay. Send passes Request to SendOneAtATime, which raises the sending flag,
 * puts up the overlay and starts the work; its completion undoes both before it calls done. Flag
 * and overlay sit in a shared record that the completion holds weakly, so a late reply can tell
 * that the owner has gone.
 */
#include "screens/info/SignUpRequest.h"

#include "core/SignUpClient.h"
#include "foundation/AlertHelper.h"
#include "foundation/AppDelegate.h"
#include "foundation/AppInfo.h"
#include "foundation/HudHelper.h"
#include "foundation/TextKeys.h"
#include "platform/base/MainQueue.h"
#include "platform/base/MainThread.h"
#include "platform/base/NSBundle.h"

namespace zelvor {

SignUpRequest::SignUpRequest() : inFlight_(std::make_shared<InFlight>()) {}

// The request itself is not cancelled: its completion still runs later and still calls done.
SignUpRequest::~SignUpRequest() {
  if (inFlight_->IsSending) {
    HudHelper::Hide(inFlight_->Overlay);
  }
}

bool SignUpRequest::IsSending() const { return inFlight_->IsSending; }

bool SignUpRequest::Send(const core::SignUpClient& client,
                         const std::shared_ptr<platform::UIView>& view, const std::string& text,
                         std::function<void(bool)> done) {
  platform::RequireMainThread("SignUpRequest");
  // Filled by a refusal before it finishes.
  auto messages = std::make_shared<std::string>();
  // The first two lambdas may hold the view, client and text by reference because SendOneAtATime
  // runs both before it returns. The last one outlives this call, so it owns what it uses.
  return SendOneAtATime(
      [&view] {
        return HudHelper::ShowOnView(view, platform::LocalizedString(TextKeys::WaitingTextKey), 0);
      },
      [&client, &text, messages](std::function<void(bool)> finished) {
        Request(client, text,
                [messages, finished = std::move(finished)](const core::SignUpReply& reply) {
                  if (!reply.Success) {
                    *messages = JoinedMessages(reply);
                  }
                  finished(reply.Success);
                });
      },
      [weak = std::weak_ptr<InFlight>(inFlight_), messages, done = std::move(done)](bool success) {
        // The record expires with this object, so a refusal that comes after the screen has gone
        // raises no alert.
        if (!success && !weak.expired()) {
          AlertHelper::ShowMessage(*messages);
        }
        done(success);
      });
}

bool SignUpRequest::SendOneAtATime(
    const std::function<std::shared_ptr<platform::ProgressHud>()>& show, const Start& start,
    std::function<void(bool)> done) {
  platform::RequireMainThread("SignUpRequest");
  if (inFlight_->IsSending) {
    return false;
  }
  // Raised before show and start run, so a call made from inside either is turned away, and a
  // start that finishes at once has its flag lowered by the completion rather than left up.
  inFlight_->IsSending = true;
  inFlight_->Overlay = show();
  // The completion keeps its own pointer to the overlay, since the record may be gone by the time
  // it has to hide it.
  start([weak = std::weak_ptr<InFlight>(inFlight_), overlay = inFlight_->Overlay,
         done = std::move(done)](bool success) {
    HudHelper::Hide(overlay);
    // Lowered before done runs, so done may send the next request straight away.
    if (auto inFlight = weak.lock()) {
      inFlight->IsSending = false;
    }
    done(success);
  });
  return true;
}

void SignUpRequest::Request(const core::SignUpClient& client, const std::string& text,
                            std::function<void(const core::SignUpReply&)> done) {
  const auto& hub = Hub();
  std::string failureText = platform::LocalizedString(TextKeys::SignUpFailedTextKey);
  client.SignUpAsync(failureText, text, AppInfo::OsMajorVersionText(), hub.ServiceParamA,
                     hub.AppVersion.value_or(std::string()), hub.ServiceParamB, hub.ServiceParamC,
                     [failureText, done = std::move(done)](std::future<core::SignUpReply> answer) {
                       core::SignUpReply reply;
                       try {
                         // get() rethrows whatever made the request fail; the handler turns that
                         // into a reply, so done is called on this path too.
                         reply = answer.get();
                       } catch (const std::exception&) {
                         reply.Messages = std::vector<core::ReplyMessage>{{failureText, {}, {}}};
                       }
                       // Completions come on the main thread once the app has set that up; this
                       // holds without.
                       platform::MainQueue::InvokeOnMain([&] { done(reply); });
                     });
}

std::string SignUpRequest::JoinedMessages(const core::SignUpReply& reply) {
  std::string message;
  // A missing list counts as empty and a message without text adds nothing: "A", no text, "B"
  // gives "AB".
  for (const auto& item : reply.Messages.value_or(std::vector<core::ReplyMessage>{})) {
    message += item.Text.value_or(std::string());
  }
  return message;
}

} // namespace zelvor
