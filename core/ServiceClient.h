#pragma once

#include "core/Async.h"
#include "core/CoreConfig.h"
#include "core/ServiceReplyA.h"
#include "core/ServiceReplyB.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <string>

namespace zelvor::core {

// The position service's client: three alternative servers, of which Mode (1 to 3) is the one
// in use; a failed position send moves on to the next. One instance lives as long as its
// owner so that the choice carries over; a request in flight may outlive the instance.
// Asynchronous operations follow core/Async.h; none raises for a request that failed, which
// shows as a reply with Success false.
class ServiceClient {
public:
  explicit ServiceClient(std::shared_ptr<const CoreConfig> config = CoreConfig::Current());
  virtual ~ServiceClient() = default;

  std::int32_t Mode() const { return state_->Mode.load(); }
  void SetMode(std::int32_t mode) { state_->Mode.store(mode); }
  // The chosen server's address and path; any mode but 1 to 3 gives the path alone.
  std::string BaseUrl() const;
  // Mode := the server after current (1, 2, 3, then 1 again; 1 after any other value).
  void NextServer(std::int32_t current);

  // Request A against the fixed address; the second and third values are a coordinate pair.
  // A body that is neither the success text nor a reply record raises from the future.
  std::future<ServiceReplyA> FixedServerRequestAsync(std::string value1, std::string value2,
                                                     std::string value3, std::string value4,
                                                     std::string value5, std::string value6,
                                                     Completion<ServiceReplyA> completion = {});

  // Request B, the position send, against the chosen server. No reply, or one that is not a
  // record, fails and moves on to the next server (only if no other failed request has moved
  // on from the same server meanwhile); a readable record is returned as it came.
  // Virtual so that tests can stand in a client that raises.
  virtual std::future<ServiceReplyA>
  SendPositionAsync(std::string mobileNumber, std::string encodedLatitude,
                    std::string encodedLongitude, std::string serviceName, std::string accuracyText,
                    std::string extraText, std::string tagText, std::string appVersion,
                    std::int32_t attempt, Completion<ServiceReplyA> completion = {});

  // Request C with a single value. Unreadable bodies raise as for request A.
  std::future<ServiceReplyB> SingleValueRequestAsync(std::string value,
                                                     Completion<ServiceReplyB> completion = {});

private:
  struct State {
    std::atomic<std::int32_t> Mode{1};
  };

  static std::int32_t ServerAfter(std::int32_t mode);
  static std::string BaseUrlFor(const CoreConfig& config, std::int32_t mode);

  std::shared_ptr<const CoreConfig> config_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace zelvor::core
