#include "drop_down_combo_box.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFrame>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>

#include "drop_down_combo_box_accessible.h"
#include "single_line_edit.h"

namespace brennola {

namespace {

// One notch of a common mouse wheel, in eighths of a degree.
constexpr int kNotch = 120;

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String(DropDownComboBox::staticMetaObject.className())) {
        if (auto* box = qobject_cast<DropDownComboBox*>(object)) {
            return new DropDownComboBoxAccessible(box);
        }
    }
    return nullptr;
}

}  // namespace

DropDownComboBox::DropDownComboBox(QWidget* parent)
    : QComboBox(parent), field_(new SingleLineEdit(this)) {
    static const bool accessible = (QAccessible::installFactory(AccessibleFor), true);
    static_cast<void>(accessible);
    // setLineEdit makes the box editable. setEditable(true) would first build
    // the list's popup, which most boxes never open, and a line edit to throw
    // away.
    setLineEdit(field_);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // QComboBox selects the first item added to an empty list unless a
    // placeholder is set. For an editable box the placeholder is never drawn
    // (its field shows the text), so a blank one only keeps the stored text
    // in the field with no item selected.
    setPlaceholderText(QStringLiteral(" "));
    // Qt's default takes the focus on a wheel turn, so a turn meant for
    // nothing in particular would both change the ratio and move the focus.
    setFocusPolicy(Qt::StrongFocus);
}

int DropDownComboBox::maxLength() const {
    return field_->CharacterLimit();
}

void DropDownComboBox::setMaxLength(int length) {
    field_->SetCharacterLimit(length);
}

int DropDownComboBox::ShownItem() const {
    return findText(currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

void DropDownComboBox::showPopup() {
    QComboBox::showPopup();
    // Qt starts the list from the item last picked, which may no longer be
    // what the field shows.
    const int shown = ShownItem();
    QAbstractItemView* list = view();
    if (shown < 0) {
        list->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex item = model()->index(shown, modelColumn(), rootModelIndex());
    list->setCurrentIndex(item);
    list->scrollTo(item);
}

bool DropDownComboBox::PopupMade() const {
    // The popup is the box's only frame among its children; the field is no
    // frame.
    return findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

void DropDownComboBox::changeEvent(QEvent* event) {
    // QComboBox builds the popup on every font change to hand it the font.
    // Built later, the popup takes the box's font by itself, and the size
    // hint is computed again at the first show.
    if (event->type() == QEvent::FontChange && !shown_ && !PopupMade() &&
        sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) {
        QResizeEvent placeField(size(), size());
        QComboBox::resizeEvent(&placeField);
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void DropDownComboBox::showEvent(QShowEvent* event) {
    shown_ = true;
    QComboBox::showEvent(event);
}

void DropDownComboBox::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == 0;
    if (plain) {
        switch (event->key()) {
            case Qt::Key_Up:
            case Qt::Key_PageUp:
                StepItem(-1);
                event->accept();
                return;
            case Qt::Key_Down:
            case Qt::Key_PageDown:
                StepItem(1);
                event->accept();
                return;
            default:
                break;
        }
    }
    QComboBox::keyPressEvent(event);
}

void DropDownComboBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus() || view()->isVisible()) {
        event->ignore();
        return;
    }
    // A fine-grained wheel or touchpad sends parts of a notch; only whole
    // notches step.
    wheelAngle_ += event->angleDelta().y();
    const int notches = wheelAngle_ / kNotch;
    wheelAngle_ -= notches * kNotch;
    if (notches != 0) {
        StepItem(-notches);
    }
    event->accept();
}

void DropDownComboBox::StepItem(int steps) {
    if (count() == 0 || steps == 0) {
        return;
    }
    const int shown = ShownItem();
    const int target = shown < 0 ? 0 : std::clamp(shown + steps, 0, count() - 1);
    if (target == shown) {
        return;
    }
    if (target == currentIndex()) {
        // The item last picked, typed over since: setCurrentIndex would see
        // no change and leave the typed text.
        setEditText(itemText(target));
    } else {
        setCurrentIndex(target);
    }
    lineEdit()->selectAll();
}

}  // namespace brennola
