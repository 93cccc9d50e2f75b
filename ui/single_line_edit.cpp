#include "single_line_edit.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <span>
#include <utility>

#include "character_limit.h"
#include "first_line.h"
#include "line_placement.h"
#include "long_line_control.h"
#include "single_line_edit_accessible.h"

namespace brennola {

namespace {

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String(SingleLineEdit::staticMetaObject.className())) {
        if (auto* field = qobject_cast<SingleLineEdit*>(object)) {
            return new SingleLineEditAccessible(field, *field);
        }
    }
    return nullptr;
}

// The names of the items of QLineEdit's standard menu, in the order it lays
// them out for an editable field and for a read-only one.
constexpr const char* kEditableItems[] = {"edit-undo",  "edit-redo",   "edit-cut",  "edit-copy",
                                          "edit-paste", "edit-delete", "select-all"};
constexpr const char* kReadOnlyItems[] = {"edit-copy", "select-all"};

// Names the items of a standard menu by their place, where Qt has not named
// them itself (as Qt 6.4 does not); a menu laid out otherwise keeps its
// items unnamed.
void NameStandardItems(QMenu& menu, bool readOnly) {
    std::vector<QAction*> items;
    for (QAction* action : menu.actions()) {
        if (!action->objectName().isEmpty()) {
            return;
        }
        if (!action->isSeparator() && action->menu() == nullptr) {
            items.push_back(action);
        }
    }
    const std::span<const char* const> names = readOnly
                                                   ? std::span<const char* const>(kReadOnlyItems)
                                                   : std::span<const char* const>(kEditableItems);
    if (items.size() == names.size()) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i]->setObjectName(QLatin1String(names[i]));
        }
    }
}

}  // namespace

SingleLineEdit::SingleLineEdit(QWidget* parent) : QLineEdit(parent) {
    static const bool accessible = (QAccessible::installFactory(AccessibleFor), true);
    static_cast<void>(accessible);
    setMaxLength(std::numeric_limits<int>::max());
    // QLineEdit says an edit is the user's before it says the text changed.
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(this, &QLineEdit::textChanged, this, &SingleLineEdit::OnTextChanged);
    const auto moved = [this] {
        if (!replaying_) {
            marks_ = CurrentMarks();
        }
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, moved);
    connect(this, &QLineEdit::selectionChanged, this, moved);
}

SingleLineEdit::~SingleLineEdit() = default;

bool SingleLineEdit::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::DragEnter:
        case QEvent::DragMove:
            cursorShown_ = true;
            break;
        case QEvent::FocusOut:
        case QEvent::DragLeave:
        case QEvent::Drop:
            cursorShown_ = false;
            break;
        default:
            break;
    }
    if (long_ && long_->Handle(*event)) {
        return true;
    }
    return QLineEdit::event(event);
}

void SingleLineEdit::OnTextChanged() {
    std::optional<QString> inserted;
    qsizetype length = 0;
    if (replaying_) {
        inserted = replayed_;
        length = text().size();
    } else {
        const QString now = text();
        length = now.size();
        if (edited_) {
            bool whole = false;
            Change change = ChangeMade(recordedText_, now, whole);
            inserted = change.inserted;
            const EditHistory::Kind kind =
                whole ? EditHistory::Kind::Block : EditHistory::KindOf(change, marks_);
            history_.Record(std::move(change), kind, marks_, CurrentMarks());
        } else {
            // Set from outside, as QLineEdit::setText: nothing to take back.
            history_.Clear();
        }
        edited_ = false;
        recordedText_.clear();
    }
    // QLineEdit copies its text when it changes its echo mode while the
    // text is shared.
    FitToLength(length);
    if (!replaying_) {
        recordedText_ = text();
    }
    if (long_) {
        long_->TextChanged(inserted);
    }
}

EditHistory::Change SingleLineEdit::ChangeMade(const QString& before, const QString& after,
                                               bool& whole) const {
    // A key QLineEdit handles types its text in place of the selection, or
    // takes out a run of characters from where it leaves the cursor. Where
    // neither reading gives `after`, the change is the whole text.
    const auto made = [&](qsizetype at, qsizetype removed,
                          QStringView inserted) -> std::optional<Change> {
        if (at < 0 || removed < 0 || at + removed > before.size() ||
            after.size() != before.size() - removed + inserted.size()) {
            return std::nullopt;
        }
        const QStringView was(before);
        const QStringView is(after);
        if (is.left(at) != was.left(at) || is.mid(at, inserted.size()) != inserted ||
            is.mid(at + inserted.size()) != was.mid(at + removed)) {
            return std::nullopt;
        }
        return Change{at, before.mid(at, removed), inserted.toString()};
    };
    if (!keyText_.isEmpty()) {
        const qsizetype at = std::min(marks_.cursor, marks_.anchor);
        if (auto change = made(at, before.size() + keyText_.size() - after.size(), keyText_)) {
            return *change;
        }
    }
    if (auto change = made(cursorPosition(), before.size() - after.size(), {})) {
        return *change;
    }
    whole = true;
    return Change{0, before, after};
}

