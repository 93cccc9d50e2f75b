#include "form_layout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include "result_panel.h"
#include "window_font.h"

namespace brennola {

namespace {

// What a description was made for when it does not say.
constexpr int kDefaultPixelsPerInch = 96;
constexpr int kDefaultTextHeight = 13;

int StoredNumber(const QWidget& form, const char* name, int fallback) {
    bool ok = false;
    const int value = form.property(name).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

bool HasOwnFont(const QWidget& widget) {
    return widget.testAttribute(Qt::WA_SetFont);
}

bool HeightFollowsFont(const QWidget& widget) {
    return qobject_cast<const QLineEdit*>(&widget) != nullptr ||
           qobject_cast<const QComboBox*>(&widget) != nullptr;
}

// A caption label. Result panels are labels too, but keep the size the
// description gives them.
bool SizesToCaption(const QWidget& widget) {
    return qobject_cast<const QLabel*>(&widget) != nullptr &&
           qobject_cast<const ResultPanel*>(&widget) == nullptr;
}

void SetPixelHeight(QWidget& widget, int pixels) {
    QFont font = widget.font();
    font.setPixelSize(pixels);
    widget.setFont(font);
}

void CollectControls(QWidget& parent, FormControls& controls) {
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        ControlBox box;
        box.geometry = child->geometry();
        box.heightFromFont = HeightFollowsFont(*child);
        box.ownFontPixels = HasOwnFont(*child) ? child->font().pixelSize() : 0;
        controls.widgets.push_back(child);
        controls.box.controls.push_back(box);
        // Group boxes are the containers; a combo box's inner field is not a
        // control of the form.
        if (qobject_cast<QGroupBox*>(child) != nullptr) {
            CollectControls(*child, controls);
        }
    }
}

}  // namespace

FormControls CaptureControls(QWidget& client) {
    FormControls controls;
    controls.box.client = client.size();
    if (client.minimumSize() == client.maximumSize()) {
        controls.box.client = client.minimumSize();
    }
    CollectControls(client, controls);
    return controls;
}

void ApplyControls(QWidget& client, const FormControls& controls, const FormBox& box) {
    for (std::size_t i = 0; i < controls.widgets.size(); ++i) {
        QWidget& widget = *controls.widgets[i];
        const ControlBox& control = box.controls[i];
        if (control.ownFontPixels != 0 && control.ownFontPixels != widget.font().pixelSize()) {
            SetPixelHeight(widget, control.ownFontPixels);
        }
        widget.setGeometry(control.geometry);
    }
    client.setFixedSize(box.client);
    for (QWidget* widget : controls.widgets) {
        if (SizesToCaption(*widget)) {
            const auto& label = static_cast<const QLabel&>(*widget);
            widget->resize(TextWidth(label.font(), label.text()), TextHeight(label.font()));
        }
    }
}

int FitFormToScreen(QMainWindow& form) {
    return FitFormToScreen(form, form.logicalDpiY());
}

int FitFormToScreen(QMainWindow& form, int screenPixelsPerInch) {
    QWidget* client = form.centralWidget();
    const int storedPpi = StoredNumber(form, "designPixelsPerInch", kDefaultPixelsPerInch);
    const int storedTextHeight = StoredNumber(form, "designTextHeight", kDefaultTextHeight);

    std::vector<QWidget*> fonted{&form};
    for (QWidget* widget : client->findChildren<QWidget*>()) {
        if (HasOwnFont(*widget)) {
            fonted.push_back(widget);
        }
    }
    for (QWidget* widget : fonted) {
        // Qt would turn points into pixels at the screen's resolution; the
        // description's sizes hold for its own.
        const int points = widget->font().pointSize();
        if (points > 0) {
            SetPixelHeight(*widget, FontPixelsForPoints(points, storedPpi));
        }
    }
    // Every font follows the screen as the window font does, so a control
    // whose own font repeats the window font's values (Label4) reads exactly
    // like its neighbours on any screen.
    for (QWidget* widget : fonted) {
        const int pixels = widget->font().pixelSize();
        if (pixels > 0) {
            SetPixelHeight(*widget, FontPixelsForScreen(pixels, screenPixelsPerInch, storedPpi));
        }
    }

    const int textHeight = TextHeight(form.font());
    const FormControls controls = CaptureControls(*client);
    ApplyControls(*client, controls, ScaleForm(controls.box, textHeight, storedTextHeight));
    // The frame is as large as the menu bar and the client area need, and
    // no larger or smaller: the user cannot resize the window.
    form.layout()->setSizeConstraint(QLayout::SetFixedSize);
    form.layout()->activate();
    return textHeight;
}

}  // namespace brennola
