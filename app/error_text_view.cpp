/*
 * Shows a message as lines of equal height, broken to a width by MessageLines, and lets the user
 * scroll, select and copy it. FitTo, a new width and a new font lead to Rewrap, which breaks the
 * lines and then sets the scroll range. Painting and mouse hits both go through LayOutLine, so a
 * click finds the character that is drawn there. The selection is kept as two positions in the
 * message, not in the drawn lines, so it outlasts a rewrap.
 */
#include "error_text_view.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace brennola {

namespace {

// A menu shows what follows the tab in its shortcut column. It is a label only; keyPressEvent
// handles the keys.
QString WithShortcut(const QString& caption, QKeySequence::StandardKey key) {
    return caption + u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace

ErrorTextView::ErrorTextView(const QString& message, QWidget* parent)
    : QAbstractScrollArea(parent), lines_(message) {
    setFrameShape(QFrame::NoFrame);
    // It reads as the box's text, not as a field to type into.
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setCursor(Qt::IBeamCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // ErrorBox reads this name back as the value a screen reader gets, so shortening it here would
    // shorten the message there.
    setAccessibleName(ShownControls(message));
}

int ErrorTextView::LineHeight() const {
    // Rounded up to whole pixels, so a spacing of 15.2 gives 16. The minimum of 1 keeps the
    // divisions by this height valid.
    return std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing())));
}

qint64 ErrorTextView::ContentHeight() const {
    // Multiplied in 64 bits: 150 million lines of 16 pixels are 2.4 billion, more than an int
    // holds.
    return static_cast<qint64>(LineCount()) * LineHeight();
}

// With 1920x1080 available and characters 7 pixels wide on average, the limits are min(960, 560) =
// 560 wide and 540 high. Forty lines of 16 pixels need 640, so the view asks for a height of 540
// and for the scroll bar's width on top of the text's.
void ErrorTextView::FitTo(const QSize& available) {
    // Lines longer than about 80 characters are hard to follow.
    const int maxWidth =
        std::max(1, std::min(available.width() / 2, 80 * QFontMetrics(font()).averageCharWidth()));
    const int maxHeight = std::max(LineHeight(), available.height() / 2);
    const qreal natural = lines_.NaturalWidth(QFontMetricsF(font()), maxWidth);
    const int width = std::clamp(static_cast<int>(std::ceil(natural)), 1, maxWidth);
    // Must come before the height is judged, since ContentHeight counts the lines of the latest
    // wrap.
    Rewrap(width);
    const bool scrolls = ContentHeight() > maxHeight;
    // The scroll bar is added beside the lines, which keep their width.
    setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int bar = scrolls ? verticalScrollBar()->sizeHint().width() : 0;
    preferred_ = QSize(width + bar, static_cast<int>(std::min<qint64>(ContentHeight(), maxHeight)));
    updateGeometry();
}

QSize ErrorTextView::sizeHint() const {
    // Until FitTo has run, preferred_ is an invalid QSize and the base class answers.
    return preferred_.isValid() ? preferred_ : QAbstractScrollArea::sizeHint();
}

QSize ErrorTextView::minimumSizeHint() const {
    return preferred_.isValid() ? preferred_ : QAbstractScrollArea::minimumSizeHint();
}

void ErrorTextView::Rewrap(int width) {
    lines_.Wrap(QFontMetricsF(font()), width);
    // Remembered so that resizeEvent can skip an unchanged width; LayOutLine also uses it as the
    // line width.
    wrapWidth_ = width;
    UpdateScrollRange();
}

void ErrorTextView::UpdateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(LineHeight());
    bar->setPageStep(std::max(1, viewport()->height()));
    // The range is the part that does not fit: 640 pixels of lines in a viewport of 540 give 0 to
    // 100, and lines that all fit give 0 to 0.
    bar->setRange(0, static_cast<int>(std::clamp<qint64>(ContentHeight() - viewport()->height(), 0,
                                                         std::numeric_limits<int>::max())));
    viewport()->update();
}

void ErrorTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Breaking a long message takes a pass over all of it: only a new width
    // needs one.
    if (viewport()->width() > 0 && viewport()->width() != wrapWidth_) {
        Rewrap(viewport()->width());
    } else {
        UpdateScrollRange();
    }
    // The toolkit's box can come out smaller than the view asked for (it
    // caps its own width); then the lines are more than it shows, and scroll.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
        ContentHeight() > viewport()->height()) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The bar takes its room from the viewport, so the lines are broken again for the width
        // that is left.
        Rewrap(viewport()->width());
    }
}

void ErrorTextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // Before the first wrap the width is -1 and there is nothing to break anew.
    if (event->type() == QEvent::FontChange && wrapWidth_ > 0) {
        Rewrap(wrapWidth_);
    }
}

void ErrorTextView::LayOutLine(int line, QTextLayout& layout) const {
    const QFontMetricsF metrics(font());
    layout.setText(lines_.Drawn(line));
    layout.setFont(font());
    QTextOption option;
    // The box's messages are German: every line reads left to right, and a
    // quoted field text is isolated within that.
    option.setTextDirection(Qt::LeftToRight);
    // The line is already broken to width. A second break here would lose text, as only one
    // QTextLine is created.
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(MessageLines::TabStop(metrics));
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    textLine.setLineWidth(std::max(1, wrapWidth_));
    textLine.setPosition(QPointF(0, 0));
    layout.endLayout();
}

