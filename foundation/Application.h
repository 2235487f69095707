#pragma once

namespace zelvor {

// The app's entry point.
class Application {
public:
  // Hands control to the platform with AppDelegate as the application delegate.
  static int Main(int argc, char** argv);
  // The core's environment as the app gives it: the device's clock and time zone, the console,
  // completions on the main thread, web exchanges in the journal, the data folder's settings.
  static void InstallEnvironment();
};

} // namespace zelvor
