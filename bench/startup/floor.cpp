// The floor of any Qt window with text: one label in the window font, in a
// bare top-level window, and nothing else. Brennola's start-up is measured
// against it (see launcher.cpp).
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QScreen>
#include <cmath>

#include "ui/form_scaling.h"
#include "ui/window_font.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);

    // The family and the height the main window's font gets: 8 pt made at
    // 96 ppi, then followed to the screen's resolution. It is the
    // application's font before any widget exists; a widget made earlier
    // would have the default face loaded as well.
    brennola::InstallWindowFontSubstitutes();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return 1;
    }
    constexpr int kDesignPixelsPerInch = 96;
    const int screenPixelsPerInch = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    QFont font(QString::fromLatin1(brennola::kWindowFontFamily));
    font.setPixelSize(
        brennola::FontPixelsForScreen(brennola::FontPixelsForPoints(8, kDesignPixelsPerInch),
                                      screenPixelsPerInch, kDesignPixelsPerInch));
    QApplication::setFont(font);

    QLabel label(QStringLiteral("Ölmenge"));
    label.setWindowTitle(QStringLiteral("Brennola floor"));
    label.show();
    return QApplication::exec();
}
