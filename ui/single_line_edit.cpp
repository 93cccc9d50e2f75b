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
    // QLineEdit says an edit is the user's before it says the text changed.
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(this, &QLineEdit::textChanged, this, &SingleLineEdit::OnTextChanged);
    const auto moved = [this] {
        if (!replaying_) {
            marks_ = CurrentMarks();
        }
        RepaintIfLong();
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, moved);
    connect(this, &QLineEdit::selectionChanged, this, moved);
}

void SingleLineEdit::OnTextChanged() {
    const QString now = text();
    // What the change inserted, where it is known.
    std::optional<QString> inserted;
    if (replaying_) {
        inserted = replayed_;
    } else {
        if (edited_ || commandKind_) {
            Change change = EditHistory::Between(recordedText_, now);
            inserted = change.inserted;
            const EditHistory::Kind kind =
                commandKind_ ? *commandKind_ : EditHistory::KindOf(change, marks_);
            history_.Record(std::move(change), kind, marks_, CurrentMarks());
        } else {
            // Set from outside, as QLineEdit::setText: nothing to take back.
            history_.Clear();
        }
        recordedText_ = now;
        edited_ = false;
    }
    UpdateDirection(now, inserted);
    FitEchoMode(now.size());
    UpdateCursorBlink();
    if (!IsLong()) {
        longView_.Reset();
    }
    RepaintIfLong();
}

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

}  // namespace

void SingleLineEdit::UpdateDirection(const QString& now, const std::optional<QString>& inserted) {
    // QString::isRightToLeft reads up to the first strong character: all of
    // a text of digits, 10 ms at 10 MB. Such a text stays left to right
    // while what comes into it has no such character either.
    if (neutral_ && inserted && !DecidesDirection(*inserted)) {
        return;
    }
    const bool rightToLeft = now.isRightToLeft();
    if (rightToLeft != rightToLeft_) {
        // The text runs from the other edge now; where it stood is no guide.
        longView_.Reset();
        rightToLeft_ = rightToLeft;
    }
    neutral_ = !DecidesDirection(now);
}

EditHistory::Marks SingleLineEdit::CurrentMarks() const {
    const qsizetype cursor = cursorPosition();
    if (!hasSelectedText()) {
        return {cursor, cursor};
    }
    const qsizetype start = selectionStart();
    return {cursor, cursor == start ? start + selectionLength() : start};
}

void SingleLineEdit::SetMarks(Marks marks) {
    if (marks.cursor == marks.anchor) {
        setCursorPosition(int(marks.cursor));
    } else {
        setSelection(int(marks.anchor), int(marks.cursor - marks.anchor));
    }
}

void SingleLineEdit::FitEchoMode(qsizetype length) {
    const EchoMode mode = length >= kSteadyCursorLength ? NoEcho : Normal;
    if (echoMode() == mode) {
        return;
    }
    // QLineEdit takes NoEcho for a password and tells the input method to
    // hide and not to predict; this field is no password.
    const Qt::InputMethodHints hints = inputMethodHints();
    setEchoMode(mode);
    setInputMethodHints(hints);
}

void SingleLineEdit::Replay(const std::vector<Change>& changes, Marks after) {
    qsizetype length = text().size();
    qsizetype moved = 0;
    for (const Change& change : changes) {
        length += change.inserted.size() - change.removed.size();
        moved += change.removed.size() + change.inserted.size();
    }
    replaying_ = true;
    if (changes.size() == 1) {
        replayed_ = changes.front().inserted;
    }
    if (length >= kSteadyCursorLength) {
        // Before QLineEdit lays out the long text; a short one goes back to
        // the normal mode once it is set.
        FitEchoMode(length);
    }
    const bool whole = moved >= kSteadyCursorLength;
    // The text is read anew after the edit; sharing it would have QLineEdit
    // copy it first.
    recordedText_.clear();
    if (!whole) {
        // Through QLineEdit's own editing, which tells a screen reader just
        // what changed.
        for (const Change& change : changes) {
            if (change.removed.isEmpty() && change.inserted.isEmpty()) {
                continue;
            }
            if (change.removed.isEmpty()) {
                setCursorPosition(int(change.position));
            } else {
                setSelection(int(change.position), int(change.removed.size()));
            }
            if (change.inserted.isEmpty()) {
                del();
            } else {
                insert(change.inserted);
            }
        }
    } else {
        // That editing keeps a record of its own for every character, 20 to
        // 40 ms a million; the text is set anew instead.
        QString next = text();
        for (const Change& change : changes) {
            next.replace(change.position, change.removed.size(), change.inserted);
        }
        setText(next);
    }
    // As QLineEdit counts it, a text is modified while there is something
    // to take back.
    setModified(history_.CanUndo());
    SetMarks(after);
    replaying_ = false;
    replayed_.reset();
    recordedText_ = text();
    marks_ = CurrentMarks();
    if (whole) {
        // setText takes the text for one set from outside.
        emit textEdited(recordedText_);
    }
    edited_ = false;
}

