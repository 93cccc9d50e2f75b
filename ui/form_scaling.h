#pragma once

// The rule by which a form laid out for one text height follows another: the
// screen's text size decides how large the window font and every own font
// are, and every position and size grows or shrinks with the height of a
// line of text, so the controls keep their places relative to each other.
// Also where the window goes when it is first shown.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace brennola {

// value × numerator / denominator, rounded to the nearest integer with halves
// away from zero, computed exactly (no intermediate overflow for int inputs).
// denominator must be positive.
int MulDivRounded(int value, int numerator, int denominator);

// The pixel height of a font given in points on a screen of `pixelsPerInch`,
// rounded as MulDivRounded: 8 pt at 96 ppi is 11 px, 10 pt is 13 px.
int FontPixelsForPoints(int points, int pixelsPerInch);

// The window font's pixel height on a screen of `screenPixelsPerInch`, for a
// font stored as `storedPixels` on a screen of `storedPixelsPerInch`; the
// same height when the two resolutions agree. 11 px made at 96 ppi is 14 px
// at 120 ppi.
int FontPixelsForScreen(int storedPixels, int screenPixelsPerInch, int storedPixelsPerInch);

// The height of a single-line edit or combo box whose text is `textHeight`
// pixels high: a two-pixel sunken border and a two-pixel margin above and
// below the text. 21 for a text height of 13.
int BoxHeightForText(int textHeight);

// One control of a form as the scaling rule sees it.
struct ControlBox {
    QRect geometry;               // relative to the parent's client area
    bool heightFromFont = false;  // an edit or combo box: its height follows the window font
    int ownFontPixels = 0;        // pixel height of a font of its own; 0 when it has none
};

// The client area and every control, containers and their children alike.
struct FormBox {
    QSize client;
    std::vector<ControlBox> controls;
};

// The form as it must be when a line of the window font is `textHeight`
// pixels high, for a form stored at `storedTextHeight`. Equal heights change
// nothing. Otherwise left and top become left × h/s and top × h/s; right and
// bottom edges are scaled the same way and width and height follow from them;
// edit and combo boxes get BoxHeightForText(h) instead; the client size
// scales by h/s. Every product is rounded as MulDivRounded. Own fonts are
// kept: they follow the screen with the window font (FontPixelsForScreen),
// not the text height, which rounds differently. Both heights must be
// positive.
FormBox ScaleForm(const FormBox& stored, int textHeight, int storedTextHeight);

// The top-left corner that centres a window whose outer size (frame, title
// bar and menu bar included) is `window` on `screen`: half the difference of
// the sizes on each axis, truncated; a window larger than the screen keeps
// the screen's edge (never a negative offset).
QPoint CentredOrigin(const QRect& screen, const QSize& window);

}  // namespace brennola