void ErrorTextView::paintEvent(QPaintEvent* /*event*/) {
    // With no lines the upper bound below would be -1, under the lower bound of 0, which
    // std::clamp does not allow.
    if (LineCount() == 0) {
        return;
    }
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::WindowText));
    const int height = LineHeight();
    const int top = verticalScrollBar()->value();
    const int first = std::clamp(top / height, 0, LineCount() - 1);
    const int last = std::clamp((top + viewport()->height()) / height, 0, LineCount() - 1);
    const auto [selectionStart, selectionEnd] = Selection();
    for (int line = first; line <= last; ++line) {
        QTextLayout layout;
        LayOutLine(line, layout);
        QList<QTextLayout::FormatRange> selections;
        const auto [from, to] = lines_.Range(line);
        // The part of the selection on this line: 150 to 400 on a line holding 100 to 180 gives
        // 150 to 180. If they do not meet, start is not below end and nothing is marked.
        const qsizetype start = std::max(selectionStart, from);
        const qsizetype end = std::min(selectionEnd, to);
        if (start < end) {
            QTextLayout::FormatRange range;
            // The layout holds the drawn text, whose positions can differ from the message's, so
            // both ends are converted before the length is taken.
            range.start = static_cast<int>(lines_.MessageToDrawn(line, start));
            range.length = static_cast<int>(lines_.MessageToDrawn(line, end)) - range.start;
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections.append(range);
        }
        layout.draw(&painter, QPointF(0, static_cast<qreal>(line) * height - top), selections);
    }
}

qsizetype ErrorTextView::PositionAt(QPointF point) const {
    if (LineCount() == 0) {
        return 0;
    }
    const qreal y = point.y() + verticalScrollBar()->value();
    const int line = std::clamp(static_cast<int>(std::floor(y / LineHeight())), 0, LineCount() - 1);
    QTextLayout layout;
    LayOutLine(line, layout);
    return lines_.DrawnToMessage(line, layout.lineAt(0).xToCursor(point.x()));
}

std::pair<qsizetype, qsizetype> ErrorTextView::Selection() const {
    // The anchor stays where the selection began and the cursor follows the mouse, so dragging
    // backwards puts the cursor first. The end is exclusive.
    return {std::min(anchor_, cursor_), std::max(anchor_, cursor_)};
}

QString ErrorTextView::SelectedText() const {
    const auto [start, end] = Selection();
    return Text().mid(start, end - start);
}

void ErrorTextView::SelectAll() {
    anchor_ = 0;
    cursor_ = Text().size();
    viewport()->update();
}

void ErrorTextView::Copy() const {
    // Copying with nothing selected leaves the clipboard as it was.
    if (anchor_ != cursor_) {
        QGuiApplication::clipboard()->setText(SelectedText());
    }
}

void ErrorTextView::ScrollToShow(QPointF point) {
    QScrollBar* bar = verticalScrollBar();
    if (point.y() < 0) {
        bar->setValue(bar->value() - LineHeight());
    } else if (point.y() > viewport()->height()) {
        bar->setValue(bar->value() + LineHeight());
    }
}

void ErrorTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    cursor_ = PositionAt(event->position());
    // With Shift held the old anchor stays, and the click extends the selection.
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        anchor_ = cursor_;
    }
    selecting_ = true;
    viewport()->update();
}

void ErrorTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // Scrolls first, because PositionAt depends on the scroll bar's value.
    ScrollToShow(event->position());
    cursor_ = PositionAt(event->position());
    viewport()->update();
}

void ErrorTextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selecting_) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    selecting_ = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Where the platform has a separate mouse selection, as X11 does, the marked text goes there
    // without touching the ordinary clipboard.
    if (anchor_ != cursor_ && clipboard->supportsSelection()) {
        clipboard->setText(SelectedText(), QClipboard::Selection);
    }
}

void ErrorTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const QString& text = Text();
    qsizetype start = PositionAt(event->position());
    qsizetype end = start;
    // A word here is whatever stands between white space, so punctuation and quotes belong to it:
    // a double click inside "12,5" takes the quotes too. Between two blanks the selection comes
    // out empty.
    while (start > 0 && !text[start - 1].isSpace()) {
        --start;
    }
    while (end < text.size() && !text[end].isSpace()) {
        ++end;
    }
    anchor_ = start;
    cursor_ = end;
    viewport()->update();
}

void ErrorTextView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        // Only scrolls; the selection stays as it is.
        bar->setValue(bar->minimum());
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        bar->setValue(bar->maximum());
    } else {
        // Arrows and pages scroll; whatever else is the box's.
        QAbstractScrollArea::keyPressEvent(event);
    }
}

QMenu* ErrorTextView::CreateContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    QAction* copy = menu->addAction(WithShortcut(QStringLiteral("&Kopieren"), QKeySequence::Copy));
    // Decided when the menu is made, so each opening needs a new menu.
    copy->setEnabled(anchor_ != cursor_);
    connect(copy, &QAction::triggered, this, [this] { Copy(); });
    menu->addSeparator();
    QAction* all =
        menu->addAction(WithShortcut(QStringLiteral("Alles auswählen"), QKeySequence::SelectAll));
    all->setEnabled(!Text().isEmpty());
    connect(all, &QAction::triggered, this, [this] { SelectAll(); });
    return menu;
}

void ErrorTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu(this);
    // popup returns at once while the menu is still open, so the menu has to delete itself on
    // closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace brennola
