#pragma once

// Where the window goes when it is first shown.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace brennola {

// The top-left corner that centres a window whose outer size (frame, title
// bar and menu bar included) is `window` on `screen`: half the difference of
// the sizes on each axis, truncated; a window larger than the screen keeps
// the screen's edge (never a negative offset).
QPoint CentredOrigin(const QRect& screen, const QSize& window);

}  // namespace brennola
