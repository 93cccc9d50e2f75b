#pragma once

// The program's icon "MAINICON".

#include <QIcon>

namespace brennola {

// The icon drawn from the PNG of each size it is stored in (16, 32, 48, 64,
// 128 and 256 px), each decoded only when a pixmap near its size is first
// asked for; between those sizes the next larger one is scaled down, beyond
// them the largest is given. The window system is offered 16, 32 and 48 px
// only: on X11 every offered size is decoded and sent to the server with each
// window, and a desktop that matches the window to its desktop entry takes
// the larger sizes from the icon theme installed under the program's id.
QIcon ProgramIcon();

}  // namespace brennola
