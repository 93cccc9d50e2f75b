#pragma once

// The keys of the window that Qt does not handle as the window needs:
// - the arrow keys on controls which take no typed text (push buttons and
//   group boxes), with or without Shift or Ctrl, move the focus to the
//   previous (Left, Up) or next (Right, Down) control of the same container,
//   in tab order and wrapping, skipping disabled and hidden controls; a group
//   box is a stop for the arrows although Tab passes it by;
// - on such a control a letter typed without Alt or Ctrl presses the button
//   whose accelerator it is ("&Kosten": K or k), as Alt with the letter does
//   anywhere;
// - Alt with a character is never typed into a field. Qt's shortcuts take
//   Alt with an accelerator's letter as it is; what reaches a control is
//   compared without regard to case: it presses the button that claims the
//   letter, or else opens the menu that does, or else does nothing. Ctrl+Alt
//   (AltGr on Windows) and AltGr keep typing their characters (€).
// Tab and Shift+Tab stay Qt's.

#include <QObject>
#include <QWidget>
#include <vector>

class QKeyEvent;

namespace brennola {

class KeyboardNavigation : public QObject {
    Q_OBJECT

public:
    // Watches every control under `window` that takes the focus, and every
    // group box, as they are now; owned by `window`.
    explicit KeyboardNavigation(QWidget& window);

    // The controls of `container` that the arrow keys step through, in tab
    // order: its own children that take the focus by Tab, and its group
    // boxes, which stand where their first control stands in the tab order.
    static std::vector<QWidget*> ArrowStops(const QWidget& container);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MoveFocus(QWidget& from, bool forward);
    bool PressButtonFor(int key);
    void AltCharacter(const QKeyEvent& key);

    QWidget& window_;
};

}  // namespace brennola
