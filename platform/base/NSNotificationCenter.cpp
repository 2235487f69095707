/*
 * Keeps a list of observers and calls those whose name matches on the posting thread. The center's
 * mutex guards only the list; each observer's own mutex guards its removed flag and its record of
 * running calls. Handlers run with neither lock held, so they can post, add or remove. Removal
 * takes the observer off the list, marks it, then waits for calls on other threads.
 */
#include "platform/base/NSNotificationCenter.h"

#include "platform/Device.h"
#include "platform/Process.h"
#include "platform/base/RunLoop.h"

#include <algorithm>
#include <thread>

namespace platform {
namespace detail {

// Shared by the center, the token's holder and deliveries under way, so it outlives its removal
// from the list.
struct Observer {
  std::string name;
  NSNotificationCenter::Handler handler;
  std::mutex mutex;
  bool removed = false;
  // Threads now inside the handler, one entry per call (a handler may re-enter on its thread).
  std::vector<std::thread::id> activeThreads;
};

} // namespace detail

std::shared_ptr<NSNotificationCenter> NSNotificationCenter::DefaultCenter() {
  return Device::RequireCurrent().Process().NotificationCenter();
}

NSObserverToken NSNotificationCenter::AddObserver(std::string name, Handler handler) {
  auto observer = std::make_shared<detail::Observer>();
  observer->name = std::move(name);
  observer->handler = std::move(handler);
  std::lock_guard lock(mutex_);
  observers_.push_back(observer);
  return observer;
}

void NSNotificationCenter::RemoveObserver(const NSObserverToken& token) {
  if (!token) {
    return;
  }
  {
    std::lock_guard lock(mutex_);
    observers_.erase(std::remove(observers_.begin(), observers_.end(), token), observers_.end());
  }
  {
    // A post may have copied this observer before it left the list. The flag stops that delivery
    // if its handler has not been entered yet.
    std::lock_guard observerLock(token->mutex);
    token->removed = true;
  }
  const auto self = std::this_thread::get_id();
  auto finished = [&] {
    std::lock_guard observerLock(token->mutex);
    // Calls on this very thread are left out: a handler that removes its own observer would
    // otherwise wait for itself to return.
    return std::all_of(token->activeThreads.begin(), token->activeThreads.end(),
                       [&](std::thread::id id) { return id == self; });
  };
  if (finished()) {
    return;
  }
  // Waiting through the run loop lets the main thread keep serving a handler that is itself
  // waiting for the main thread.
  if (Device* device = Device::Current()) {
    device->MainRunLoop().WaitUntil(finished);
  }
}

void NSNotificationCenter::PostNotification(const std::string& name, const void* object,
                                            std::map<std::string, std::string> userInfo) {
  // A copy, because handlers may change observers_ during the delivery. An observer added
  // meanwhile is not called for this notification.
  std::vector<NSObserverToken> targets;
  {
    std::lock_guard lock(mutex_);
    for (const auto& observer : observers_) {
      if (observer->name == name) {
        targets.push_back(observer);
      }
    }
  }
  const NSNotification notification{name, object, std::move(userInfo)};
  const auto self = std::this_thread::get_id();
  for (const auto& observer : targets) {
    {
      std::lock_guard observerLock(observer->mutex);
      if (observer->removed) {
        continue;
      }
      // Recorded under the same lock as the removed check, so RemoveObserver either stops this
      // call or sees it and waits.
      observer->activeThreads.push_back(self);
    }
    // A destructor does this so that the entry goes even when the handler throws.
    struct Leave {
      detail::Observer& observer;
      std::thread::id self;
      ~Leave() {
        {
          std::lock_guard observerLock(observer.mutex);
          auto& active = observer.activeThreads;
          // Erases one entry only, as a re-entered handler has one for each nested call.
          active.erase(std::find(active.begin(), active.end(), self));
        }
        if (Device* device = Device::Current()) {
          // Wakes a RemoveObserver waiting in the run loop, so that it tests its condition again.
          device->MainRunLoop().Wake();
        }
      }
    } leave{*observer, self};
    observer->handler(notification);
  }
}

std::size_t NSNotificationCenter::ObserverCount(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(observers_.begin(), observers_.end(),
                                                [&](const auto& o) { return o->name == name; }));
}

} // namespace platform
