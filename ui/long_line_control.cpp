#include "long_line_control.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

#include "line_placement.h"

namespace brennola {

namespace {

// Whether `text` holds a character that can decide the direction of a text
// it is part of: a strong one, or one that opens or closes an isolate.
bool DecidesDirection(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        switch (QChar::direction(c)) {
            case QChar::DirL:
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirLRI:
            case QChar::DirRLI:
            case QChar::DirFSI:
            case QChar::DirPDI:
                return true;
            default:
                break;
        }
    }
    return false;
}

// Whether an arrow key with a selection puts the cursor at the selection's
// end (or start), as QLineEdit does under every keyboard scheme but
// Windows', rather than a step from the cursor. The scheme is not public, so
// QLineEdit is asked, once.
bool ArrowLeavesSelectionAtItsEnd() {
    static const bool atEnd = [] {
        QLineEdit probe(QStringLiteral("abc"));
        probe.setSelection(2, -2);  // the first two, the cursor before them
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(&probe, &right);
        return probe.cursorPosition() == 2;
    }();
    return atEnd;
}

// Where a key that moves or selects goes.
enum class Aim { Start, End, NextCharacter, PreviousCharacter, NextWord, PreviousWord };

// The keys that move the cursor and those that move it selecting, as
// QLineEdit binds them (it has none for the start or end of a document).
struct MoveKey {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    Aim aim;
};
constexpr MoveKey kMoveKeys[] = {
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Aim::Start},
    {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, Aim::Start},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Aim::End},
    {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, Aim::End},
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Aim::NextCharacter},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Aim::PreviousCharacter},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Aim::NextWord},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Aim::PreviousWord},
};

// Where a key for `aim` goes from `cursor` in `text`, as QLineEdit's own
// bindings go: the arrows a step by the direction of the text, Home and End
// by the text's order.
qsizetype AimedAt(Aim aim, const QString& text, qsizetype cursor, bool rightToLeft) {
    switch (aim) {
        case Aim::Start:
            return 0;
        case Aim::End:
            return text.size();
        case Aim::NextCharacter:
        case Aim::PreviousCharacter:
            return LongLineView::Step(text, cursor, (aim == Aim::NextCharacter) != rightToLeft,
                                      QTextLayout::SkipCharacters);
        case Aim::NextWord:
        case Aim::PreviousWord:
            return LongLineView::Step(text, cursor, (aim == Aim::NextWord) != rightToLeft,
                                      QTextLayout::SkipWords);
    }
    return cursor;
}

// The position one character before `position`: a code point, the two
// halves of a surrogate pair together.
qsizetype PreviousCodePoint(const QString& text, qsizetype position) {
    qsizetype from = position - 1;
    if (from > 0 && text[from].isLowSurrogate() && text[from - 1].isHighSurrogate()) {
        --from;
    }
    return from;
}

}  // namespace

LongLineControl::LongLineControl(QLineEdit& edit, Field& field) : edit_(edit), field_(field) {
    // QLineEdit repaints only where it thinks the cursor stands, by a scroll
    // position it keeps from its own last paint.
    const auto repaint = [this] { edit_.update(); };
    connect(&edit_, &QLineEdit::cursorPositionChanged, this, repaint);
    connect(&edit_, &QLineEdit::selectionChanged, this, repaint);
    TextChanged(std::nullopt);
}

void LongLineControl::TextChanged(const std::optional<QString>& inserted) {
    // QString::isRightToLeft reads up to the first strong character: all of
    // a text of digits, 10 ms at 10 MB. Such a text stays left to right
    // while what comes into it has no such character either.
    if (!(neutral_ && inserted && !DecidesDirection(*inserted))) {
        const QString text = edit_.text();
        const bool rightToLeft = text.isRightToLeft();
        if (rightToLeft != rightToLeft_) {
            // The text runs from the other edge now; where it stood is no
            // guide.
            view_.Reset();
            rightToLeft_ = rightToLeft;
        }
        neutral_ = !DecidesDirection(text);
    }
    edit_.update();
}

