#include "error_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

#include "error_text_view.h"

namespace brennola {

namespace {

// The box as a screen reader meets it: an alert named by its caption whose
// value is the whole message (the toolkit's own would hand on the text of
// the hidden label, cut at a NUL).
class AccessibleErrorBox : public QAccessibleWidget {
public:
    explicit AccessibleErrorBox(ErrorBox* box)
        : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text kind) const override {
        const auto* box = static_cast<const ErrorBox*>(widget());
        switch (kind) {
            case QAccessible::Name:
                return box->windowTitle();
            case QAccessible::Value:
                return box->TextView()->accessibleName();
            default:
                return QAccessibleWidget::text(kind);
        }
    }
};

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String(ErrorBox::staticMetaObject.className())) {
        return new AccessibleErrorBox(static_cast<ErrorBox*>(object));
    }
    if (className == QLatin1String(ErrorTextView::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    }
    return nullptr;
}

}  // namespace

ErrorBox::ErrorBox(const QString& text, const QString& caption, QWidget* parent)
    : QMessageBox(parent) {
    static const bool accessible = (QAccessible::installFactory(AccessibleFor), true);
    static_cast<void>(accessible);

    setIcon(QMessageBox::Critical);
    setWindowTitle(caption);
    setStandardButtons(QMessageBox::Ok);
    setDefaultButton(QMessageBox::Ok);
    // Plain text before the text itself: a field text is never read as
    // markup, not even once.
    setTextFormat(Qt::PlainText);
    setText(text);

    view_ = new ErrorTextView(text, this);
    PutViewInPlaceOfLabel();
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    view_->FitTo(screen != nullptr ? screen->availableGeometry().size() : QSize(640, 480));
    button(QMessageBox::Ok)->setFocus();
}

void ErrorBox::PutViewInPlaceOfLabel() {
    // The box's own label lays out its whole text at once, which takes
    // minutes for megabytes, and cannot break a word longer than a line.
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"), Qt::FindDirectChildrenOnly);
    if (label == nullptr || layout() == nullptr || layout()->indexOf(label) < 0) {
        return;
    }
    delete layout()->replaceWidget(label, view_);
    label->hide();
    label->setAccessibleName(view_->accessibleName());
}

void ErrorBox::changeEvent(QEvent* event) {
    // A change of style makes the toolkit's box build its layout anew, with
    // its label.
    QMessageBox::changeEvent(event);
    if (view_ != nullptr) {
        PutViewInPlaceOfLabel();
    }
}

}  // namespace brennola