void SingleLineEdit::Edit(Change change, Marks after, std::optional<EditHistory::Kind> kind) {
    const Marks before = CurrentMarks();
    const EditHistory::Kind recorded = kind ? *kind : EditHistory::KindOf(change, before);
    history_.Record(change, recorded, before, after);
    Replay({std::move(change)}, after);
}

void SingleLineEdit::ReplaceText(qsizetype start, qsizetype end, const QString& text) {
    const QString line = FirstLine(text);
    const qsizetype length = this->text().size();
    if (isReadOnly() || start < 0 || start > end || end > length ||
        (start == end && line.isEmpty())) {
        return;
    }
    const qsizetype after = start + line.size();
    Change change{start, this->text().mid(start, end - start), line};
    Edit(std::move(change), {after, after}, EditHistory::Kind::Block);
}

void SingleLineEdit::Undo() {
    if (CanUndo()) {
        const EditHistory::Replay replay = history_.Undo();
        Replay(replay.changes, replay.marks);
    }
}

void SingleLineEdit::Redo() {
    if (CanRedo()) {
        const EditHistory::Replay replay = history_.Redo();
        Replay(replay.changes, replay.marks);
    }
}

EditHistory::Change SingleLineEdit::SelectionRemoval() const {
    if (!hasSelectedText()) {
        return Change{cursorPosition(), {}, {}};
    }
    return Change{selectionStart(), selectedText(), {}};
}

void SingleLineEdit::Copy(QClipboard::Mode mode) const {
    if (hasSelectedText()) {
        QGuiApplication::clipboard()->setText(selectedText(), mode);
    }
}

void SingleLineEdit::OfferSelection() const {
    if (QGuiApplication::clipboard()->supportsSelection()) {
        Copy(QClipboard::Selection);
    }
}

void SingleLineEdit::Cut() {
    if (!isReadOnly() && hasSelectedText()) {
        Copy();
        DeleteSelection();
    }
}

void SingleLineEdit::DeleteSelection() {
    if (!isReadOnly() && hasSelectedText()) {
        const qsizetype start = selectionStart();
        Edit(SelectionRemoval(), {start, start});
    }
}

SingleLineEdit::~SingleLineEdit() {
    HoldCursorSteady(*this, false);
}

void SingleLineEdit::UpdateCursorBlink() {
    HoldCursorSteady(*this, hasFocus() && IsLong());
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
    SetMarks({to, CurrentMarks().anchor});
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
        OfferSelection();
        return;
    }
    const int position = LongPositionAt(event->position().x());
    if (event->modifiers() & Qt::ShiftModifier) {
        ExtendSelectionLong(position);
        // The press's selection starts at the end that stayed.
        selectFrom_ = int(CurrentMarks().anchor);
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
        Change change = SelectionRemoval();
        change.inserted = line;
        const qsizetype end = change.position + line.size();
        Edit(std::move(change), {end, end}, EditHistory::Kind::Block);
    }
}

namespace {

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

}  // namespace

namespace {

// Where a key that moves or selects in a long field goes.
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

}  // namespace

bool SingleLineEdit::MoveOrSelectByKeyLong(const QKeyEvent& event) {
    if (event.matches(QKeySequence::SelectAll)) {
        SelectAllLong();
        OfferSelection();
        return true;
    }
    for (const MoveKey& key : kMoveKeys) {
        const bool selects = event.matches(key.select);
        if (!selects && !event.matches(key.move)) {
            continue;
        }
        const bool byCharacter = key.aim == Aim::NextCharacter || key.aim == Aim::PreviousCharacter;
        if (!selects && byCharacter && hasSelectedText() && ArrowLeavesSelectionAtItsEnd()) {
            setCursorPosition(key.aim == Aim::NextCharacter ? selectionEnd() : selectionStart());
            return true;
        }
        const qsizetype to = AimedAt(key.aim, text(), cursorPosition(), rightToLeft_);
        if (selects) {
            ExtendSelectionLong(to);
            OfferSelection();
        } else {
            setCursorPosition(int(to));
        }
        return true;
    }
    return false;
}

