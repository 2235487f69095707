#pragma once

#include <string>

namespace zelvor {

// The app's interface description: its screens, the first one, and where segues lead. Called
// once before the app is launched; calling it again changes nothing.
class InterfaceDescription {
public:
  static void Register();
  // Which of the two emergency screens comes first: "map" (the default) or "call-area". False,
  // changing nothing, for any other name.
  static bool SetFirstScreen(const std::string& name);
};

} // namespace zelvor
