#pragma once

#include "core/SignUpReply.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class ProgressHud;
class UIView;
} // namespace platform

namespace zelvor {

namespace core {
class SignUpClient;
}

// The sign-up that the information screen and the member prompt send: the entered text with the
// device's and the app's fixed values, one at a time, under a waiting overlay. Other requests of
// the kind (the registration's PIN) go the same way through SendOneAtATime. A screen owns one
// and lets it go with itself.
class SignUpRequest {
public:
  SignUpRequest();
  // A sign-up still on its way: its overlay goes with the screen, not with the reply.
  ~SignUpRequest();
  SignUpRequest(const SignUpRequest&) = delete;
  SignUpRequest& operator=(const SignUpRequest&) = delete;

  // Sends the text as it is given under a waiting overlay over the view, unless a sign-up is on
  // its way already: then nothing is sent and the answer is false, so that no request goes
  // twice and no overlay is left without its reply. A reply that cannot be had counts as a
  // refusal with the localised sign-up failure as its one message. When the reply is in, on
  // the main thread: the overlay is hidden; on a refusal, while this object lives, the reply's
  // messages are shown in one alert; then done(success), also when this object has gone.
  bool Send(const core::SignUpClient& client, const std::shared_ptr<platform::UIView>& view,
            const std::string& text, std::function<void(bool)> done);
  bool IsSending() const;

  // Sends a request and calls `finished` with its outcome, on the main thread.
  using Start = std::function<void(std::function<void(bool success)> finished)>;
  // The same one-at-a-time way for any other request: unless one is on its way already (then
  // nothing is shown or sent and the answer is false), the overlay `show` makes goes up and the
  // request starts. When it has finished, the overlay is hidden, then done(success) runs, also
  // when this object has gone.
  bool SendOneAtATime(const std::function<std::shared_ptr<platform::ProgressHud>()>& show,
                      const Start& start, std::function<void(bool)> done);

private:
  struct InFlight {
    std::shared_ptr<platform::ProgressHud> Overlay;
    // Main thread only.
    bool IsSending = false;
  };

  // Sends text as it is given; done receives the reply on the main thread.
  static void Request(const core::SignUpClient& client, const std::string& text,
                      std::function<void(const core::SignUpReply&)> done);
  // The texts of the reply's messages in order, joined with nothing between them; empty when
  // there are none.
  static std::string JoinedMessages(const core::SignUpReply& reply);

  // Shared with the reply, which holds it weakly: a reply after the screen has gone shows
  // nothing.
  std::shared_ptr<InFlight> inFlight_;
};

} // namespace zelvor
