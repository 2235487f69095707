#pragma once

namespace zelvor {

// Which position a cell of the call-area table is about, as its row's set-up variant: the
// current fix or the stored position. Any other value (None, a placeholder row) shows the
// fallback text.
enum class CellPosition : int { None = -1, Current = 0, Stored = 1 };

} // namespace zelvor
