/*
 * Shows a caption in a framed label and rebuilds the accessible name from it and a second label's
 * text, which is read afresh at each rebuild.
 */
#include "result_panel.h"

namespace brennola {

ResultPanel::ResultPanel(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setMidLineWidth(0);
    setAlignment(Qt::AlignCenter);
    // A result is never markup, whatever the calculation writes.
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void ResultPanel::SetSentenceEnd(const QLabel* label) {
    sentenceEnd_ = label;
    UpdateAccessibleName();
}

void ResultPanel::SetCaption(const QString& caption) {
    if (caption == text()) {
        return;
    }
    setText(caption);
    UpdateAccessibleName();
}

void ResultPanel::UpdateAccessibleName() {
    // The QPointer turns null once the other label is destroyed, so the next rebuild uses the
    // caption alone.
    const QString end = sentenceEnd_ ? sentenceEnd_->text() : QString();
    if (text().isEmpty()) {
        setAccessibleName(end);
    } else if (end.isEmpty()) {
        setAccessibleName(text());
    } else {
        setAccessibleName(text() + QLatin1Char(' ') + end);
    }
}

}  // namespace brennola
