#pragma once

// What a screen reader gets of a SingleLineEdit: the field's whole text, its
// cursor and its selection, whatever echo mode the field is in.
//
// A long field is in NoEcho mode, so that QLineEdit lays out nothing, and
// QLineEdit's own accessible interface then calls it a password field and
// hides its text. This interface answers as that one answers for a field in
// Normal mode, at every length and in every mode, and never reports a
// password field.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPoint>
#include <QRect>
#include <QString>

class QLineEdit;

namespace brennola {

class AccessibleField;

class SingleLineEditAccessible : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    // For `edit`, which is `field` as well.
    SingleLineEditAccessible(QLineEdit* edit, AccessibleField& field);

    // Editable text, selectable, read-only as the field is; never a password.
    QAccessible::State state() const override;
    // The value is the whole text; the name, accelerator and description as
    // QAccessibleWidget gives them (a buddy label names the field; a combo
    // box's field is named as the box), with the placeholder as the
    // description when there is no other.
    QString text(QAccessible::Text kind) const override;
    // A new value replaces the whole text as an edit that can be undone,
    // when the field's validator accepts it.
    void setText(QAccessible::Text kind, const QString& text) override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // Offsets count UTF-16 code units, as the field's positions do. One
    // selection at most, with index 0. An offset of -2 in the text-at
    // queries is the cursor, -1 the end.
    void addSelection(int startOffset, int endOffset) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    int cursorPosition() const override;
    QRect characterRect(int offset) const override;
    int selectionCount() const override;
    int offsetAtPoint(const QPoint& point) const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    // The word or sentence at the end of the text is none: empty, with both
    // offsets -1, as for a character there. For a character or a word the
    // queries read only the part of a long text around the offset that holds
    // their answer.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    void removeSelection(int selectionIndex) override;
    void setCursorPosition(int position) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int characterCount() const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // Edits as the user's own, through AccessibleField::ReplaceText, so that
    // undo, textChanged and the accessibility events follow. Inserted text
    // keeps its first line only. A read-only field and offsets outside the
    // text change nothing.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    class PlainText;
    using Query = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*,
                                                        int*) const;

    QLineEdit& Field() const;
    // Answers `query` for the item of `boundaryType` at `offset`, reading as
    // little of the text around it as holds the answer.
    QString Around(int offset, QAccessible::TextBoundaryType boundaryType, Query query,
                   int* startOffset, int* endOffset) const;
    void Edit(int start, int end, const QString& text);

    AccessibleField& field_;
};

}  // namespace brennola
