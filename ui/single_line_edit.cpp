#include "single_line_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <limits>

namespace brennola {

namespace {

bool IsLineBreak(QChar c) {
    switch (c.unicode()) {
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case u'\u0085':
        case u'\u2028':
        case u'\u2029':
            return true;
        default:
            return false;
    }
}

// The one field whose cursor stands still, and the blink period the platform
// gave before it did. The period is the application's, but only the focused
// field blinks, so only that field changes.
const QObject* steadyField = nullptr;
int platformFlashTime = 0;

void HoldCursorSteady(const QObject& field, bool steady) {
    QStyleHints& hints = *QGuiApplication::styleHints();
    if (steady && steadyField == nullptr) {
        steadyField = &field;
        platformFlashTime = hints.cursorFlashTime();
        hints.setCursorFlashTime(0);
    } else if (!steady && steadyField == &field) {
        steadyField = nullptr;
        hints.setCursorFlashTime(platformFlashTime);
    }
}

}  // namespace

QAction* SingleLineEdit::PasteAction(const QMenu& menu) {
    // The standard menu names its items only by their captions, in the
    // language loaded for QLineEdit, with the shortcut after a tab.
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu.actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == caption) {
            return action;
        }
    }
    return nullptr;
}

SingleLineEdit::SingleLineEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this] { UpdateCursorBlink(); });
}

SingleLineEdit::~SingleLineEdit() {
    HoldCursorSteady(*this, false);
}

void SingleLineEdit::UpdateCursorBlink() {
    HoldCursorSteady(*this, hasFocus() && text().size() >= kSteadyCursorLength);
}

void SingleLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    UpdateCursorBlink();
}

void SingleLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    UpdateCursorBlink();
}

QString SingleLineEdit::FirstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsLineBreak(text[i])) {
            return text.left(i);
        }
    }
    return text;
}

void SingleLineEdit::PasteFirstLine(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    // As QLineEdit's own paste: an empty clipboard still replaces a
    // selection, and nothing happens without one.
    const QString line = FirstLine(QGuiApplication::clipboard()->text(mode));
    if (!line.isEmpty() || hasSelectedText()) {
        insert(line);
    }
}

void SingleLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteFirstLine();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly() && rect().contains(event->position().toPoint())) {
            // The pointer, not a selection, marks where the text goes.
            deselect();
            PasteFirstLine(QClipboard::Selection);
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void SingleLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (menu == nullptr) {
        return;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = PasteAction(*menu)) {
        // Only QLineEdit's own paste goes; the menu's bookkeeping stays.
        disconnect(paste, &QAction::triggered, this, nullptr);
        connect(paste, &QAction::triggered, this, [this] { PasteFirstLine(); });
    }
    menu->popup(event->globalPos());
}

void SingleLineEdit::dropEvent(QDropEvent* event) {
    const QMimeData* dropped = event->mimeData();
    if (dropped == nullptr || !dropped->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString line = FirstLine(dropped->text());
    if (line.size() == dropped->text().size()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData cut;
    cut.setText(line);
    QDropEvent first(event->position(), event->possibleActions(), &cut, event->buttons(),
                     event->modifiers(), event->type());
    QLineEdit::dropEvent(&first);
    event->setDropAction(first.dropAction());
    event->setAccepted(first.isAccepted());
}

}  // namespace brennola