namespace {

// Whether QLineEdit would type the key's text: printable, without Ctrl, Alt
// or Meta. Keys it might still type otherwise are left to it.
bool TypesText(const QKeyEvent& event) {
    const QString typed = event.text();
    if (typed.isEmpty() ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    return std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isPrint(); });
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

bool SingleLineEdit::EditByKeyLong(const QKeyEvent& event) {
    // No copy of the text lives on into an edit: QLineEdit changes its text
    // in place only while nothing else shares it, and a copy of 10 MB takes
    // longer than the rest of a key.
    const qsizetype cursor = cursorPosition();
    const qsizetype length = text().size();
    if (event.matches(QKeySequence::Copy)) {
        Copy();
        return true;
    }
    if (event.matches(QKeySequence::Cut)) {
        Cut();
        return true;
    }
    if (isReadOnly()) {
        return false;
    }
    if (event.matches(QKeySequence::DeleteEndOfLine) ||
        event.matches(QKeySequence::DeleteCompleteLine)) {
        // QLineEdit cuts from the cursor, or the whole line, whatever was
        // selected.
        const bool whole = event.matches(QKeySequence::DeleteCompleteLine);
        SetMarks({length, whole ? 0 : cursor});
        Cut();
        return true;
    }
    if (event.matches(QKeySequence::DeleteEndOfWord) ||
        event.matches(QKeySequence::DeleteStartOfWord)) {
        // QLineEdit moves the selection's end at the cursor by a word, and
        // takes out what is then selected.
        const bool forward = event.matches(QKeySequence::DeleteEndOfWord);
        ExtendSelectionLong(LongLineView::Step(text(), cursor, forward, QTextLayout::SkipWords));
        DeleteSelection();
        return true;
    }
    const bool backspace = event.key() == Qt::Key_Backspace &&
                           !(event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (event.matches(QKeySequence::Delete) || backspace) {
        if (hasSelectedText()) {
            DeleteSelection();
        } else if (backspace && cursor > 0) {
            // Backwards by one character, not by what shows as one: an accent
            // typed after its letter goes alone. (The text read for a step
            // lives to the end of its statement: not into the edit.)
            const qsizetype from = PreviousCodePoint(text(), cursor);
            Remove(from, cursor);
        } else if (!backspace && cursor < length) {
            const qsizetype to =
                LongLineView::Step(text(), cursor, true, QTextLayout::SkipCharacters);
            Remove(cursor, to);
        }
        return true;
    }
    if (TypesText(event)) {
        Change change = SelectionRemoval();
        change.inserted = event.text();
        const qsizetype end = change.position + change.inserted.size();
        Edit(std::move(change), {end, end});
        return true;
    }
    return false;
}

void SingleLineEdit::Remove(qsizetype start, qsizetype end) {
    Change change{start, text().mid(start, end - start), {}};
    Edit(std::move(change), {start, start});
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo)) {
        Undo();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        Redo();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteFirstLine();
        event->accept();
        return;
    }
    if (IsLong()) {
        if (MoveOrSelectByKeyLong(*event) || EditByKeyLong(*event)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void SingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (selecting_ && IsLong()) {
        OfferSelection();
    }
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
    // Only QLineEdit's own actions go; the menu's bookkeeping stays. Its
    // undo is not the field's, and its cut and copy refuse a long field.
    const auto take = [&](const char* caption, std::optional<bool> enabled, auto act) {
        if (QAction* action = StandardAction(*menu, caption)) {
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, act);
            if (enabled) {
                action->setEnabled(*enabled);
            }
        }
    };
    const bool selected = hasSelectedText();
    const bool editable = !isReadOnly();
    take("&Undo", CanUndo(), [this] { Undo(); });
    take("&Redo", CanRedo(), [this] { Redo(); });
    take("Cu&t", editable && selected, [this] { Cut(); });
    take("&Copy", selected, [this] { Copy(); });
    take("&Paste", {}, [this] { PasteFirstLine(); });
    take("Delete", editable && selected, [this] { DeleteSelection(); });
    take("Select All", {}, [this] {
        if (IsLong()) {
            SelectAllLong();
        } else {
            selectAll();
        }
    });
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
        const qsizetype at = LongPositionAt(event->position().x());
        Edit(Change{at, {}, line}, {at + line.size(), at + line.size()}, EditHistory::Kind::Block);
        event->acceptProposedAction();
        return;
    }
    commandKind_ = EditHistory::Kind::Block;
    if (line.size() == dropped->text().size()) {
        QLineEdit::dropEvent(event);
        commandKind_.reset();
        return;
    }
    QMimeData cut;
    cut.setText(line);
    QDropEvent first(event->position(), event->possibleActions(), &cut, event->buttons(),
                     event->modifiers(), event->type());
    QLineEdit::dropEvent(&first);
    commandKind_.reset();
    event->setDropAction(first.dropAction());
    event->setAccepted(first.isAccepted());
}

namespace {

// A short text laid out as QLineEdit lays out what it draws, its display
// text.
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
    // edge.
    int Start(const QRect& cursorRect, int cursor) const {
        constexpr int kCursorRectLead = 5;
        return cursorRect.x() + kCursorRectLead - qRound(line.cursorToX(cursor));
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
        const ShortLine shortLine(displayText(), font(), rightToLeft_);
        const int start = shortLine.Start(cursorRect(), cursorPosition());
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

int SingleLineEdit::PositionAt(const QPoint& point) {
    if (IsLong()) {
        return LongPositionAt(point.x());
    }
    const ShortLine shortLine(displayText(), font(), rightToLeft_);
    const int start = shortLine.Start(cursorRect(), cursorPosition());
    return shortLine.line.xToCursor(point.x() - start);
}

}  // namespace brennola
