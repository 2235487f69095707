/*
 * Keeps the current call, the carrier and the radio, and tells the app's live listeners of changes
 * on background threads. One mutex guards the carrier, the radio and the network informations, the
 * other the call, the call centres and the delivery order. A change is made and its listeners
 * gathered under a lock, which is released before DeliverInOrder, since that takes the call mutex
 * itself. Call and network events share one sequence of tickets.
 */
#include "platform/sim/SimulatedTelephony.h"

#include "platform/base/Journal.h"
#include "platform/base/MainQueue.h"
#include "platform/sim/Phone.h"
#include "platform/telephony/CTCall.h"
#include "platform/telephony/CTCallCenter.h"
#include "platform/telephony/CTTelephonyNetworkInfo.h"

#include <map>
#include <stdexcept>

namespace platform {

SimulatedTelephony::SimulatedTelephony()
    : carrier_(std::make_shared<CTCarrier>("Zelvor Mobile")), radio_(CTRadioAccessTechnologyLTE) {}

void SimulatedTelephony::Register(const std::shared_ptr<CTTelephonyNetworkInfo>& info) {
  std::lock_guard lock(networkMutex_);
  // Apps ask fresh objects again and again; the gone ones are dropped so the list stays small.
  std::erase_if(networkInfos_, [](const auto& weak) { return weak.expired(); });
  networkInfos_.push_back(info);
}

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
  // A text that is not a short name passes through unchanged, so the framework's own constants
  // work too.
  const std::string stateText = named != shortNames.end() ? named->second : state;
  std::vector<std::shared_ptr<CTCallCenter>> live;
  std::string callId;
  {
    std::lock_guard lock(mutex_);
    // Built before the number goes up, so a disconnect still carries the id of the call it ends:
    // "connected" and "disconnected" both say call-1, and the next event says call-2.
    callId = "call-" + std::to_string(callNumber_);
    if (stateText == CTCallStateDisconnected) {
      ++callNumber_;
      callState_.reset();
    } else {
      callState_ = stateText;
    }
    for (const auto& weak : centers_) {
      if (auto center = weak.lock()) {
        live.push_back(center);
      }
    }
  }
  // The journal says the state in the words the runner takes, not the framework's constant.
  Journal::Write("call", callId + " " + (named != shortNames.end() ? named->first : state));
  auto call = std::make_shared<CTCall>(callId, stateText);
  DeliverInOrder([live, call] {
    for (const auto& center : live) {
      center->Deliver(call);
    }
  });
}

std::vector<std::shared_ptr<CTCall>> SimulatedTelephony::CurrentCalls() const {
  std::lock_guard lock(mutex_);
  if (!callState_) {
    return {};
  }
  return {std::make_shared<CTCall>("call-" + std::to_string(callNumber_), *callState_)};
}

void SimulatedTelephony::DeliverInOrder(std::function<void()> work) {
  std::shared_ptr<TelephonyOrder> order;
  std::uint64_t ticket;
  {
    std::lock_guard lock(mutex_);
    // Made on first use and again after Reset, with both counts back at zero.
    if (!order_) {
      order_ = std::make_shared<TelephonyOrder>();
    }
    order = order_;
    // Taken inside mutex_; the background task takes only the order's mutex, so the two cannot
    // block each other.
    std::lock_guard orderLock(order->mutex);
    ticket = order->issued++;
  }
  // The task shares ownership of the order, so it stays valid even after order_ is reset.
  Dispatch::Background([work = std::move(work), order, ticket] {
    std::unique_lock orderLock(order->mutex);
    // Background tasks may start in any order. With tickets 0 and 1, the second waits here until
    // the first has raised delivered to 1.
    order->turn.wait(orderLock, [&] { return order->delivered == ticket; });
    // Released while the work runs, so that a listener may cause a new event, which needs this
    // mutex for its ticket.
    orderLock.unlock();
    work();
    orderLock.lock();
    ++order->delivered;
    // Wakes all waiters, because only the one holding the next ticket can go on and a single
    // wake-up might reach another.
    order->turn.notify_all();
  });
}

void SimulatedTelephony::SetCarrier(std::optional<std::string> name) {
  // Built first, because the name is moved away below.
  const std::string text = "carrier " + name.value_or("(no name)");
  {
    std::lock_guard lock(networkMutex_);
    carrier_ = std::make_shared<CTCarrier>(std::move(name));
  }
  Journal::Write("telephony", text);
  NotifyNetworkChange();
}

void SimulatedTelephony::RemoveCarrier() {
  {
    std::lock_guard lock(networkMutex_);
    carrier_.reset();
  }
  Journal::Write("telephony", "carrier none");
  NotifyNetworkChange();
}

std::shared_ptr<CTCarrier> SimulatedTelephony::Carrier() const {
  std::lock_guard lock(networkMutex_);
  return carrier_;
}

void SimulatedTelephony::SetRadioAccessTechnology(std::optional<std::string> technology) {
  const std::string text = "radio " + technology.value_or("none");
  {
    std::lock_guard lock(networkMutex_);
    radio_ = std::move(technology);
  }
  Journal::Write("telephony", text);
  NotifyNetworkChange();
}

std::optional<std::string> SimulatedTelephony::RadioAccessTechnology() const {
  std::lock_guard lock(networkMutex_);
  return radio_;
}

// Listeners get the carrier as it was when the change was announced, after a radio change as well.
void SimulatedTelephony::NotifyNetworkChange() {
  std::vector<std::shared_ptr<CTTelephonyNetworkInfo>> live;
  std::shared_ptr<CTCarrier> carrier;
  {
    std::lock_guard lock(networkMutex_);
    carrier = carrier_;
    for (const auto& weak : networkInfos_) {
      if (auto info = weak.lock()) {
        live.push_back(info);
      }
    }
  }
  DeliverInOrder([live, carrier] {
    for (const auto& info : live) {
      info->Deliver(carrier);
    }
  });
}

// The two locks are taken one after the other, never nested. The carrier, the radio, the current
// call and its number are kept.
void SimulatedTelephony::Reset() {
  {
    std::lock_guard lock(networkMutex_);
    networkInfos_.clear();
  }
  std::lock_guard lock(mutex_);
  centers_.clear();
  // Deliveries of an ended process are finished (the phone waited for its threads).
  order_.reset();
}

} // namespace platform
