#pragma once

// The window's menu bar, in which a hidden menu is out of reach: QMenuBar
// still answers the accelerator of a hidden entry by taking the keyboard
// focus, with nothing to show.

#include <QMenuBar>

namespace brennola {

class MainMenuBar : public QMenuBar {
    Q_OBJECT

public:
    explicit MainMenuBar(QWidget* parent = nullptr);

    // Opens the shown, enabled menu whose accelerator is `letter` (a Qt::Key,
    // compared without regard to case) with its first item highlighted, as
    // Alt with the letter does. Gives whether a menu opened.
    bool OpenMenuFor(int letter);

protected:
    // Swallows an Alt+letter that only hidden entries claim; every other
    // event is QMenuBar's.
    bool event(QEvent* event) override;
};

}  // namespace brennola
