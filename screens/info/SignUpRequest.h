#pragma once

#include "core/SignUpReply.h"

#include <functional>
#include <string>

namespace zelvor {

namespace core {
class SignUpClient;
}

// The sign-up that the information screen and the member prompt send: the entered text with the
// device's and the app's fixed values.
class SignUpRequest {
public:
  // Sends text as it is given; done receives the reply on the main thread. A reply that cannot
  // be had counts as a refusal with the localised sign-up failure as its one message.
  static void Send(const core::SignUpClient& client, const std::string& text,
                   std::function<void(const core::SignUpReply&)> done);
  // Sends as Send does; done(true) on success. On a refusal, when hideOverlay says the screen
  // is still there (having hidden its overlay), the messages are shown in one alert first.
  static void SendShowingRefusal(const core::SignUpClient& client, const std::string& text,
                                 std::function<bool()> hideOverlay, std::function<void(bool)> done);
  // The texts of the reply's messages in order, joined with nothing between them; empty when
  // there are none.
  static std::string JoinedMessages(const core::SignUpReply& reply);
};

} // namespace zelvor
