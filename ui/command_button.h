#pragma once

// A push button for a command: Enter presses it while it has the focus. It is
// never a default button, so Enter elsewhere in the window presses nothing.
// Its accelerator clicks it at once: the command runs on the texts as they
// are at the key press, before the next key is handled.

#include <QPushButton>

class QEvent;
class QKeyEvent;

namespace brennola {

class CommandButton : public QPushButton {
    Q_OBJECT

public:
    explicit CommandButton(QWidget* parent = nullptr);
    explicit CommandButton(const QString& text, QWidget* parent = nullptr);

protected:
    // The accelerator (Alt with the underlined letter) clicks at once, where
    // QPushButton would animate the press and click 100 ms later. An
    // accelerator that two controls share still only moves the focus.
    bool event(QEvent* event) override;

    // Enter or Return with no Shift, Ctrl or Alt clicks the button once;
    // every other key goes to QPushButton (Space presses it as usual).
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace brennola
