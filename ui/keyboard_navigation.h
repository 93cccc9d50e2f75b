#pragma once

// The keys that act on controls which take no typed text (push buttons and
// group boxes), over what Qt does by itself:
// - the arrow keys move the focus to the previous (Left, Up) or next (Right,
//   Down) control of the same container, in tab order and wrapping, skipping
//   disabled and hidden controls; a group box is a stop for the arrows
//   although Tab passes it by;
// - a letter typed without Alt or Ctrl presses the button whose accelerator
//   it is ("&Kosten": K or k), as Alt with the letter does anywhere. In an
//   edit or combo box the letter is typed instead, so nothing is watched
//   there.
// Tab, Shift+Tab and the Alt accelerators stay Qt's.

#include <QObject>
#include <QWidget>
#include <vector>

class QKeyEvent;

namespace brennola {

class KeyboardNavigation : public QObject {
    Q_OBJECT

public:
    // Watches every push button and group box under `window` as it is now;
    // owned by `window`.
    explicit KeyboardNavigation(QWidget& window);

    // The controls of `container` that the arrow keys step through, in tab
    // order: its own children that take the focus by Tab, and its group
    // boxes, which stand where their first control stands in the tab order.
    static std::vector<QWidget*> ArrowStops(const QWidget& container);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MoveFocus(QWidget& from, bool forward);
    bool PressButtonFor(const QKeyEvent& key);

    QWidget& window_;
};

}  // namespace brennola
