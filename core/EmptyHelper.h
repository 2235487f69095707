#pragma once

namespace zelvor::core {

// An empty helper class of the library's public surface.
struct EmptyHelper {};

} // namespace zelvor::core
