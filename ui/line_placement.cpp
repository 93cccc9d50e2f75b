#include "line_placement.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>

namespace brennola {

namespace {

// A QLineEdit, shown nowhere, that tells its cursor rectangle.
class Probe : public QLineEdit {
public:
    using QLineEdit::cursorRect;
};

// The probe's one character, wide in every font, so that a click left of
// its middle and one right of it land on different positions.
constexpr char16_t kProbeCharacter = u'm';

// The first whole x, counted from the start of a line of the one character
// in `font`, at which a click places the cursor after it, as QLineEdit maps
// a click through the layout of its text.
int ClickPastTheCharacter(const QFont& font) {
    QTextLayout layout(QString(QChar(kProbeCharacter)), font);
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    int x = 0;
    while (line.xToCursor(x) < 1) {
        ++x;
    }
    return x;
}

// The first x in the probe at which a click places its cursor after its one
// character: the same point as above, seen from the widget's left edge.
int ClickPastTheCharacter(Probe& probe) {
    const int y = probe.height() / 2;
    int low = 0;
    int high = probe.width();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (probe.cursorPositionAt(QPoint(middle, y)) >= 1) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// The probe made like `like`, holding its one character with the cursor
// after it, and painted once: QLineEdit places its line when it paints.
void Prepare(Probe& probe, const QLineEdit& like, int width) {
    probe.setStyle(like.style());
    probe.setFont(like.font());
    probe.setFrame(like.hasFrame());
    probe.setTextMargins(like.textMargins());
    probe.setContentsMargins(like.contentsMargins());
    // From the left, so that the line is not scrolled.
    probe.setLayoutDirection(Qt::LeftToRight);
    probe.setAlignment(Qt::AlignLeft | (like.alignment() & Qt::AlignVertical_Mask));
    probe.resize(width, like.height());
    probe.setText(QString(QChar(kProbeCharacter)));
    QImage canvas(probe.size(), QImage::Format_ARGB32_Premultiplied);
    probe.render(&canvas);
}

}  // namespace

QRect StockLineRect(const QLineEdit& like, const QRect& contents) {
    Probe probe;
    // Wide enough for its character whatever the field's width; the margins
    // do not depend on it.
    Prepare(probe, like, std::max(like.width(), 4 * like.fontMetrics().height()));
    const int left = ClickPastTheCharacter(probe) - ClickPastTheCharacter(like.font());
    // The rectangle stands where the line's top does when, as here, the
    // line is of the field's own font.
    const int top = probe.cursorRect().y();
    // The same margin at the right end of the line as at its left.
    const int margin = left - contents.x();
    return QRect(left, top, contents.width() - 2 * margin, like.fontMetrics().height());
}

int CursorRectLead() {
    static const int lead = [] {
        Probe probe;
        const QLineEdit plain;
        Prepare(probe, plain, 100);
        const int left = ClickPastTheCharacter(probe) - ClickPastTheCharacter(plain.font());
        QTextLayout layout(probe.text(), probe.font());
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const int cursor = left + qRound(line.cursorToX(probe.cursorPosition()));
        return cursor - probe.cursorRect().x();
    }();
    return lead;
}

}  // namespace brennola
