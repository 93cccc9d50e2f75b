/*
 * Draws an etched vertical line down the widget's left edge in palette colours.
 */
#include "left_line_bevel.h"

#include <QPainter>

namespace brennola {

LeftLineBevel::LeftLineBevel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Right of the two painted columns, the parent's background shows through.
    setAutoFillBackground(false);
}

void LeftLineBevel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(0, 0, 1, height(), palette().color(QPalette::Dark));
    painter.fillRect(1, 0, 1, height(), palette().color(QPalette::Light));
}

}  // namespace brennola
