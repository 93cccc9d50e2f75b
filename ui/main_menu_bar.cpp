/*
 * Matches Alt+letter accelerators against the mnemonics in the captions of the bar's entries:
 * OpenMenuFor goes from a letter to the menu it opens, and event drops a shortcut that hidden
 * entries alone answer to.
 */
#include "main_menu_bar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcutEvent>

namespace brennola {

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent) {}

bool MainMenuBar::OpenMenuFor(int letter) {
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(letter)));
    for (QAction* action : actions()) {
        if (action->isVisible() && action->isEnabled() && action->menu() != nullptr &&
            QKeySequence::mnemonic(action->text()) == wanted) {
            setActiveAction(action);
            // A menu with only hidden, disabled or separator items still counts as opened, with
            // none highlighted here.
            for (QAction* item : action->menu()->actions()) {
                if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
                    action->menu()->setActiveAction(item);
                    break;
                }
            }
            return true;
        }
    }
    return false;
}

bool MainMenuBar::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        const QKeySequence key = static_cast<const QShortcutEvent&>(*event).key();
        bool claimedByHidden = false;
        for (const QAction* action : actions()) {
            if (QKeySequence::mnemonic(action->text()) == key) {
                // One visible entry passes the event on, even after a hidden one with the same
                // accelerator, so the loop must finish before the key is swallowed.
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
