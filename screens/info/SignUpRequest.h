#pragma once

#include "core/SignUpReply.h"
#include "foundation/AlertHelper.h"
#include "foundation/HudHelper.h"
#include "foundation/WeakBind.h"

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
  // Sends the text as it is given; done(true) on success, on the main thread. A reply that
  // cannot be had counts as a refusal with the localised sign-up failure as its one message. On
  // a refusal, while the screen lives, its overlay is hidden and the messages are shown in one
  // alert first. The screen is held weakly (a shared or weak pointer, or a screen's own this).
  template <class ScreenPointer, class Screen>
  static void SendShowingRefusal(const core::SignUpClient& client, const std::string& text,
                                 ScreenPointer screen,
                                 std::shared_ptr<platform::ProgressHud> Screen::*overlay,
                                 std::function<void(bool)> done) {
    SendShowingRefusal(client, text,
                       BindWeak(std::move(screen),
                                [overlay](Screen& self, const std::string& message) {
                                  HudHelper::Hide(self.*overlay);
                                  AlertHelper::ShowMessage(message);
                                }),
                       std::move(done));
  }

private:
  // Sends text as it is given; done receives the reply on the main thread. A reply that cannot
  // be had counts as a refusal with the localised sign-up failure as its one message.
  static void Send(const core::SignUpClient& client, const std::string& text,
                   std::function<void(const core::SignUpReply&)> done);
  // The texts of the reply's messages in order, joined with nothing between them; empty when
  // there are none.
  static std::string JoinedMessages(const core::SignUpReply& reply);
  // refuse receives the reply's joined messages on a refusal.
  static void SendShowingRefusal(const core::SignUpClient& client, const std::string& text,
                                 std::function<void(const std::string&)> refuse,
                                 std::function<void(bool)> done);
};

} // namespace zelvor
