#pragma once

// The font that controls shown without the form get in these tests: the
// window font at its 96 dpi size, as the form gives its controls.

#include <QApplication>
#include <QFont>
#include <QString>

#include "ui/window_font.h"

namespace brennola {

inline void UseWindowFontForControls() {
    InstallWindowFontSubstitutes();
    QFont font(QString::fromLatin1(kWindowFontFamily));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

}  // namespace brennola
