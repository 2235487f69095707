#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct NSNotification {
  std::string Name;
  // The sender, by identity only.
  const void* Object = nullptr;
  std::map<std::string, std::string> UserInfo;
};

namespace detail {
struct Observer;
}

// Identifies one registration; hand it back to RemoveObserver.
using NSObserverToken = std::shared_ptr<detail::Observer>;

// Named notifications, delivered synchronously on the posting thread in registration order.
// Handlers may post, add and remove observers while a delivery runs. After RemoveObserver
// returns, no later delivery to that observer starts, and one running on another thread has
// finished.
class NSNotificationCenter {
public:
  using Handler = std::function<void(const NSNotification&)>;

  static std::shared_ptr<NSNotificationCenter> DefaultCenter();

  NSObserverToken AddObserver(std::string name, Handler handler);
  void RemoveObserver(const NSObserverToken& token);
  void PostNotification(const std::string& name, const void* object = nullptr,
                        std::map<std::string, std::string> userInfo = {});
  std::size_t ObserverCount(const std::string& name) const;

private:
  mutable std::mutex mutex_;
  std::vector<NSObserverToken> observers_;
};

} // namespace platform
