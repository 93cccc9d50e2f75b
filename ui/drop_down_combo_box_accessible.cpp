/*
 * Answers a screen reader's questions about a DropDownComboBox by reading the live box at each
 * call, with no copy of its state. The child methods share one numbering, list 0 and field 1. The
 * state, index and action queries check PopupMade() before they touch view(), so that they don't
 * build the popup just to look at it.
 */
#include "drop_down_combo_box_accessible.h"

#include <QAbstractItemView>
#include <QKeySequence>
#include <QLineEdit>

#include "drop_down_combo_box.h"

namespace brennola {

DropDownComboBoxAccessible::DropDownComboBoxAccessible(DropDownComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox) {}

DropDownComboBox& DropDownComboBoxAccessible::Box() const {
    // The unchecked cast holds because the constructor takes nothing but a DropDownComboBox.
    return *static_cast<DropDownComboBox*>(widget());
}

QAccessibleInterface* DropDownComboBoxAccessible::child(int index) const {
    // Asking for child 0 does build the popup if there is none yet, since view() has to return a
    // list.
    if (index == 0) {
        return QAccessible::queryAccessibleInterface(Box().view());
    }
    if (index == 1) {
        return QAccessible::queryAccessibleInterface(Box().lineEdit());
    }
    return nullptr;
}

int DropDownComboBoxAccessible::childCount() const {
    return 2;
}

QAccessibleInterface* DropDownComboBoxAccessible::childAt(int x, int y) const {
    const QLineEdit& field = *Box().lineEdit();
    // Both the rectangle and the point are in screen coordinates. A point outside the field, on
    // the arrow for instance, gives no child.
    if (QRect(field.mapToGlobal(QPoint(0, 0)), field.size()).contains(x, y)) {
        return child(1);
    }
    return nullptr;
}

int DropDownComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) {
        return -1;
    }
    if (child->object() == Box().lineEdit()) {
        return 1;
    }
    // Asking for the list would make it.
    if (Box().PopupMade() && child->object() == Box().view()) {
        return 0;
    }
    return -1;
}

QAccessibleInterface* DropDownComboBoxAccessible::focusChild() const {
    // The box is its field's focus proxy, so the field never takes the focus
    // itself; but it is where the focus is.
    return child(1);
}

QString DropDownComboBoxAccessible::text(QAccessible::Text kind) const {
    QString answer;
    if (kind == QAccessible::Value) {
        answer = Box().currentText();
    } else if (kind == QAccessible::Accelerator) {
        answer = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    }
    // Kinds not handled above, the name among them, leave the answer empty and go to
    // QAccessibleWidget, as does the value of an empty field.
    return answer.isEmpty() ? QAccessibleWidget::text(kind) : answer;
}

QAccessible::State DropDownComboBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // The order matters: view() is reached only once the popup exists.
    state.expanded = Box().PopupMade() && Box().view()->isVisible();
    state.editable = true;
    return state;
}

QStringList DropDownComboBoxAccessible::actionNames() const {
    return {showMenuAction(), pressAction()};
}

QString DropDownComboBoxAccessible::localizedActionDescription(const QString& actionName) const {
    if (actionName == showMenuAction() || actionName == pressAction()) {
        return QComboBox::tr("Open the combo box selection popup");
    }
    return {};
}

void DropDownComboBoxAccessible::doAction(const QString& actionName) {
    if (actionName != showMenuAction() && actionName != pressAction()) {
        return;
    }
    if (Box().PopupMade() && Box().view()->isVisible()) {
        Box().hidePopup();
    } else {
        Box().showPopup();
    }
}

QStringList DropDownComboBoxAccessible::keyBindingsForAction(const QString&) const {
    return {};
}

}  // namespace brennola
