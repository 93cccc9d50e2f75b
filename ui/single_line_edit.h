#pragma once

// A single-line edit box. Its text is one line, as shown: whatever comes in
// from the clipboard, the selection or a drop is cut at its first line break,
// so no hidden break can reach a calculation that reads the field.
//
// QLineEdit shapes its whole line again for every paint and every change,
// about 60-140 ns a character: a blinking cursor in a field of 10 MB would
// keep a core busy, and every key would take more than half a second. While
// a field of kSteadyCursorLength characters or more has the focus, the
// cursor stands still, and nothing repaints the field until something about
// it changes. A field that long draws only what can show around the cursor
// (LongLineView) and maps the mouse through the same layout. It also puts
// QLineEdit into its echo mode NoEcho, the one mode that lays out nothing,
// and itself does what QLineEdit does there through its layout or refuses:
// the cursor's moves, typing, deleting, copying and cutting. The text itself
// stays QLineEdit's, so reading the field is QLineEdit's own. The undo
// history is the field's own at every length (EditHistory).

#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "edit_history.h"
#include "long_line_view.h"

class QAction;
class QContextMenuEvent;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPaintEvent;

namespace brennola {

class SingleLineEdit : public QLineEdit {
    Q_OBJECT

public:
    // From this many characters on, a paint takes milliseconds.
    static constexpr qsizetype kSteadyCursorLength = 65536;

    // No length limit (QLineEdit's default is 32767).
    explicit SingleLineEdit(QWidget* parent = nullptr);
    ~SingleLineEdit() override;

    // The part of `text` before its first line break: CR, LF, NEL, vertical
    // tab, form feed, or the Unicode line and paragraph separators. The whole
    // text when it has none.
    static QString FirstLine(const QString& text);

    // Replaces the selection, or inserts at the cursor, with the first line
    // of the clipboard's text (`mode` Selection: the primary selection).
    void PasteFirstLine(QClipboard::Mode mode = QClipboard::Clipboard);

    // The item "Paste" of a menu made by createStandardContextMenu; null
    // when it has none.
    static QAction* PasteAction(const QMenu& menu);

    // Replaces [start, end) with the first line of `text`, as a step of its
    // own that can be taken back; nothing in a read-only field or for a
    // range outside the text.
    void ReplaceText(qsizetype start, qsizetype end, const QString& text);

    // Takes back the last step of editing, or makes again the one last taken
    // back, with the cursor and selection it had; nothing in a read-only
    // field.
    void Undo();
    void Redo();
    bool CanUndo() const { return !isReadOnly() && history_.CanUndo(); }
    bool CanRedo() const { return !isReadOnly() && history_.CanRedo(); }

    // The cursor's place for an input method.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    using QLineEdit::inputMethodQuery;

    // Where the character at `position` is drawn, in widget coordinates: its
    // cell on the text's line, whichever way its run goes. Empty for the end
    // of the text, the second half of a surrogate pair, a character that
    // takes no room and one of a long text that is not laid out for the
    // view.
    QRect CharacterRect(int position) const;
    // The cursor position nearest to `point`, in widget coordinates, by the
    // same layout as CharacterRect.
    int PositionAt(const QPoint& point);

protected:
    // Paste (Ctrl+V, Shift+Insert) goes through PasteFirstLine, undo and
    // redo through the field's own history. In a long field, the keys that
    // move, select, type and delete act at once.
    void keyPressEvent(QKeyEvent* event) override;
    // The middle button pastes the primary selection's first line, where the
    // platform has one.
    void mouseReleaseEvent(QMouseEvent* event) override;
    // In a long field, a click places the cursor, Shift extends the
    // selection, a drag selects, a double click selects a word and a triple
    // click the whole text, as in a short one.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The standard menu, whose "Paste" goes through PasteFirstLine and whose
    // other items through what the field does for their keys.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A dropped text keeps its first line. In a long field it goes where
    // the pointer shows it will.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // What an input method composes in a long field is drawn as QLineEdit
    // draws it.
    void inputMethodEvent(QInputMethodEvent* event) override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    using Change = EditHistory::Change;
    using Marks = EditHistory::Marks;

    // Records a change that QLineEdit made (QLineEdit::textChanged).
    void OnTextChanged();
    Marks CurrentMarks() const;
    void SetMarks(Marks marks);
    // Reads the direction again after a change that inserted `inserted`
    // (when known), unless the change cannot have altered it.
    void UpdateDirection(const QString& now, const std::optional<QString>& inserted);
    // NoEcho for a text of `length` characters that is long, else Normal.
    void FitEchoMode(qsizetype length);
    // Makes `change` with the cursor and selection `after` and records it,
    // as `kind` or, without one, as the change itself tells.
    void Edit(Change change, Marks after, std::optional<EditHistory::Kind> kind = {});
    // Makes `changes`, in order, and sets `after`; records nothing. QLineEdit
    // sends the accessibility events for them.
    void Replay(const std::vector<Change>& changes, Marks after);
    // Takes out [start, end) with the cursor left at `start`.
    void Remove(qsizetype start, qsizetype end);
    // The change that takes out the selection.
    Change SelectionRemoval() const;
    void Copy(QClipboard::Mode mode = QClipboard::Clipboard) const;
    // As QLineEdit offers a selection made by the mouse or a selecting key
    // to the platform's primary selection, where it has one.
    void OfferSelection() const;
    void Cut();
    void DeleteSelection();

    // Stops or restarts the cursor's blinking for the field's length and
    // focus.
    void UpdateCursorBlink();

    bool IsLong() const { return text().size() >= kSteadyCursorLength; }
    // For a change to the text, the cursor or the selection.
    void RepaintIfLong();
    // The line the text stands on, as QLineEdit places it.
    QRect LineRect() const;
    // Lays out what shows of a long text, for a paint or a mouse position.
    void UpdateLongView();
    void PaintLong();
    // Selects as QLineEdit does, without its relayout of the whole line at
    // every change of a selection's end.
    void SelectAllLong();
    void ExtendSelectionLong(qsizetype to);
    // The keys that move the cursor or select, and those that change the
    // text without a layout, in a long field; false for any other key.
    bool MoveOrSelectByKeyLong(const QKeyEvent& event);
    bool EditByKeyLong(const QKeyEvent& event);
    // The position under `x`, in widget coordinates, of a long text as its
    // last paint showed it.
    int LongPositionAt(qreal x);

    EditHistory history_;
    // The text and marks as the history last saw them: a change QLineEdit
    // makes is told by what differs.
    QString recordedText_;
    Marks marks_;
    bool edited_ = false;              // QLineEdit::textEdited came for the change under way
    bool replaying_ = false;           // Replay is setting the text
    std::optional<QString> replayed_;  // what it inserts, when one change
    // The kind of what a command (a drop) has QLineEdit insert.
    std::optional<EditHistory::Kind> commandKind_;

    LongLineView longView_;
    // The direction of the whole text, as QString::isRightToLeft tells it,
    // and whether the text holds no character that could decide it.
    bool rightToLeft_ = false;
    bool neutral_ = true;
    // QLineEdit's rule for the cursor: shown from a focus in until the focus
    // goes, and while a drag hovers, but not after a drop.
    bool cursorVisible_ = false;
    bool selecting_ = false;  // a press in a long field, until its release
    int selectFrom_ = 0;      // where that press's selection starts
    QElapsedTimer tripleClick_;
    QPoint tripleClickAt_;
};

}  // namespace brennola
