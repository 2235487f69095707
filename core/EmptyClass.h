#pragma once

namespace zelvor::core {

// Empty classes of the library's public surface.
template <int Number> struct EmptyClass {};

using EmptyClass1 = EmptyClass<1>;
using EmptyClass2 = EmptyClass<2>;
using EmptyClass3 = EmptyClass<3>;
using EmptyClass4 = EmptyClass<4>;

} // namespace zelvor::core
