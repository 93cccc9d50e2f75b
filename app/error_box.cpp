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

// The toolkit's box keeps its text in this label, which the view replaces.
QLabel* OwnLabel(const QMessageBox& box) {
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"), Qt::FindDirectChildrenOnly);
}

// The box as a screen reader meets it: an alert named by its caption whose
// value is the whole message (the toolkit's own would hand on the text of
// the hidden label, cut at a NUL), with the view as its text. The label put
// aside is none of its children: it would carry the message a second time,
// off the screen.
class AccessibleErrorBox : public QAccessibleWidget {
public:
    explicit AccessibleErrorBox(ErrorBox* box)
        : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> children = Children();
        return index >= 0 && index < children.size() ? children[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return static_cast<int>(Children().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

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

private:
    QList<QAccessibleInterface*> Children() const {
        const QLabel* aside = OwnLabel(*static_cast<const ErrorBox*>(widget()));
        if (aside != nullptr && !aside->isHidden()) {
            aside = nullptr;
        }
        QList<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            if (child != nullptr && child->object() != aside) {
                children.append(child);
            }
        }
        return children;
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
    QLabel* label = OwnLabel(*this);
    if (label == nullptr || layout() == nullptr || layout()->indexOf(label) < 0) {
        return;
    }
    delete layout()->replaceWidget(label, view_);
    label->hide();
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
