#pragma once

// A single-line edit box: a QLineEdit whose text is one line, as shown
// (FirstLine), with an undo history of its own at every length
// (EditHistory) and an optional limit on the characters the user puts in.
//
// QLineEdit shapes its whole line again for every paint and every change,
// about 60-140 ns a character: a blinking cursor in a field of 10 MB would
// keep a core busy, and every key would take more than half a second. From
// kSteadyCursorLength characters on, a LongLineControl takes over what needs
// that layout (the cursor's moves, typing and deleting, the mouse, the drop
// position, the paint) and QLineEdit is put into its echo mode NoEcho, the
// one mode that lays out nothing. The text itself stays QLineEdit's, so
// reading the field is QLineEdit's own. The length is tested in FitToLength
// alone; event() hands a long field's events to its control first.
//
// Every edit is recorded as what it did. The field makes its own edits
// (paste, drop, an input method's text, a screen reader's, undo, a long
// field's keys); a short field's keys stay QLineEdit's, whose key handling
// also shows the cursor again after each, and are read by what the key
// types or from where QLineEdit leaves the cursor. A text set from outside
// ends the history, as QLineEdit::setText ends QLineEdit's.

#include <QClipboard>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "accessible_field.h"
#include "edit_history.h"
#include "long_line_control.h"

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace brennola {

class SingleLineEdit : public QLineEdit, public AccessibleField, private LongLineControl::Field {
    Q_OBJECT

public:
    // From this many characters on, a paint takes milliseconds.
    static constexpr qsizetype kSteadyCursorLength = 65536;

    // No length limit (QLineEdit's default is 32767).
    explicit SingleLineEdit(QWidget* parent = nullptr);
    ~SingleLineEdit() override;

    // Replaces the selection, or inserts at the cursor, with the first line
    // of the clipboard's text (`mode` Selection: the primary selection).
    void PasteFirstLine(QClipboard::Mode mode = QClipboard::Clipboard);

    // How many characters (see character_limit.h) the user may put into the
    // field by typing, pasting, dropping or an input method; 0 is no limit.
    // A text set from outside is not limited.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int characters);

    void ReplaceText(qsizetype start, qsizetype end, const QString& text) override;

    // Takes back the last step of editing, or makes again the one last taken
    // back, with the cursor and selection it had; nothing in a read-only
    // field.
    void Undo();
    void Redo();
    bool CanUndo() const { return !isReadOnly() && history_.CanUndo(); }
    bool CanRedo() const { return !isReadOnly() && history_.CanRedo(); }

    QRect CharacterRect(int position) const override;
    int PositionAt(const QPoint& point) const override;

protected:
    // A long field's control takes the events it handles; the rest are
    // QLineEdit's and the handlers below.
    bool event(QEvent* event) override;
    // Paste (Ctrl+V, Shift+Insert) goes through PasteFirstLine, undo and
    // redo through the field's own history; a key that would type past the
    // limit types what fits.
    void keyPressEvent(QKeyEvent* event) override;
    // The middle button pastes the primary selection's first line, where the
    // platform has one.
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The standard menu, whose items go through what the field does for
    // their keys.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A drop and an input method's committed text are edits of the field's
    // own: the first line, and what fits of it.
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    using Change = EditHistory::Change;
    using Marks = EditHistory::Marks;

    // Records a change that QLineEdit made, or ends the history for a text
    // set from outside (QLineEdit::textChanged).
    void OnTextChanged();
    // The change a key made that QLineEdit handled, from `before` to
    // `after`; the whole text, and `whole` set, when it was none that a key
    // makes.
    Change ChangeMade(const QString& before, const QString& after, bool& whole) const;
    // Puts QLineEdit into the echo mode for a text of `length` characters,
    // and gives a long text its control or takes it away.
    void FitToLength(qsizetype length);
    // QLineEdit blinks its cursor while it has the focus and repaints the
    // field at every blink. While the field is long, QLineEdit is told it has
    // no focus to blink for; the control draws the cursor itself.
    void StopBlinking() override;
    void StartBlinking();

    Marks CurrentMarks() const override;
    void SetMarks(Marks marks) override;
    // Makes `change`, with the inserted text cut to the limit, and records
    // it as `kind` or, without one, as the change itself tells; the cursor
    // after what went in. False when nothing was left to change.
    bool Edit(Change change) override;
    bool Edit(Change change, EditHistory::Kind kind);
    bool Make(Change change, std::optional<EditHistory::Kind> kind);
    // Makes `changes`, in order, and sets `after`; records nothing. QLineEdit
    // sends the accessibility events for them.
    void Replay(const std::vector<Change>& changes, Marks after);
    // The change that takes out the selection.
    Change SelectionRemoval() const override;
    void Copy() const override;
    // As QLineEdit offers a selection made by the mouse or a selecting key
    // to the platform's primary selection, where it has one.
    void OfferSelection() const override;
    void Cut() override;
    void DeleteSelection() override;
    // How much of `inserted` fits in place of [start, start + removed).
    qsizetype Fitting(qsizetype start, qsizetype removed, const QString& inserted) const;

    bool CursorShown() const override { return cursorShown_; }
    bool LineEditEvent(QEvent* event) override { return QLineEdit::event(event); }
    void StyleOption(QStyleOptionFrame* option) const override { initStyleOption(option); }

    EditHistory history_;
    // The text as the history last saw it, shared with QLineEdit's, and the
    // marks: a change QLineEdit makes is read against them.
    QString recordedText_;
    Marks marks_;
    bool edited_ = false;              // QLineEdit::textEdited came for the change under way
    bool replaying_ = false;           // Replay is setting the text
    std::optional<QString> replayed_;  // what it inserts, when one change
    QString keyText_;                  // of the key QLineEdit is handling
    int characterLimit_ = 0;
    // QLineEdit's rule for the cursor: shown from a focus in until the focus
    // goes, and while a drag hovers, but not after a drop.
    bool cursorShown_ = false;
    std::unique_ptr<LongLineControl> long_;
};

}  // namespace brennola