void SingleLineEdit::FitToLength(qsizetype length) {
    const bool isLong = length >= kSteadyCursorLength;
    if (isLong == (long_ != nullptr)) {
        return;
    }
    // QLineEdit takes NoEcho for a password and tells the input method to
    // hide and not to predict; this field is no password.
    const Qt::InputMethodHints hints = inputMethodHints();
    setEchoMode(isLong ? NoEcho : Normal);
    setInputMethodHints(hints);
    if (isLong) {
        long_ =
            std::make_unique<LongLineControl>(*this, static_cast<LongLineControl::Field&>(*this));
        if (hasFocus()) {
            StopBlinking();
        }
    } else {
        long_.reset();
        if (hasFocus()) {
            StartBlinking();
        }
    }
    update();
}

void SingleLineEdit::StopBlinking() {
    // A focus that goes with the window keeps the selection, and nothing
    // else hears of it.
    const QSignalBlocker quiet(this);
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QLineEdit::focusOutEvent(&out);
}

void SingleLineEdit::StartBlinking() {
    const QSignalBlocker quiet(this);
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&in);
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
    // Before QLineEdit lays out a long text; a short one goes back to the
    // normal mode once it is set.
    if (length >= kSteadyCursorLength) {
        FitToLength(length);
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

qsizetype SingleLineEdit::Fitting(qsizetype start, qsizetype removed,
                                  const QString& inserted) const {
    if (characterLimit_ <= 0) {
        return inserted.size();
    }
    return FittingLength(text(), start, removed, inserted, characterLimit_);
}

bool SingleLineEdit::Make(Change change, std::optional<EditHistory::Kind> kind) {
    if (!change.inserted.isEmpty()) {
        // What does not fit is refused; with nothing of it left, the whole
        // edit is.
        const qsizetype fitting = Fitting(change.position, change.removed.size(), change.inserted);
        if (fitting == 0) {
            return false;
        }
        change.inserted.truncate(fitting);
    }
    if (change.removed.isEmpty() && change.inserted.isEmpty()) {
        return false;
    }
    const Marks before = CurrentMarks();
    const qsizetype end = change.position + change.inserted.size();
    const Marks after{end, end};
    const EditHistory::Kind recorded = kind ? *kind : EditHistory::KindOf(change, before);
    history_.Record(change, recorded, before, after);
    Replay({std::move(change)}, after);
    return true;
}

bool SingleLineEdit::Edit(Change change) {
    return Make(std::move(change), std::nullopt);
}

bool SingleLineEdit::Edit(Change change, EditHistory::Kind kind) {
    return Make(std::move(change), kind);
}

void SingleLineEdit::ReplaceText(qsizetype start, qsizetype end, const QString& text) {
    Change change;
    {
        // No copy of the text lives on into the edit, which would copy it
        // again.
        const QString whole = this->text();
        if (isReadOnly() || start < 0 || start > end || end > whole.size()) {
            return;
        }
        // A range from outside never splits a surrogate pair.
        const auto inPair = [&](qsizetype at) {
            return at > 0 && at < whole.size() && whole[at].isLowSurrogate() &&
                   whole[at - 1].isHighSurrogate();
        };
        start -= inPair(start) ? 1 : 0;
        end += inPair(end) ? 1 : 0;
        change = Change{start, whole.mid(start, end - start), FirstLine(text)};
    }
    Edit(std::move(change), EditHistory::Kind::Block);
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

void SingleLineEdit::Copy() const {
    if (hasSelectedText()) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

void SingleLineEdit::OfferSelection() const {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    if (clipboard.supportsSelection() && hasSelectedText()) {
        clipboard.setText(selectedText(), QClipboard::Selection);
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
        Edit(SelectionRemoval());
    }
}

void SingleLineEdit::PasteFirstLine(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    // As QLineEdit's own paste: an empty clipboard still replaces a
    // selection, and nothing happens without one.
    Change change = SelectionRemoval();
    change.inserted = FirstLine(QGuiApplication::clipboard()->text(mode));
    Edit(std::move(change), EditHistory::Kind::Block);
}

void SingleLineEdit::SetCharacterLimit(int characters) {
    characterLimit_ = std::max(characters, 0);
    // Text already in the field that is longer is cut to the limit.
    const QString whole = text();
    const qsizetype fitting = Fitting(0, whole.size(), whole);
    if (fitting < whole.size()) {
        setText(whole.left(fitting));
    }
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
    if (characterLimit_ > 0 && !isReadOnly()) {
        const QString typed = LongLineControl::TypedBy(*event);
        const Change removal = SelectionRemoval();
        if (!typed.isEmpty() &&
            Fitting(removal.position, removal.removed.size(), typed) < typed.size()) {
            // QLineEdit would type it all; the field types what fits.
            Change change = removal;
            change.inserted = typed;
            Edit(std::move(change));
            event->accept();
            return;
        }
    }
    keyText_ = event->text();
    QLineEdit::keyPressEvent(event);
    keyText_.clear();
}

void SingleLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    const bool replaces = event->replacementStart() != 0 || event->replacementLength() != 0;
    if (isReadOnly() || (event->commitString().isEmpty() && !replaces)) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The committed text is an edit of the field's own, in place of the
    // selection or of what the input method replaces around the cursor;
    // QLineEdit shows what is still being composed.
    Change change = SelectionRemoval();
    if (replaces) {
        const QString whole = text();
        const qsizetype start =
            std::clamp<qsizetype>(cursorPosition() + event->replacementStart(), 0, whole.size());
        const qsizetype end = std::min(start + event->replacementLength(), whole.size());
        change = Change{start, whole.mid(start, end - start), {}};
    }
    change.inserted = event->commitString();
    Edit(std::move(change));
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    event->setAccepted(composing.isAccepted());
}

void SingleLineEdit::dropEvent(QDropEvent* event) {
    const QMimeData* dropped = event->mimeData();
    if (isReadOnly() || dropped == nullptr || !dropped->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // As QLineEdit takes a drop: where a click would put the cursor, with
    // its cursor no longer shown; a text from the field itself comes out
    // selected.
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
    const qsizetype at = PositionAt(event->position().toPoint());
    const qsizetype length = text().size();
    Edit(Change{at, {}, FirstLine(dropped->text())}, EditHistory::Kind::Block);
    if (event->source() == this) {
        setSelection(int(at), int(text().size() - length));
    }
    event->acceptProposedAction();
}

void SingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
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
    NameStandardItems(*menu, isReadOnly());
    // Only QLineEdit's own actions go; the menu's bookkeeping stays. Its
    // undo is not the field's, and its cut and copy refuse a long field.
    const auto take = [&](const char* name, std::optional<bool> enabled, auto act) {
        if (auto* action = menu->findChild<QAction*>(QLatin1String(name))) {
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, act);
            if (enabled) {
                action->setEnabled(*enabled);
            }
        }
    };
    const bool selected = hasSelectedText();
    const bool editable = !isReadOnly();
    take("edit-undo", CanUndo(), [this] { Undo(); });
    take("edit-redo", CanRedo(), [this] { Redo(); });
    take("edit-cut", editable && selected, [this] { Cut(); });
    take("edit-copy", selected, [this] { Copy(); });
    take("edit-paste", {}, [this] { PasteFirstLine(); });
    take("edit-delete", editable && selected, [this] { DeleteSelection(); });
    take("select-all", {}, [this] { setSelection(0, int(text().size())); });
    menu->popup(event->globalPos());
}

QRect SingleLineEdit::CharacterRect(int position) const {
    if (long_) {
        return long_->CharacterRect(position);
    }
    const QString shown = displayText();
    if (position < 0 || position >= shown.size() ||
        (position > 0 && shown[position].isLowSurrogate() &&
         shown[position - 1].isHighSurrogate())) {
        return {};
    }
    // The line laid out as QLineEdit lays out what it draws. It keeps its
    // horizontal scroll to itself, but its cursor rectangle shows where the
    // cursor stands.
    QTextLayout layout(shown, font());
    QTextOption option;
    option.setTextDirection(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const int start =
        cursorRect().x() + CursorRectLead() - qRound(line.cursorToX(cursorPosition()));
    const qreal from = line.cursorToX(position);
    const qreal to = line.cursorToX(layout.nextCursorPosition(position));
    const int x = qRound(start + std::min(from, to));
    const int width = qRound(start + std::max(from, to)) - x;
    if (width <= 0) {
        return {};
    }
    const int top = cursorRect().y();
    return QRect(x, top, width, fontMetrics().height());
}

int SingleLineEdit::PositionAt(const QPoint& point) const {
    if (long_) {
        return long_->PositionAt(point);
    }
    // QLineEdit's mapping changes nothing, though it is not declared const.
    return const_cast<SingleLineEdit*>(this)->cursorPositionAt(point);
}

}  // namespace brennola
