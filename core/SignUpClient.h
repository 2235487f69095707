#pragma once

#include "core/Async.h"
#include "core/CoreConfig.h"
#include "core/SignUpReply.h"

#include <future>
#include <memory>
#include <string>

namespace zelvor::core {

// Signs a user up for the newsletter or as a member.
class SignUpClient {
public:
  explicit SignUpClient(std::shared_ptr<const CoreConfig> config = CoreConfig::Current());

  // Sends the six values (form-escaped) in URL order. The reply is the service's record; when
  // no readable record arrives (no reply, a failure status, an empty, null or unreadable body)
  // it is a reply with Success false whose one message has failureText as its Text. Never
  // raises. Asynchronous as described in core/Async.h.
  std::future<SignUpReply> SignUpAsync(std::string failureText, std::string value1,
                                       std::string value2, std::string value3, std::string value4,
                                       std::string value5, std::string value6,
                                       Completion<SignUpReply> completion = {}) const;

private:
  std::shared_ptr<const CoreConfig> config_;
};

} // namespace zelvor::core
