#pragma once

// A push button for a command: Enter presses it while it has the focus. It is
// never a default button, so Enter elsewhere in the window presses nothing.

#include <QPushButton>

class QKeyEvent;

namespace brennola {

class CommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CommandButton(QWidget* parent = nullptr);
    explicit CommandButton(const QString& text, QWidget* parent = nullptr);

protected:
    // Enter or Return with no Shift, Ctrl or Alt clicks the button once;
    // every other key goes to QPushButton (Space presses it as usual).
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace brennola
