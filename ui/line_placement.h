#pragma once

// Where QLineEdit stands the line of its text, asked of QLineEdit itself, so
// that a field which draws its own text puts it where QLineEdit would, in
// every style and with any frame, margins, font and alignment.

#include <QRect>

class QLineEdit;

namespace brennola {

// The line of text of a QLineEdit of the style, font, frame, margins,
// vertical alignment and size of `like`, whose text stands inside
// `contents` (the style's SE_LineEditContents less the text margins), in its
// widget coordinates: the left end of an unscrolled line, its top, the width
// it may fill and the height of a line in that font.
QRect StockLineRect(const QLineEdit& like, const QRect& contents);

// How far QLineEdit::cursorRect() begins to the left of the cursor it stands
// for.
int CursorRectLead();

}  // namespace brennola