QString LongLineControl::TypedBy(const QKeyEvent& event) {
    // As QLineEdit takes typed text: a key whose text starts with a
    // character that shows (or one that shapes what shows, or is for
    // private use), unless it is a command of Ctrl, or Ctrl and Shift.
    const QString text = event.text();
    if (text.isEmpty()) {
        return {};
    }
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format) {
        return text;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return {};
    }
    const bool pair = first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate();
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse || pair) {
        return text;
    }
    return {};
}

bool LongLineControl::Handle(QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
            return MoveOrSelect(static_cast<QKeyEvent&>(event)) ||
                   EditByKey(static_cast<QKeyEvent&>(event));
        case QEvent::MouseButtonPress:
            return Press(static_cast<QMouseEvent&>(event));
        case QEvent::MouseMove:
            return Drag(static_cast<QMouseEvent&>(event));
        case QEvent::MouseButtonDblClick:
            return DoubleClick(static_cast<QMouseEvent&>(event));
        case QEvent::MouseButtonRelease:
            Release();
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return DragMove(static_cast<QDropEvent&>(event));
        case QEvent::InputMethod:
            field_.LineEditEvent(&event);
            Compose(static_cast<QInputMethodEvent&>(event));
            return true;
        case QEvent::InputMethodQuery:
            field_.LineEditEvent(&event);
            AnswerInputMethod(static_cast<QInputMethodQueryEvent&>(event));
            return true;
        case QEvent::FocusIn:
        case QEvent::Show:
            // QLineEdit starts its blinking here.
            field_.LineEditEvent(&event);
            field_.StopBlinking();
            return true;
        case QEvent::Paint:
            Paint();
            return true;
        default:
            return false;
    }
}

void LongLineControl::ExtendSelection(qsizetype to) {
    field_.SetMarks({to, field_.CurrentMarks().anchor});
}

bool LongLineControl::MoveOrSelect(const QKeyEvent& event) {
    if (event.matches(QKeySequence::SelectAll)) {
        edit_.selectAll();
        field_.OfferSelection();
        return true;
    }
    for (const MoveKey& key : kMoveKeys) {
        const bool selects = event.matches(key.select);
        if (!selects && !event.matches(key.move)) {
            continue;
        }
        const bool byCharacter = key.aim == Aim::NextCharacter || key.aim == Aim::PreviousCharacter;
        if (!selects && byCharacter && edit_.hasSelectedText() && ArrowLeavesSelectionAtItsEnd()) {
            edit_.setCursorPosition(key.aim == Aim::NextCharacter ? edit_.selectionEnd()
                                                                  : edit_.selectionStart());
            return true;
        }
        const qsizetype to = AimedAt(key.aim, edit_.text(), edit_.cursorPosition(), rightToLeft_);
        if (selects) {
            ExtendSelection(to);
            field_.OfferSelection();
        } else {
            edit_.setCursorPosition(int(to));
        }
        return true;
    }
    return false;
}

