#include "single_line_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "single_line_edit_accessible.h"

namespace brennola {

namespace {

bool IsLineBreak(QChar c) {
    switch (c.unicode()) {
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case u'\u0085':
        case u'\u2028':
        case u'\u2029':
            return true;
        default:
            return false;
    }
}

// The one field whose cursor stands still, and the blink period the platform
// gave before it did. The period is the application's, but only the focused
// field blinks, so only that field changes.
const QObject* steadyField = nullptr;
int platformFlashTime = 0;

void HoldCursorSteady(const QObject& field, bool steady) {
    QStyleHints& hints = *QGuiApplication::styleHints();
    if (steady && steadyField == nullptr) {
        steadyField = &field;
        platformFlashTime = hints.cursorFlashTime();
        hints.setCursorFlashTime(0);
    } else if (!steady && steadyField == &field) {
        steadyField = nullptr;
        hints.setCursorFlashTime(platformFlashTime);
    }
}

// The item of a menu made by createStandardContextMenu with the caption
// `caption` before translation; null when it has none. The standard menu names
// its items only by their captions, in the language loaded for QLineEdit,
// with the shortcut after a tab.
QAction* StandardAction(const QMenu& menu, const char* caption) {
    const QString translated = QCoreApplication::translate("QLineEdit", caption);
    for (QAction* action : menu.actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == translated) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace

QAction* SingleLineEdit::PasteAction(const QMenu& menu) {
    return StandardAction(menu, "&Paste");
}

SingleLineEdit::SingleLineEdit(QWidget* parent) : QLineEdit(parent) {
    InstallSingleLineEditAccessible();
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this] {
        UpdateCursorBlink();
        if (IsLong()) {
            rightToLeft_ = text().isRightToLeft();
        } else {
            longView_.Reset();
        }
        RepaintIfLong();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, &SingleLineEdit::RepaintIfLong);
    connect(this, &QLineEdit::selectionChanged, this, &SingleLineEdit::RepaintIfLong);
}

SingleLineEdit::~SingleLineEdit() {
    HoldCursorSteady(*this, false);
}

void SingleLineEdit::UpdateCursorBlink() {
    HoldCursorSteady(*this, hasFocus() && text().size() >= kSteadyCursorLength);
}

void SingleLineEdit::focusInEvent(QFocusEvent* event) {
    cursorVisible_ = true;
    const Qt::FocusReason reason = event->reason();
    if (IsLong() && !hasSelectedText() && inputMask().isEmpty() &&
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason)) {
        // QLineEdit selects all of a field entered by keyboard that has no
        // selection yet.
        SelectAllLong();
    }
    QLineEdit::focusInEvent(event);
    UpdateCursorBlink();
}

void SingleLineEdit::focusOutEvent(QFocusEvent* event) {
    cursorVisible_ = false;
    QLineEdit::focusOutEvent(event);
    UpdateCursorBlink();
}

void SingleLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    QLineEdit::inputMethodEvent(event);
    if (!event->isAccepted()) {
        return;  // read-only: nothing composed
    }
    // As QLineEdit takes it: where the cursor stands after the commit, and
    // there until the input method says otherwise, whatever happens to the
    // text; its cursor at its end unless an attribute puts it elsewhere or
    // hides it.
    LongLineView::Composition composition;
    composition.position = cursorPosition();
    composition.text = event->preeditString();
    composition.cursor = int(composition.text.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) {
                composition.formats.append({attribute.start, attribute.length, format});
            }
        } else if (attribute.type == QInputMethodEvent::Cursor) {
            composition.cursor = attribute.start;
            composition.cursorShown = attribute.length != 0;
        }
    }
    longView_.Compose(std::move(composition));
    RepaintIfLong();
}

void SingleLineEdit::RepaintIfLong() {
    // QLineEdit repaints only where it thinks the cursor stands, by a
    // scroll position it keeps from its own last paint.
    if (IsLong()) {
        update();
    }
}

