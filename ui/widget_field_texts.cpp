/*
 * Reads and writes control texts by object name: each call looks the widget up afresh, then
 * chooses the accessor by its runtime type. The accepted kinds differ by direction: a combo box
 * can be read but not written.
 */
#include "widget_field_texts.h"

#include <QComboBox>
#include <QLineEdit>
#include <stdexcept>

#include "result_panel.h"

namespace brennola {

namespace {

// Passes the size because a string_view need not end in a NUL.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::invalid_argument NoSuchControl(std::string_view control) {
    return std::invalid_argument("no control that holds a text is named " + std::string(control));
}

}  // namespace

QWidget& WidgetFieldTexts::Find(std::string_view control) const {
    // Searches descendants at every depth, but not the root itself.
    QWidget* widget = root_.findChild<QWidget*>(FromUtf8(control));
    if (widget == nullptr) {
        throw NoSuchControl(control);
    }
    return *widget;
}

std::string WidgetFieldTexts::Text(std::string_view control) const {
    QWidget& widget = Find(control);
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        return edit->text().toStdString();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        return combo->currentText().toStdString();
    }
    // A widget of another kind raises the same exception as a missing name.
    throw NoSuchControl(control);
}

void WidgetFieldTexts::SetText(std::string_view control, std::string_view text) {
    QWidget& widget = Find(control);
    const QString value = FromUtf8(text);
    if (auto* panel = qobject_cast<ResultPanel*>(&widget)) {
        panel->SetCaption(value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        edit->setText(value);
    } else {
        throw NoSuchControl(control);
    }
}

}  // namespace brennola
