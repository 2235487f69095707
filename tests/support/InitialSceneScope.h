#pragma once

#include "platform/ui/UIStoryboard.h"

#include <string>

namespace zelvor::test {

// Makes a scene the storyboard's first for as long as it lives, then puts back the one that was
// first before, so that later tests in the same program start where the app does.
class InitialSceneScope {
public:
  explicit InitialSceneScope(const std::string& scene)
      : saved_(platform::UIStoryboard::Main().InitialScene()) {
    platform::UIStoryboard::Main().SetInitialScene(scene);
  }
  ~InitialSceneScope() { platform::UIStoryboard::Main().SetInitialScene(saved_); }
  InitialSceneScope(const InitialSceneScope&) = delete;
  InitialSceneScope& operator=(const InitialSceneScope&) = delete;

private:
  std::string saved_;
};

} // namespace zelvor::test
