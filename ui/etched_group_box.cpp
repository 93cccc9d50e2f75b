#include "etched_group_box.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <cmath>

#include "window_font.h"

namespace brennola {

namespace {

// The outline of `rect`, one pixel wide and inside it.
void FrameRect(QPainter& painter, const QRect& rect, const QColor& color) {
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, color);
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, color);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), color);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), color);
}

}  // namespace

EtchedGroupBox::EtchedGroupBox(QWidget* parent) : QGroupBox(parent) {
    setFocusPolicy(Qt::NoFocus);
}

EtchedGroupBox::EtchedGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setFocusPolicy(Qt::NoFocus);
}

int EtchedGroupBox::FrameTop() const {
    return TextHeight(font()) / 2 - 1;
}

QRect EtchedGroupBox::CaptionRect() const {
    // Measured as drawn: an "&" marking an accelerator takes no room.
    const qreal width = QFontMetricsF(font()).size(Qt::TextShowMnemonic, title()).width();
    return QRect(8, 0, static_cast<int>(std::ceil(width)), TextHeight(font()));
}

void EtchedGroupBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QPalette& colours = palette();
    const int top = FrameTop();
    // The dark rectangle goes on last, so where the two meet at the top left
    // the shadow shows, as on a groove cut into the surface.
    const QRect shadow(0, top, width() - 1, height() - 1 - top);
    FrameRect(painter, shadow.translated(1, 1), colours.color(QPalette::Light));
    FrameRect(painter, shadow, colours.color(QPalette::Dark));

    if (title().isEmpty()) {
        return;
    }
    const QRect caption = CaptionRect();
    painter.fillRect(caption, colours.color(QPalette::Window));
    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                          colours, isEnabled(), title(), QPalette::WindowText);
}

void EtchedGroupBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
}

}  // namespace brennola
