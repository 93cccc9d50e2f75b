#include "main_menu_bar.h"

#include <QAction>
#include <QKeySequence>
#include <QShortcutEvent>

namespace brennola {

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent) {}

bool MainMenuBar::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        const QKeySequence key = static_cast<const QShortcutEvent&>(*event).key();
        bool claimedByHidden = false;
        for (const QAction* action : actions()) {
            if (QKeySequence::mnemonic(action->text()) == key) {
                if (action->isVisible()) {
                    return QMenuBar::event(event);
                }
                claimedByHidden = true;
            }
        }
        if (claimedByHidden) {
            return true;
        }
    }
    return QMenuBar::event(event);
}

}  // namespace brennola
