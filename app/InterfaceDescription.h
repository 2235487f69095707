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
  // The runner's test switch for the extra-service mode, which no operation of the app turns
  // on: while set, each map screen turns the hub's flag on before its view loads, as a launch
  // in that mode would.
  static void SetExtraServiceMode(bool on);
  static bool ExtraServiceMode();
};

} // namespace zelvor
