#pragma once

namespace zelvor {

// The call-area screen's part of the interface description: its scene in a navigation stack,
// the stored-position confirmation, their segues, and the classes the platform knows by name.
class CallAreaScenes {
public:
  static void Register();
};

} // namespace zelvor
