#pragma once

// A result panel: a caption centred in a raised one-pixel frame, written by
// the calculations and read as a whole sentence by a screen reader.

#include <QLabel>
#include <QPointer>
#include <QString>

namespace brennola {

class ResultPanel : public QLabel {
    Q_OBJECT

public:
    // Raised one-pixel bevel in the palette's light and dark roles, no inner
    // bevel, the caption centred both ways as plain text; takes no focus.
    explicit ResultPanel(QWidget* parent = nullptr);

    // The label that completes the panel's sentence on screen ("200 ml"
    // + "Zweitaktöl werden benötigt"). Its text becomes the panel's
    // accessible name while the caption is empty.
    void SetSentenceEnd(const QLabel* label);

    // Shows `caption` and names the panel "<caption> <sentence end>" for
    // assistive technology. Writing the caption already shown changes nothing.
    void SetCaption(const QString& caption);

private:
    void UpdateAccessibleName();

    QPointer<const QLabel> sentenceEnd_;
};

}  // namespace brennola
