#pragma once

namespace zelvor::core {

// An empty record of the library's public surface.
struct EmptyRecord {};

} // namespace zelvor::core
