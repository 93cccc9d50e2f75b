#include "command_button.h"

#include <QKeyEvent>
#include <QShortcutEvent>

namespace brennola {

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
    // Outside a dialog QPushButton reacts to Enter only as a default button,
    // and a default button would catch Enter typed into a field as well.
    setAutoDefault(false);
    setDefault(false);
}

CommandButton::CommandButton(const QString& text, QWidget* parent) : CommandButton(parent) {
    setText(text);
}

bool CommandButton::event(QEvent* event) {
    // The only shortcut a command button holds is the one its caption marks.
    if (event->type() == QEvent::Shortcut &&
        !static_cast<const QShortcutEvent&>(*event).isAmbiguous()) {
        click();
        return true;
    }
    return QPushButton::event(event);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool modified =
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
    if (enter && !modified) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace brennola
