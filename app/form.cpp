#include "form.h"

#include <QCloseEvent>

#include "application.h"
#include "event_dispatch.h"

namespace brennola {

TForm::TForm(QWidget* parent) : QMainWindow(parent) {}

void TForm::DoCreate() {
    if (OnCreate) {
        Dispatch(this, [this] { OnCreate(this); });
    }
}

void TForm::Close() {
    bool canClose = true;
    if (OnCloseQuery) {
        OnCloseQuery(this, canClose);
    }
    if (!canClose) {
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) {
        OnClose(this, action);
    }
    if (action == TCloseAction::caNone) {
        return;
    }
    // The program has no form but the main form: any action but none ends
    // the program.
    TApplication* application = TApplication::Instance();
    if (application != nullptr && application->MainForm() == this) {
        application->RequestQuit();
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    // The toolkit would hide the window itself; the close sequence decides,
    // and the window stays on screen until the loop has ended.
    event->ignore();
    Dispatch(this, [this] { Close(); });
}

}  // namespace brennola