bool LongLineControl::EditByKey(const QKeyEvent& event) {
    // No copy of the text lives on into an edit: QLineEdit changes its text
    // in place only while nothing else shares it, and a copy of 10 MB takes
    // longer than the rest of a key.
    const qsizetype cursor = edit_.cursorPosition();
    const qsizetype length = edit_.text().size();
    if (event.matches(QKeySequence::Copy)) {
        field_.Copy();
        return true;
    }
    if (event.matches(QKeySequence::Cut)) {
        field_.Cut();
        return true;
    }
    if (edit_.isReadOnly()) {
        return false;
    }
    if (event.matches(QKeySequence::DeleteEndOfLine) ||
        event.matches(QKeySequence::DeleteCompleteLine)) {
        // QLineEdit cuts from the cursor, or the whole line, whatever was
        // selected.
        const bool whole = event.matches(QKeySequence::DeleteCompleteLine);
        field_.SetMarks({length, whole ? 0 : cursor});
        field_.Cut();
        return true;
    }
    if (event.matches(QKeySequence::DeleteEndOfWord) ||
        event.matches(QKeySequence::DeleteStartOfWord)) {
        // QLineEdit moves the selection's end at the cursor by a word, and
        // takes out what is then selected.
        const bool forward = event.matches(QKeySequence::DeleteEndOfWord);
        ExtendSelection(LongLineView::Step(edit_.text(), cursor, forward, QTextLayout::SkipWords));
        field_.DeleteSelection();
        return true;
    }
    // QLineEdit rubs out backwards on Backspace with any modifier but Ctrl.
    const bool backspace =
        event.key() == Qt::Key_Backspace && !(event.modifiers() & Qt::ControlModifier);
    if (event.matches(QKeySequence::Delete) || backspace) {
        if (edit_.hasSelectedText()) {
            field_.DeleteSelection();
        } else if (backspace && cursor > 0) {
            // Backwards by one character, not by what shows as one: an accent
            // typed after its letter goes alone.
            const qsizetype from = PreviousCodePoint(edit_.text(), cursor);
            Remove(from, cursor);
        } else if (!backspace && cursor < length) {
            const qsizetype to =
                LongLineView::Step(edit_.text(), cursor, true, QTextLayout::SkipCharacters);
            Remove(cursor, to);
        }
        return true;
    }
    const QString typed = TypedBy(event);
    if (typed.isEmpty()) {
        return false;
    }
    EditHistory::Change change = field_.SelectionRemoval();
    change.inserted = typed;
    field_.Edit(std::move(change));
    return true;
}

void LongLineControl::Remove(qsizetype start, qsizetype end) {
    // The text read here goes before the edit, which would copy it else.
    EditHistory::Change change{start, edit_.text().mid(start, end - start), {}};
    field_.Edit(std::move(change));
}

bool LongLineControl::Press(QMouseEvent& event) {
    const Qt::MouseButton button = event.button();
    if (button != Qt::LeftButton && button != Qt::MiddleButton) {
        return false;
    }
    event.accept();
    const QPoint at = event.position().toPoint();
    const QStyleHints& hints = *QGuiApplication::styleHints();
    if (button == Qt::LeftButton && tripleClick_.isValid() &&
        !tripleClick_.hasExpired(hints.mouseDoubleClickInterval()) &&
        (at - tripleClickAt_).manhattanLength() < hints.startDragDistance()) {
        tripleClick_.invalidate();
        edit_.selectAll();
        field_.OfferSelection();
        return true;
    }
    const int position = PositionAt(event.position().toPoint());
    if (event.modifiers() & Qt::ShiftModifier) {
        ExtendSelection(position);
        // The press's selection starts at the end that stayed.
        selectFrom_ = int(field_.CurrentMarks().anchor);
    } else {
        edit_.setCursorPosition(position);
        selectFrom_ = position;
    }
    selecting_ = button == Qt::LeftButton;
    return true;
}

bool LongLineControl::Drag(QMouseEvent& event) {
    if (!selecting_ || !(event.buttons() & Qt::LeftButton)) {
        return false;
    }
    event.accept();
    const int position = PositionAt(event.position().toPoint());
    edit_.setSelection(selectFrom_, position - selectFrom_);
    return true;
}

bool LongLineControl::DoubleClick(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) {
        return false;
    }
    event.accept();
    const int position = PositionAt(event.position().toPoint());
    const auto [start, end] = view_.WordAt(position, edit_.text());
    edit_.setSelection(int(start), int(end - start));
    selectFrom_ = int(start);
    tripleClick_.start();
    tripleClickAt_ = event.position().toPoint();
    return true;
}

void LongLineControl::Release() {
    if (selecting_) {
        field_.OfferSelection();
    }
    selecting_ = false;
}

bool LongLineControl::DragMove(QDropEvent& event) {
    if (edit_.isReadOnly() || event.mimeData() == nullptr || !event.mimeData()->hasText()) {
        return false;
    }
    // QLineEdit's own moves the cursor by its mapping, not this one.
    edit_.setCursorPosition(PositionAt(event.position().toPoint()));
    event.acceptProposedAction();
    return true;
}