QRect SingleLineEdit::LineRect() const {
    // QLineEdit's own margins around its text line.
    constexpr int kHorizontalMargin = 2;
    constexpr int kVerticalMargin = 1;
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    const int height = fontMetrics().height();
    int top = contents.y() + (contents.height() - height + 1) / 2;
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    if (vertical == Qt::AlignTop) {
        top = contents.y() + kVerticalMargin;
    } else if (vertical == Qt::AlignBottom) {
        top = contents.bottom() + 1 - height - kVerticalMargin;
    }
    return QRect(contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin,
                 height);
}

void SingleLineEdit::UpdateLongView() {
    longView_.Update(text(), cursorPosition(), font(), rightToLeft_, LineRect().width());
}

int SingleLineEdit::LongPositionAt(qreal x) {
    if (!longView_.IsLaidOut()) {
        UpdateLongView();
    }
    // The text may have changed since: the position stays inside it.
    const qsizetype position = longView_.PositionAt(x - LineRect().x());
    return int(std::clamp<qsizetype>(position, 0, text().size()));
}

void SingleLineEdit::paintEvent(QPaintEvent* event) {
    if (!IsLong()) {
        QLineEdit::paintEvent(event);
        return;
    }
    PaintLong();
}

void SingleLineEdit::PaintLong() {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    painter.setClipRect(contents);
    UpdateLongView();
    const QRect line = LineRect();
    const QPalette shades = palette();
    painter.setPen(shades.text().color());
    const int start = hasSelectedText() ? selectionStart() : 0;
    const int end = hasSelectedText() ? start + selectionLength() : 0;
    const bool cursorShown = cursorVisible_ && !isReadOnly() && inputMask().isEmpty();
    const int cursorWidth =
        cursorShown ? style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this) : 0;
    // QLineEdit lifts a line whose font reaches higher than the field's.
    const qreal top = line.top() - (std::round(longView_.Ascent()) - fontMetrics().ascent());
    longView_.Draw(painter, line.left(), top, start, end, shades, cursorWidth, contents);
}

void SingleLineEdit::SelectAllLong() {
    setSelection(0, int(text().size()));
}

void SingleLineEdit::ExtendSelectionLong(qsizetype to) {
    // The selection grows or shrinks at the cursor; its other end stays.
    int from = cursorPosition();
    if (hasSelectedText()) {
        from = from == selectionStart() ? selectionEnd() : selectionStart();
    }
    setSelection(from, int(to) - from);
}

bool SingleLineEdit::SelectByKeyLong(const QKeyEvent& event) {
    // As QLineEdit's own bindings: the arrows go by the direction of the
    // text, Home and End by its order.
    const QString shown = text();
    const qsizetype cursor = cursorPosition();
    const bool leftToRight = !rightToLeft_;
    if (event.matches(QKeySequence::SelectAll)) {
        SelectAllLong();
    } else if (event.matches(QKeySequence::SelectStartOfLine) ||
               event.matches(QKeySequence::SelectStartOfBlock) ||
               event.matches(QKeySequence::SelectStartOfDocument)) {
        ExtendSelectionLong(0);
    } else if (event.matches(QKeySequence::SelectEndOfLine) ||
               event.matches(QKeySequence::SelectEndOfBlock) ||
               event.matches(QKeySequence::SelectEndOfDocument)) {
        ExtendSelectionLong(shown.size());
    } else if (event.matches(QKeySequence::SelectNextChar)) {
        ExtendSelectionLong(
            LongLineView::Step(shown, cursor, leftToRight, QTextLayout::SkipCharacters));
    } else if (event.matches(QKeySequence::SelectPreviousChar)) {
        ExtendSelectionLong(
            LongLineView::Step(shown, cursor, !leftToRight, QTextLayout::SkipCharacters));
    } else if (event.matches(QKeySequence::SelectNextWord)) {
        ExtendSelectionLong(LongLineView::Step(shown, cursor, leftToRight, QTextLayout::SkipWords));
    } else if (event.matches(QKeySequence::SelectPreviousWord)) {
        ExtendSelectionLong(
            LongLineView::Step(shown, cursor, !leftToRight, QTextLayout::SkipWords));
    } else {
        return false;
    }
    return true;
}

