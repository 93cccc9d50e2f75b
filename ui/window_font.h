#pragma once

// The window font: the family the form asks for, what stands in for it where
// it is missing, and how high a line of it is.

#include <QFont>
#include <QString>

namespace brennola {

// The family the form description names for every caption.
inline constexpr char kWindowFontFamily[] = "MS Sans Serif";

// Registers the faces that stand in for kWindowFontFamily where the system
// lacks it, best first: Liberation Sans (the package the program depends
// on), then Arimo and Arial, which share its advance widths. A system that
// has the real family still gets it. Safe to call more than once.
void InstallWindowFontSubstitutes();

// The height in whole pixels of a line of text in `font`: its ascent and its
// descent, each rounded up, so that the tallest and the deepest glyph both
// fit on the pixel grid. 13 for Liberation Sans at 11 px.
int TextHeight(const QFont& font);

// The width in whole pixels that `text` takes in `font`, rounded up.
int TextWidth(const QFont& font, const QString& text);

}  // namespace brennola
