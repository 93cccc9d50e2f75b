#include "keyboard_navigation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>
#include <iterator>

namespace brennola {

namespace {

bool CanTakeFocus(const QWidget& widget) {
    return widget.isEnabled() && widget.isVisible();
}

bool IsWatchedKind(const QObject& object) {
    return qobject_cast<const QAbstractButton*>(&object) != nullptr ||
           qobject_cast<const QGroupBox*>(&object) != nullptr;
}

constexpr Qt::KeyboardModifiers kCommandModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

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
        if (IsWatchedKind(*widget)) {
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
    // An arrow with a modifier does nothing here, rather than QPushButton's
    // own move along the whole window's tab order.
    const bool plain = (key.modifiers() & kCommandModifiers) == Qt::NoModifier;
    switch (key.key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return !plain || MoveFocus(*control, false);
        case Qt::Key_Right:
        case Qt::Key_Down:
            return !plain || MoveFocus(*control, true);
        default:
            break;
    }
    // Shift only changes the letter's case, which accelerators ignore.
    if ((key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0) {
        return PressButtonFor(key);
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

bool KeyboardNavigation::PressButtonFor(const QKeyEvent& key) {
    if (key.text().isEmpty() || key.key() == Qt::Key_Space) {
        return false;
    }
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key.key())));
    for (QAbstractButton* button : window_.findChildren<QAbstractButton*>()) {
        if (CanTakeFocus(*button) && QKeySequence::mnemonic(button->text()) == wanted) {
            // The same press as Alt with the letter gives: the focus stays.
            button->animateClick();
            return true;
        }
    }
    return false;
}

}  // namespace brennola