void LongLineControl::Compose(const QInputMethodEvent& event) {
    if (!event.isAccepted()) {
        return;  // read-only: nothing composed
    }
    // As QLineEdit takes it: where the cursor stands after the commit, and
    // there until the input method says otherwise, whatever happens to the
    // text; its cursor at its end unless an attribute puts it elsewhere or
    // hides it.
    LongLineView::Composition composition;
    composition.position = edit_.cursorPosition();
    composition.text = event.preeditString();
    composition.cursor = int(composition.text.size());
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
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
    view_.Compose(std::move(composition));
    edit_.update();
}

void LongLineControl::AnswerInputMethod(QInputMethodQueryEvent& event) const {
    // QLineEdit's own answer measures the line it does not lay out.
    const QRect line = LineRect();
    const QRect cursor(line.x() + qRound(view_.CursorX()), line.y(), 1, line.height());
    for (const Qt::InputMethodQuery query : {Qt::ImCursorRectangle, Qt::ImAnchorRectangle}) {
        if (event.queries() & query) {
            event.setValue(query, cursor);
        }
    }
}

QRect LongLineControl::LineRect() const {
    QStyleOptionFrame panel;
    field_.StyleOption(&panel);
    Measured now{edit_.size(),
                 edit_.font(),
                 edit_.style(),
                 edit_.hasFrame(),
                 edit_.textMargins(),
                 edit_.contentsMargins(),
                 int(edit_.alignment() & Qt::AlignVertical_Mask),
                 edit_.style()
                     ->subElementRect(QStyle::SE_LineEditContents, &panel, &edit_)
                     .marginsRemoved(edit_.textMargins())};
    if (line_.isNull() || !(now == measured_)) {
        line_ = StockLineRect(edit_, now.contents);
        measured_ = std::move(now);
    }
    return line_;
}

void LongLineControl::UpdateView() const {
    view_.Update(edit_.text(), edit_.cursorPosition(), edit_.font(), rightToLeft_,
                 LineRect().width());
}

int LongLineControl::PositionAt(const QPoint& point) const {
    if (!view_.IsLaidOut()) {
        UpdateView();
    }
    // The text may have changed since: the position stays inside it.
    const qsizetype position = view_.PositionAt(point.x() - LineRect().x());
    return int(std::clamp<qsizetype>(position, 0, edit_.text().size()));
}

QRect LongLineControl::CharacterRect(int position) const {
    const QString whole = edit_.text();
    if (position < 0 || position >= whole.size() ||
        (position > 0 && whole[position].isLowSurrogate() &&
         whole[position - 1].isHighSurrogate())) {
        return {};
    }
    const auto edges = view_.CharacterEdges(position);
    if (!edges) {
        return {};
    }
    const QRect line = LineRect();
    const int x = qRound(line.x() + edges->first);
    const int width = qRound(line.x() + edges->second) - x;
    if (width <= 0) {
        return {};
    }
    return QRect(x, line.y(), width, line.height());
}

void LongLineControl::Paint() {
    QPainter painter(&edit_);
    QStyleOptionFrame panel;
    field_.StyleOption(&panel);
    QStyle& style = *edit_.style();
    style.drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, &edit_);
    const QRect contents = style.subElementRect(QStyle::SE_LineEditContents, &panel, &edit_)
                               .marginsRemoved(edit_.textMargins());
    painter.setClipRect(contents);
    UpdateView();
    const QRect line = LineRect();
    const QPalette shades = edit_.palette();
    painter.setPen(shades.text().color());
    const bool selected = edit_.hasSelectedText();
    const int start = selected ? edit_.selectionStart() : 0;
    const int end = selected ? start + edit_.selectionLength() : 0;
    const bool cursorShown =
        field_.CursorShown() && !edit_.isReadOnly() && edit_.inputMask().isEmpty();
    const int cursorWidth =
        cursorShown ? style.pixelMetric(QStyle::PM_TextCursorWidth, &panel, &edit_) : 0;
    // QLineEdit lifts a line whose font reaches higher than the field's.
    const qreal top = line.top() - (std::round(view_.Ascent()) - edit_.fontMetrics().ascent());
    view_.Draw(painter, line.left(), top, start, end, shades, cursorWidth, contents);
}

}  // namespace brennola
