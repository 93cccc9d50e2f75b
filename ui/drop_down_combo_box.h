#pragma once

// An editable drop-down combo box: the user types any text into its field or
// picks an item of its list, and the field shows exactly what was typed or
// picked.

#include <QComboBox>

namespace brennola {

class DropDownComboBox : public QComboBox {
    Q_OBJECT
    // How many characters the user may type into the field; 0 means no limit.
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

public:
    // Editable, items kept in their order, Enter adds nothing to the list and
    // typing completes nothing: Qt's inline completion would turn a typed "2"
    // into "20". No item is selected until the user picks one, so the field
    // shows the text stored for it even after items are added.
    explicit DropDownComboBox(QWidget* parent = nullptr);

    int maxLength() const;
    // Limits typing to `length` characters (0: no limit). Text already in the
    // field that is longer is cut to the limit.
    void setMaxLength(int length);
};

}  // namespace brennola
