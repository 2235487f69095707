#pragma once

namespace zelvor {

// The information screens' part of the interface description: the information, registration,
// legal and developer screens, the segues between them, and the classes the platform knows by
// name. The screens that lead here register their own segues.
class InfoScenes {
public:
  static void Register();
};

} // namespace zelvor
