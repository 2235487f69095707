#include "screens/info/SignUpRequest.h"

#include "core/SignUpClient.h"
#include "foundation/AppDelegate.h"
#include "foundation/AppInfo.h"
#include "foundation/TextKeys.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NSBundle.h"

namespace zelvor {

void SignUpRequest::Send(const core::SignUpClient& client, const std::string& text,
                         std::function<void(const core::SignUpReply&)> done) {
  const auto& hub = *AppDelegate::Current();
  std::string failureText = platform::LocalizedString(TextKeys::SignUpFailedTextKey);
  client.SignUpAsync(failureText, text, AppInfo::OsMajorVersionText(), hub.ServiceParamA,
                     hub.AppVersion.value_or(std::string()), hub.ServiceParamB, hub.ServiceParamC,
                     [failureText, done = std::move(done)](std::future<core::SignUpReply> answer) {
                       core::SignUpReply reply;
                       try {
                         reply = answer.get();
                       } catch (const std::exception&) {
                         reply.Messages = std::vector<core::ReplyMessage>{{failureText, {}, {}}};
                       }
                       // Completions come on the main thread once the app has set that up; this
                       // holds without.
                       platform::MainQueue::InvokeOnMain([&] { done(reply); });
                     });
}

void SignUpRequest::SendShowingRefusal(const core::SignUpClient& client, const std::string& text,
                                       std::function<void(const std::string&)> refuse,
                                       std::function<void(bool)> done) {
  Send(client, text,
       [refuse = std::move(refuse), done = std::move(done)](const core::SignUpReply& reply) {
         if (!reply.Success) {
           refuse(JoinedMessages(reply));
         }
         done(reply.Success);
       });
}

std::string SignUpRequest::JoinedMessages(const core::SignUpReply& reply) {
  std::string message;
  for (const auto& item : reply.Messages.value_or(std::vector<core::ReplyMessage>{})) {
    message += item.Text.value_or(std::string());
  }
  return message;
}

} // namespace zelvor
