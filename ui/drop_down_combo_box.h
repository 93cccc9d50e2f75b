#pragma once

// An editable drop-down combo box: the user types any text into its field or
// picks an item of its list, and the field shows exactly what was typed or
// picked. A screen reader hears it named by its label
// (DropDownComboBoxAccessible).

#include <QComboBox>

class QKeyEvent;
class QShowEvent;
class QWheelEvent;

namespace brennola {

class SingleLineEdit;

class DropDownComboBox : public QComboBox {
    Q_OBJECT
    // How many characters the user may type into the field; 0 means no limit.
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

public:
    // Editable, items kept in their order, Enter adds nothing to the list and
    // typing completes nothing: Qt's inline completion would turn a typed "2"
    // into "20". No item is selected until the user picks one, so the field
    // shows the text stored for it even after items are added. The field is a
    // SingleLineEdit. The wheel neither gives it the focus nor changes it
    // while it lacks the focus.
    explicit DropDownComboBox(QWidget* parent = nullptr);

    int maxLength() const;
    // Limits what the user puts into the field to `length` characters as
    // they show (0: no limit; see SingleLineEdit::SetCharacterLimit). Text
    // already in the field that is longer is cut to the limit.
    void setMaxLength(int length);

    // The item whose text is the field's text, exactly; -1 when none is.
    // Unlike currentIndex(), this follows what the user typed.
    int ShownItem() const;

    // Opens the list with the shown item as its current row, or with no
    // current row when the field's text is no item.
    void showPopup() override;

protected:
    // Up and PageUp step to the item before the shown one, Down and PageDown
    // to the one after it, stopping at the ends; from a text that is no item
    // the first step goes to the first item. Alt+Up and Alt+Down stay Qt's.
    void keyPressEvent(QKeyEvent* event) override;

    // Until the box is first shown, a new font leaves the list's popup
    // unbuilt; it is built when first needed, in the box's font then.
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // While the box has the focus, a notch away from the user steps up the
    // list and one towards the user steps down, as Up and Down do. Without
    // the focus the wheel passes to the parent.
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class DropDownComboBoxAccessible;

    // Puts the item `steps` away from the shown one into the field, whole
    // and selected (negative: towards the first item).
    void StepItem(int steps);

    // Whether QComboBox has built the popup of the list yet.
    bool PopupMade() const;

    SingleLineEdit* field_;  // the line edit, owned by the box
    int wheelAngle_ = 0;     // the part of a notch not yet turned into a step
    bool shown_ = false;
};

}  // namespace brennola
