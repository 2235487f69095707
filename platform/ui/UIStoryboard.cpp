#include "platform/ui/UIStoryboard.h"

#include "platform/ui/UIViewController.h"

namespace platform {

UIStoryboard& UIStoryboard::Main() {
  static UIStoryboard storyboard;
  return storyboard;
}

void UIStoryboard::RegisterScene(const std::string& identifier, Factory factory) {
  std::lock_guard lock(mutex_);
  scenes_[identifier] = std::move(factory);
}

void UIStoryboard::SetInitialScene(const std::string& identifier) {
  std::lock_guard lock(mutex_);
  initial_ = identifier;
}

void UIStoryboard::RegisterSegue(const std::string& segueIdentifier,
                                 const std::string& destinationScene) {
  std::lock_guard lock(mutex_);
  segues_[segueIdentifier] = destinationScene;
}

void UIStoryboard::Clear() {
  std::lock_guard lock(mutex_);
  scenes_.clear();
  segues_.clear();
  initial_.clear();
}

std::shared_ptr<UIViewController> UIStoryboard::InstantiateInitialViewController() const {
  std::string initial;
  {
    std::lock_guard lock(mutex_);
    initial = initial_;
  }
  return initial.empty() ? nullptr : InstantiateViewController(initial);
}

std::shared_ptr<UIViewController>
UIStoryboard::InstantiateViewController(const std::string& identifier) const {
  Factory factory;
  {
    std::lock_guard lock(mutex_);
    const auto it = scenes_.find(identifier);
    if (it == scenes_.end()) {
      return nullptr;
    }
    factory = it->second;
  }
  return factory();
}

std::optional<std::string> UIStoryboard::SegueDestination(const std::string& segueIdentifier) const {
  std::lock_guard lock(mutex_);
  const auto it = segues_.find(segueIdentifier);
  if (it == segues_.end()) {
    return std::nullopt;
  }
  return it->second;
}

} // namespace platform