void SingleLineEdit::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (!IsLong() || (button != Qt::LeftButton && button != Qt::MiddleButton)) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPoint at = event->position().toPoint();
    if (button == Qt::LeftButton && tripleClick_.isValid() &&
        !tripleClick_.hasExpired(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
        (at - tripleClickAt_).manhattanLength() <
            QGuiApplication::styleHints()->startDragDistance()) {
        tripleClick_.invalidate();
        SelectAllLong();
        return;
    }
    const int position = LongPositionAt(event->position().x());
    if (event->modifiers() & Qt::ShiftModifier) {
        ExtendSelectionLong(position);
        // The press's selection starts at the end that stayed.
        selectFrom_ = position == selectionStart() ? selectionEnd() : selectionStart();
    } else {
        setCursorPosition(position);
        selectFrom_ = position;
    }
    selecting_ = button == Qt::LeftButton;
}

void SingleLineEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!IsLong() || !selecting_ || !(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    event->accept();
    const int position = LongPositionAt(event->position().x());
    setSelection(selectFrom_, position - selectFrom_);
}

void SingleLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!IsLong() || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    const int position = LongPositionAt(event->position().x());
    const auto [start, end] = longView_.WordAt(position, text());
    setSelection(int(start), int(end - start));
    selectFrom_ = int(start);
    tripleClick_.start();
    tripleClickAt_ = event->position().toPoint();
}

QVariant SingleLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if ((query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) && IsLong()) {
        // QLineEdit's own answer measures the whole line up to the cursor.
        const QRect line = LineRect();
        const int x = line.x() + qRound(longView_.CursorX());
        return QRect(x, line.y(), 1, line.height());
    }
    return QLineEdit::inputMethodQuery(query);
}

QString SingleLineEdit::FirstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsLineBreak(text[i])) {
            return text.left(i);
        }
    }
    return text;
}

void SingleLineEdit::PasteFirstLine(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    // As QLineEdit's own paste: an empty clipboard still replaces a
    // selection, and nothing happens without one.
    const QString line = FirstLine(QGuiApplication::clipboard()->text(mode));
    if (!line.isEmpty() || hasSelectedText()) {
        insert(line);
    }
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteFirstLine();
        event->accept();
        return;
    }
    if (IsLong() && SelectByKeyLong(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    selecting_ = false;
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly() && rect().contains(event->position().toPoint())) {
            // The pointer, not a selection, marks where the text goes.
            deselect();
            PasteFirstLine(QClipboard::Selection);
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void SingleLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (menu == nullptr) {
        return;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = PasteAction(*menu)) {
        // Only QLineEdit's own paste goes; the menu's bookkeeping stays.
        disconnect(paste, &QAction::triggered, this, nullptr);
        connect(paste, &QAction::triggered, this, [this] { PasteFirstLine(); });
    }
    if (QAction* all = StandardAction(*menu, "Select All")) {
        disconnect(all, &QAction::triggered, this, nullptr);
        connect(all, &QAction::triggered, this, [this] {
            if (IsLong()) {
                SelectAllLong();
            } else {
                selectAll();
            }
        });
    }
    menu->popup(event->globalPos());
}

void SingleLineEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (!IsLong()) {
        QLineEdit::dragEnterEvent(event);
        return;
    }
    // QLineEdit's own moves the cursor by its mapping, not this one.
    dragMoveEvent(event);
}

void SingleLineEdit::dragMoveEvent(QDragMoveEvent* event) {
    cursorVisible_ = true;
    if (!IsLong() || isReadOnly() || event->mimeData() == nullptr ||
        !event->mimeData()->hasText()) {
        QLineEdit::dragMoveEvent(event);
        return;
    }
    setCursorPosition(LongPositionAt(event->position().x()));
    event->acceptProposedAction();
}

