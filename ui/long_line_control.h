#pragma once

// What a field does through its own layout once its text is long:
// QLineEdit is in NoEcho then and lays out nothing, so this control takes
// over everything that needs the line's layout, as QLineEdit would do it:
// the keys that move the cursor, select, type and delete; the mouse's clicks,
// drags and double and triple clicks; where a dragged text goes; what an input
// method composes, and where it is told the cursor stands; and the paint,
// which draws only what shows around the cursor (LongLineView) and a cursor
// that stands still. The field hands it its events first (Handle); the text,
// the cursor and the selection stay QLineEdit's.

#include <QElapsedTimer>
#include <QFont>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

#include "edit_history.h"
#include "long_line_view.h"

class QDropEvent;
class QEvent;
class QInputMethodEvent;
class QInputMethodQueryEvent;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;
class QStyle;
class QStyleOptionFrame;

namespace brennola {

class LongLineControl : public QObject {
public:
    // What the control asks of its field beyond what QLineEdit offers: the
    // field's own edits, which it records, and QLineEdit's handlers and
    // cursor as the field keeps them.
    class Field {
    public:
        // Makes `change` as an edit of the user's, with the cursor after it;
        // false when nothing was left to change.
        virtual bool Edit(EditHistory::Change change) = 0;
        virtual EditHistory::Marks CurrentMarks() const = 0;
        virtual void SetMarks(EditHistory::Marks marks) = 0;
        virtual EditHistory::Change SelectionRemoval() const = 0;
        virtual void Copy() const = 0;
        virtual void Cut() = 0;
        virtual void DeleteSelection() = 0;
        virtual void OfferSelection() const = 0;
        // Whether QLineEdit would show its cursor now.
        virtual bool CursorShown() const = 0;
        // QLineEdit's own handling of `event`, and the end of the blinking
        // that QLineEdit starts for a focus.
        virtual bool LineEditEvent(QEvent* event) = 0;
        virtual void StopBlinking() = 0;
        virtual void StyleOption(QStyleOptionFrame* option) const = 0;

    protected:
        ~Field() = default;
    };

    // Takes over `edit`, which is `field` too, for as long as it lives;
    // `edit` outlives it.
    LongLineControl(QLineEdit& edit, Field& field);

    // What QLineEdit types for `event`: empty for a key that types nothing.
    // (A QLineEdit asked instead would tell a screen reader what it typed.)
    static QString TypedBy(const QKeyEvent& event);

    // Handles `event` in QLineEdit's stead; false for an event it leaves to
    // the field.
    bool Handle(QEvent& event);

    // After a change of the text that put `inserted` in, where known.
    void TextChanged(const std::optional<QString>& inserted);

    // As AccessibleField::CharacterRect and PositionAt, by the layout the
    // last paint made: a point maps to the text as that paint showed it.
    QRect CharacterRect(int position) const;
    int PositionAt(const QPoint& point) const;

private:
    bool MoveOrSelect(const QKeyEvent& event);
    bool EditByKey(const QKeyEvent& event);
    bool Press(QMouseEvent& event);
    bool Drag(QMouseEvent& event);
    bool DoubleClick(QMouseEvent& event);
    void Release();
    bool DragMove(QDropEvent& event);
    void Compose(const QInputMethodEvent& event);
    void AnswerInputMethod(QInputMethodQueryEvent& event) const;
    void Paint();

    // The selection grows or shrinks at the cursor; its other end stays.
    void ExtendSelection(qsizetype to);
    void Remove(qsizetype start, qsizetype end);
    // The line the text stands on, where QLineEdit would stand it.
    QRect LineRect() const;
    // Lays out what shows of the text, for a paint or a mouse position.
    void UpdateView() const;

    QLineEdit& edit_;
    Field& field_;
    mutable LongLineView view_;
    // The direction of the whole text, as QString::isRightToLeft tells it,
    // and whether the text holds no character that could decide it.
    bool rightToLeft_ = false;
    bool neutral_ = true;
    bool selecting_ = false;  // a press, until its release
    int selectFrom_ = 0;      // where that press's selection starts
    QElapsedTimer tripleClick_;
    QPoint tripleClickAt_;

    // What the line's place was measured for, and the place.
    struct Measured {
        QSize size;
        QFont font;
        const QStyle* style = nullptr;
        bool frame = true;
        QMargins textMargins;
        QMargins contentsMargins;
        int alignment = 0;
        QRect contents;
        friend bool operator==(const Measured&, const Measured&) = default;
    };
    mutable Measured measured_;
    mutable QRect line_;
};

}  // namespace brennola
