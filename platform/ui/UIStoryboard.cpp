/*
 * Holds a registry of scenes, segues and the first scene, and makes view controllers from it on
 * request. Registration fills maps by identifier, and a repeated identifier replaces the earlier
 * entry. One mutex guards all of this state, and the lookups return copies so that nothing refers
 * into the maps once the lock is released.
 */
#include "platform/ui/UIStoryboard.h"

#include "platform/ui/UINavigationController.h"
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

std::string UIStoryboard::InitialScene() const {
  std::lock_guard lock(mutex_);
  return initial_;
}

void UIStoryboard::RegisterSegue(const std::string& segueIdentifier,
                                 const std::string& destinationScene, UIStoryboardSegueKind kind) {
  std::lock_guard lock(mutex_);
  segues_[segueIdentifier] = {destinationScene, kind};
}

void UIStoryboard::SetEmbeddedInNavigation(const std::string& identifier, bool embedded) {
  std::lock_guard lock(mutex_);
  embedded_[identifier] = embedded;
}

void UIStoryboard::Clear() {
  std::lock_guard lock(mutex_);
  scenes_.clear();
  segues_.clear();
  embedded_.clear();
  initial_.clear();
}

std::shared_ptr<UIViewController> UIStoryboard::InstantiateInitialViewController() const {
  std::string initial;
  {
    // The lock ends with this block because InstantiateViewController takes the same mutex, which
    // is not recursive.
    std::lock_guard lock(mutex_);
    initial = initial_;
  }
  return initial.empty() ? nullptr : InstantiateViewController(initial);
}

std::shared_ptr<UIViewController>
UIStoryboard::InstantiateViewController(const std::string& identifier) const {
  // Copied out under the lock and called after it, so a factory may itself use the storyboard
  // without deadlock, and a Clear meanwhile cannot destroy it during the call.
  Factory factory;
  bool embedded = false;
  {
    std::lock_guard lock(mutex_);
    const auto it = scenes_.find(identifier);
    if (it == scenes_.end()) {
      return nullptr;
    }
    factory = it->second;
    const auto wrap = embedded_.find(identifier);
    embedded = wrap != embedded_.end() && wrap->second;
  }
  auto controller = factory();
  // A factory that gives null yields null, not a navigation controller with an empty stack.
  if (embedded && controller) {
    return std::make_shared<UINavigationController>(std::move(controller));
  }
  return controller;
}

std::optional<std::string>
UIStoryboard::SegueDestination(const std::string& segueIdentifier) const {
  std::lock_guard lock(mutex_);
  const auto it = segues_.find(segueIdentifier);
  if (it == segues_.end()) {
    return std::nullopt;
  }
  return it->second.first;
}

UIStoryboardSegueKind UIStoryboard::SegueKind(const std::string& segueIdentifier) const {
  std::lock_guard lock(mutex_);
  const auto it = segues_.find(segueIdentifier);
  // An unknown segue counts as modal, so only SegueDestination tells whether it exists.
  return it == segues_.end() ? UIStoryboardSegueKind::Modal : it->second.second;
}

} // namespace platform