void SingleLineEdit::dragLeaveEvent(QDragLeaveEvent* event) {
    cursorVisible_ = false;
    QLineEdit::dragLeaveEvent(event);
}

void SingleLineEdit::dropEvent(QDropEvent* event) {
    cursorVisible_ = false;
    const QMimeData* dropped = event->mimeData();
    if (dropped == nullptr || !dropped->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString line = FirstLine(dropped->text());
    if (IsLong() && !isReadOnly() && event->source() != this) {
        // QLineEdit would place it by the scroll of its own last paint.
        setCursorPosition(LongPositionAt(event->position().x()));
        insert(line);
        event->acceptProposedAction();
        return;
    }
    if (line.size() == dropped->text().size()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData cut;
    cut.setText(line);
    QDropEvent first(event->position(), event->possibleActions(), &cut, event->buttons(),
                     event->modifiers(), event->type());
    QLineEdit::dropEvent(&first);
    event->setDropAction(first.dropAction());
    event->setAccepted(first.isAccepted());
}

namespace {

// A short text laid out as QLineEdit lays out what it draws: `shown` is its
// display text, or the text itself where NoEcho draws none.
struct ShortLine {
    ShortLine(const QString& shown, const QFont& font, bool rightToLeft) : layout(shown, font) {
        QTextOption option;
        option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        layout.endLayout();
    }

    // Where the line starts in the widget, from QLineEdit's cursor rect.
    // QLineEdit keeps its horizontal scroll to itself, but the rect shows
    // where the cursor stands, rounded to a pixel: 5 pixels inside its left
    // edge. In NoEcho mode that is the start of an empty line.
    int Start(const QRect& cursorRect, int cursor, bool noEcho) const {
        constexpr int kCursorRectLead = 5;
        const int cursorX = cursorRect.x() + kCursorRectLead;
        return noEcho ? cursorX : cursorX - qRound(line.cursorToX(cursor));
    }

    QTextLayout layout;
    QTextLine line;
};

}  // namespace

QRect SingleLineEdit::CharacterRect(int position) const {
    const QString whole = text();
    if (position < 0 || position >= whole.size() ||
        (position > 0 && whole[position].isLowSurrogate() &&
         whole[position - 1].isHighSurrogate())) {
        return {};
    }
    const QRect line = LineRect();
    qreal left = 0;
    qreal right = 0;
    if (IsLong()) {
        const auto edges = longView_.CharacterEdges(position);
        if (!edges) {
            return {};
        }
        left = line.x() + edges->first;
        right = line.x() + edges->second;
    } else {
        const ShortLine shortLine(echoMode() == QLineEdit::NoEcho ? whole : displayText(), font(),
                                  whole.isRightToLeft());
        const int start =
            shortLine.Start(cursorRect(), cursorPosition(), echoMode() == QLineEdit::NoEcho);
        const qreal from = shortLine.line.cursorToX(position);
        const qreal to = shortLine.line.cursorToX(shortLine.layout.nextCursorPosition(position));
        left = start + std::min(from, to);
        right = start + std::max(from, to);
    }
    const int x = qRound(left);
    const int width = qRound(right) - x;
    if (width <= 0) {
        return {};
    }
    return QRect(x, line.y(), width, line.height());
}

int SingleLineEdit::PositionAt(const QPoint& point) const {
    const QString whole = text();
    if (IsLong()) {
        if (!longView_.IsLaidOut()) {
            return cursorPosition();  // nothing shown yet to point at
        }
        const qsizetype position = longView_.PositionAt(point.x() - LineRect().x());
        return int(std::clamp<qsizetype>(position, 0, whole.size()));
    }
    const ShortLine shortLine(echoMode() == QLineEdit::NoEcho ? whole : displayText(), font(),
                              whole.isRightToLeft());
    const int start =
        shortLine.Start(cursorRect(), cursorPosition(), echoMode() == QLineEdit::NoEcho);
    return shortLine.line.xToCursor(point.x() - start);
}

}  // namespace brennola
