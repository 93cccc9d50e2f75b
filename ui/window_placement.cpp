#include "window_placement.h"

#include <algorithm>

namespace brennola {

QPoint CentredOrigin(const QRect& screen, const QSize& window) {
    // Integer division truncates toward zero, so a difference of -1 gives 0
    // before the clamp and never -1.
    const int x = std::max(0, (screen.width() - window.width()) / 2);
    const int y = std::max(0, (screen.height() - window.height()) / 2);
    return screen.topLeft() + QPoint(x, y);
}

}  // namespace brennola
