#include "window_font.h"

#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

namespace brennola {

void InstallWindowFontSubstitutes() {
    // QFont looks at substitutes only when the family itself is not found,
    // and insertSubstitutions adds no name twice.
    QFont::insertSubstitutions(
        QString::fromLatin1(kWindowFontFamily),
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
}

int TextHeight(const QFont& font) {
    const QFontMetricsF metrics(font);
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

int TextWidth(const QFont& font, const QString& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

}  // namespace brennola
