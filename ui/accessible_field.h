#pragma once

// What a field's interface for screen readers asks of the field beyond what
// QLineEdit tells: where its characters stand, and edits made as the user's
// own.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

namespace brennola {

class AccessibleField {
public:
    // Where the character at `position` is drawn, in widget coordinates: its
    // cell on the text's line, whichever way its run goes. Empty for the end
    // of the text, the second half of a surrogate pair, a character that
    // takes no room and one that is not laid out for the view.
    virtual QRect CharacterRect(int position) const = 0;
    // The cursor position nearest to `point`, in widget coordinates, as a
    // click there places the cursor.
    virtual int PositionAt(const QPoint& point) const = 0;
    // Replaces [start, end) with the first line of `text`, as a step of its
    // own that can be taken back; nothing in a read-only field or for a
    // range outside the text.
    virtual void ReplaceText(qsizetype start, qsizetype end, const QString& text) = 0;

protected:
    ~AccessibleField() = default;
};

}  // namespace brennola
