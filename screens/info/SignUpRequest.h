#pragma once

#include "core/SignUpReply.h"
#include "foundation/HudHelper.h"

#include <functional>
#include <memory>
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
  // Sends as Send does; done(true) on success. On a refusal, while the screen lives, its
  // Overlay is hidden and the messages are shown in one alert first.
  template <class Screen>
  static void SendShowingRefusal(const core::SignUpClient& client, const std::string& text,
                                 std::weak_ptr<Screen> screen, std::function<void(bool)> done) {
    SendShowingRefusal(
        client, text,
        [screen = std::move(screen)] {
          auto self = screen.lock();
          if (self) {
            HudHelper::Hide(self->Overlay);
          }
          return self != nullptr;
        },
        std::move(done));
  }
  // The texts of the reply's messages in order, joined with nothing between them; empty when
  // there are none.
  static std::string JoinedMessages(const core::SignUpReply& reply);

private:
  // hideOverlay says whether the screen is still there, having hidden its overlay.
  static void SendShowingRefusal(const core::SignUpClient& client, const std::string& text,
                                 std::function<bool()> hideOverlay, std::function<void(bool)> done);
};

} // namespace zelvor
