#pragma once

// Memory of large blocks goes back to the system as soon as they are freed.
// glibc raises its threshold for mapping a block on its own each time such a
// block is freed, and keeps the next ones of that size in its heap, so that
// after an error box for a pasted text of megabytes the process would stay
// that large. A fixed threshold keeps every large block mapped on its own.
// Elsewhere it does nothing.

namespace brennola {

void ReturnLargeBlocksWhenFreed() noexcept;

}  // namespace brennola
