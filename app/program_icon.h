#pragma once

// The program's icon "MAINICON".

#include <QIcon>

namespace brennola {

// The icon drawn from each size it is stored in (the build's
// BRENNOLA_ICON_SIZES), each decoded only when a pixmap near its size is
// first asked for; between those sizes the next larger one is scaled down,
// beyond them the largest is given. The window system is offered only the
// window sizes (BRENNOLA_WINDOW_ICON_SIZES, 16 to 48 px): on X11 every
// offered size is decoded and sent to the server with each window, and a
// desktop that matches the window to its desktop entry takes the larger sizes
// from the icon theme installed under the program's id.
QIcon ProgramIcon();

}  // namespace brennola
