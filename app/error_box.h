#pragma once

// The box in which the application shows an error: a message box with the
// error icon, the caption, a single OK button and the message, whole, in an
// ErrorTextView that keeps the box on its screen however long the message.

#include <QMessageBox>
#include <QString>

namespace brennola {

class ErrorTextView;

class ErrorBox : public QMessageBox {
    Q_OBJECT

public:
    // text() gives `text` as it is; the view shows it.
    ErrorBox(const QString& text, const QString& caption, QWidget* parent = nullptr);

    ErrorTextView* TextView() const noexcept { return view_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void PutViewInPlaceOfLabel();

    ErrorTextView* view_ = nullptr;
};

}  // namespace brennola
