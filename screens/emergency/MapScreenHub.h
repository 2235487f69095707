#pragma once

#include "foundation/AppDelegate.h"

namespace zelvor {

// The app's state hub, as the map screen's parts read it: it exists while the app runs.
inline AppDelegate& Hub() { return *AppDelegate::Current(); }

} // namespace zelvor
