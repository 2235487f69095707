/*
 * Turns a call state into an event and delivers it to the live call centres from a background
 * task. CallEvent takes a ticket and snapshots the centres under mutex_; the task waits until its
 * ticket is due, delivers, then lets the next one through. The counters live in a shared
 * TelephonyOrder, so a task keeps its own even after Reset lets go of it.
 */
#include "platform/telephony/SimulatedTelephony.h"

#include "platform/Phone.h"
#include "platform/base/Journal.h"
#include "platform/base/MainQueue.h"
#include "platform/telephony/CTCall.h"
#include "platform/telephony/CTCallCenter.h"

#include <map>
#include <stdexcept>

namespace platform {

void SimulatedTelephony::Register(const std::shared_ptr<CTCallCenter>& center) {
  std::lock_guard lock(mutex_);
  centers_.push_back(center);
}

void SimulatedTelephony::CallEvent(const std::string& state) {
  static const std::map<std::string, const char*> shortNames = {
      {"dialing", CTCallStateDialing},
      {"incoming", CTCallStateIncoming},
      {"connected", CTCallStateConnected},
      {"disconnected", CTCallStateDisconnected}};
  const auto named = shortNames.find(state);
  const std::string stateText = named != shortNames.end() ? named->second : state;
  std::vector<std::shared_ptr<CTCallCenter>> live;
  std::string callId;
  std::shared_ptr<TelephonyOrder> order;
  std::uint64_t ticket;
  {
    std::lock_guard lock(mutex_);
    if (!order_) {
      order_ = std::make_shared<TelephonyOrder>();
    }
    order = order_;
    {
      std::lock_guard orderLock(order->mutex);
      ticket = order->issued++;
    }
    callId = "call-" + std::to_string(callNumber_);
    // The disconnect itself still carries the old id: after call-1 disconnects, the next event
    // belongs to call-2.
    if (stateText == CTCallStateDisconnected) {
      ++callNumber_;
    }
    for (const auto& weak : centers_) {
      if (auto center = weak.lock()) {
        live.push_back(center);
      }
    }
  }
  Journal::Write("call", callId + " " + stateText);
  auto call = std::make_shared<CTCall>(callId, stateText);
  Dispatch::Background([live, call, order, ticket] {
    std::unique_lock orderLock(order->mutex);
    order->turn.wait(orderLock, [&] { return order->delivered == ticket; });
    // Handlers run unlocked, so CallEvent can issue tickets meanwhile; later tasks still wait
    // because delivered has not moved.
    orderLock.unlock();
    for (const auto& center : live) {
      center->Deliver(call);
    }
    orderLock.lock();
    ++order->delivered;
    // Each task waits for its own number, so waking just one could pick the wrong one and stall
    // the rest.
    order->turn.notify_all();
  });
}

void SimulatedTelephony::Reset() {
  std::lock_guard lock(mutex_);
  centers_.clear();
  // Deliveries of an ended process are finished (the phone waited for its threads).
  order_.reset();
}

} // namespace platform
