#pragma once

namespace zelvor {

// The app's entry point.
class Application {
public:
  // Hands control to the platform with AppDelegate as the application delegate.
  static int Main(int argc, char** argv);
};

} // namespace zelvor
