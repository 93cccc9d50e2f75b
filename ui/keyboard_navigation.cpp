#include "keyboard_navigation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <algorithm>
#include <iterator>

#include "main_menu_bar.h"

namespace brennola {

namespace {

bool CanTakeFocus(const QWidget& widget) {
    return widget.isEnabled() && widget.isVisible();
}

bool IsWatched(const QWidget& widget) {
    return widget.focusPolicy() != Qt::NoFocus ||
           qobject_cast<const QGroupBox*>(&widget) != nullptr;
}

// An edit box, or a combo box with its field: the arrows and letters are its.
bool TakesText(const QWidget& widget) {
    return qobject_cast<const QLineEdit*>(&widget) != nullptr ||
           qobject_cast<const QComboBox*>(&widget) != nullptr;
}

// Alt with a character, which a field would take as typed. With Ctrl as well
// it is AltGr on Windows, and X11's AltGr is no Alt at all: both type.
bool IsAltCharacter(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held = key.modifiers();
    return (held & Qt::AltModifier) != 0 &&
           (held & (Qt::ControlModifier | Qt::MetaModifier)) == 0 && !key.text().isEmpty() &&
           key.text().front().isPrint();
}

// Where `widget` stands in the window's tab order: the first of it and its
// descendants in the focus chain. A group box is no tab stop, and Qt leaves
// it wherever it was created, but its controls have their place.
int TabPosition(const QWidget& widget, const std::vector<const QWidget*>& chain) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i] == &widget || widget.isAncestorOf(chain[i])) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(chain.size());
}

}  // namespace

KeyboardNavigation::KeyboardNavigation(QWidget& window) : QObject(&window), window_(window) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (IsWatched(*widget)) {
            widget->installEventFilter(this);
        }
    }
}

std::vector<QWidget*> KeyboardNavigation::ArrowStops(const QWidget& container) {
    std::vector<const QWidget*> chain;
    const QWidget* window = container.window();
    for (const QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        chain.push_back(w);
    }
    std::vector<QWidget*> stops;
    for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if ((child->focusPolicy() & Qt::TabFocus) != 0 || qobject_cast<QGroupBox*>(child)) {
            stops.push_back(child);
        }
    }
    std::stable_sort(stops.begin(), stops.end(), [&chain](const QWidget* a, const QWidget* b) {
        return TabPosition(*a, chain) < TabPosition(*b, chain);
    });
    return stops;
}

bool KeyboardNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    // A key the focused field did not want travels up to its parents; only
    // a key pressed on the watched control itself counts.
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == nullptr || control != QApplication::focusWidget()) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (IsAltCharacter(key)) {
        AltCharacter(key);
        return true;
    }
    if (TakesText(*control)) {
        return false;
    }
    // Shift and Ctrl change nothing about an arrow here. Alt with an arrow
    // does nothing, rather than QPushButton's own move along the whole
    // window's tab order.
    const bool alt = (key.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) != 0;
    switch (key.key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return alt || MoveFocus(*control, false);
        case Qt::Key_Right:
        case Qt::Key_Down:
            return alt || MoveFocus(*control, true);
        default:
            break;
    }
    // Shift only changes the letter's case, which accelerators ignore.
    if ((key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0 &&
        !key.text().isEmpty() && key.key() != Qt::Key_Space) {
        return PressButtonFor(key.key());
    }
    return false;
}

bool KeyboardNavigation::MoveFocus(QWidget& from, bool forward) {
    QWidget* container = from.parentWidget();
    if (container == nullptr) {
        return false;
    }
    const std::vector<QWidget*> stops = ArrowStops(*container);
    const auto at = std::find(stops.begin(), stops.end(), &from);
    if (at == stops.end()) {
        return false;
    }
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const std::ptrdiff_t start = std::distance(stops.begin(), at);
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        const std::ptrdiff_t i = ((forward ? start + step : start - step) % count + count) % count;
        QWidget* target = stops[static_cast<std::size_t>(i)];
        if (CanTakeFocus(*target)) {
            // As by Tab: an edit box entered this way selects its text.
            target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Nothing else can take the focus: the key is still spent on navigation.
    return true;
}

bool KeyboardNavigation::PressButtonFor(int key) {
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key)));
    for (QAbstractButton* button : window_.findChildren<QAbstractButton*>()) {
        if (CanTakeFocus(*button) && QKeySequence::mnemonic(button->text()) == wanted) {
            // At once, like the accelerator: the focus stays where it is.
            button->click();
            return true;
        }
    }
    return false;
}

void KeyboardNavigation::AltCharacter(const QKeyEvent& key) {
    if (PressButtonFor(key.key())) {
        return;
    }
    if (auto* form = qobject_cast<QMainWindow*>(&window_)) {
        if (auto* menus = qobject_cast<MainMenuBar*>(form->menuWidget())) {
            menus->OpenMenuFor(key.key());
        }
    }
}

}  // namespace brennola
