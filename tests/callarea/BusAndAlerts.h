#pragma once

#include "platform/base/NSNotificationCenter.h"
#include "platform/sim/Phone.h"
#include "platform/ui/UIAlertView.h"

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelvor::test {

// Counts posts on the bus for the call-area tests, on any thread, until Clear.
class PostCounter {
public:
  ~PostCounter() { Clear(); }

  // The posts of a notification from now on; with a sender, only the posts it sent.
  std::shared_ptr<std::atomic<int>> Count(const char* name, const void* sender = nullptr) {
    auto count = std::make_shared<std::atomic<int>>(0);
    tokens_.push_back(platform::NSNotificationCenter::DefaultCenter()->AddObserver(
        name, [count, sender](const platform::NSNotification& n) {
          if (sender == nullptr || n.Object == sender) {
            ++*count;
          }
        }));
    return count;
  }

  void Clear() {
    for (const auto& token : tokens_) {
      platform::NSNotificationCenter::DefaultCenter()->RemoveObserver(token);
    }
    tokens_.clear();
  }

private:
  std::vector<platform::NSObserverToken> tokens_;
};

// The titles of the alerts on screen.
inline std::vector<std::string> AlertTitles(platform::Phone& phone) {
  std::vector<std::string> titles;
  for (const auto& alert : phone.VisibleAlerts()) {
    titles.push_back(alert->Title());
  }
  return titles;
}

} // namespace zelvor::test
