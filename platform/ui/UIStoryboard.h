#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class UIViewController;

enum class UIStoryboardSegueKind { Modal, Push };

// The interface description: which screens exist, which is first, and where segues lead.
class UIStoryboard {
public:
  using Factory = std::function<std::shared_ptr<UIViewController>()>;

  static UIStoryboard& Main();

  void RegisterScene(const std::string& identifier, Factory factory);
  void SetInitialScene(const std::string& identifier);
  std::string InitialScene() const;
  void RegisterSegue(const std::string& segueIdentifier, const std::string& destinationScene,
                     UIStoryboardSegueKind kind = UIStoryboardSegueKind::Modal);
  // A scene shown inside a navigation controller: instantiating it gives the navigation
  // controller with the scene's screen as its root.
  void SetEmbeddedInNavigation(const std::string& identifier, bool embedded);
  void Clear();

  // None when the description has no such scene.
  std::shared_ptr<UIViewController> InstantiateInitialViewController() const;
  std::shared_ptr<UIViewController> InstantiateViewController(const std::string& identifier) const;
  std::optional<std::string> SegueDestination(const std::string& segueIdentifier) const;
  UIStoryboardSegueKind SegueKind(const std::string& segueIdentifier) const;

private:
  mutable std::mutex mutex_;
  std::map<std::string, Factory> scenes_;
  std::map<std::string, std::pair<std::string, UIStoryboardSegueKind>> segues_;
  std::map<std::string, bool> embedded_;
  std::string initial_;
};

} // namespace platform
