#pragma once

namespace zelvor {

// The app's interface description: its screens, the first one, and where segues lead. Called
// once before the app is launched; calling it again changes nothing.
class InterfaceDescription {
public:
  static void Register();
};

} // namespace zelvor
