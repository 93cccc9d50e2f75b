#pragma once

// What a screen reader gets of a DropDownComboBox: a combo box named by its
// label, as every other field is, whose value is the text in its field.
// Qt's own interface for a combo box names it by that text on Unix ("50,
// combo box"), so that the label is heard nowhere.

#include <QAccessibleWidget>
#include <QString>
#include <QStringList>

namespace brennola {

class DropDownComboBox;

class DropDownComboBoxAccessible : public QAccessibleWidget {
public:
    explicit DropDownComboBoxAccessible(DropDownComboBox* box);

    // The list (0) and the field (1), as Qt's own has them; the field holds
    // the focus.
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;

    // The name as QAccessibleWidget gives it (the buddy label's text); the
    // value is the field's text, the accelerator Down.
    QString text(QAccessible::Text kind) const override;
    // Expandable, expanded while the list is open, editable.
    QAccessible::State state() const override;

    // Showing the list, or pressing the box, opens the list or closes it.
    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& actionName) const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    DropDownComboBox& Box() const;
};

}  // namespace brennola
