#pragma once

// The application object: the title, the icon, the main form, the message
// loop and the display of errors raised by handlers.

#include <QApplication>
#include <QPointer>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form.h"

namespace brennola {

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    static TApplication* Instance() noexcept;

    // The title: what the taskbar entry shows and the caption of every
    // error box, read back from the application when a box is shown.
    std::string Title() const;
    void SetTitle(const std::string& title);

    // Makes a form of class Form, stores it in `reference` before its
    // OnCreate runs, and makes the first form the main form. If building
    // raises, the reference stays empty, the half-built form is released and
    // the error passes on.
    template <typename Form>
    void CreateForm(Form*& reference) {
        reference = nullptr;  // stays empty if building raises
        NoteFormClass(Form::staticMetaObject);
        auto form = std::make_unique<Form>();
        reference = form.get();
        AdoptForm(std::move(form));
        reference->DoCreate();
    }

    TForm* MainForm() const noexcept { return mainForm_; }

    // Shows the main form and handles events until the quit request is
    // taken, or until SIGTERM, SIGHUP or SIGINT ends the session; gives the
    // exit status (0). Returns at once without a main form.
    int RunMessageLoop();

    // Posts the request to quit: events already queued are still handled.
    void RequestQuit();

    // The default display of an error that escaped a handler (Dispatch):
    // resets the floating-point unit, so the next calculation starts as in a
    // fresh program, ends a mouse capture or an open menu, and shows the
    // message with the full-stop rule of ErrorBoxText under the title. Never
    // raises: if the box itself cannot be shown (out of memory), the loop
    // goes on without it. Without an application it can only tell standard
    // error.
    static void ReportError(QObject* sender, std::string_view message) noexcept;

    // A modal ErrorBox owned by the main form: error icon, the whole text as
    // plain text, the caption and a single OK button. No input reaches the
    // program's windows while it is up; afterwards the window that was active
    // is active again and its focused control has the focus again.
    void ShowErrorBox(const std::string& text, const std::string& caption);

protected:
    bool event(QEvent* event) override;

private:
    // The form's captions are looked up under its class name, in no
    // translation of the toolkit's.
    static void NoteFormClass(const QMetaObject& form);
    void AdoptForm(std::unique_ptr<TForm> form);

    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

}  // namespace brennola
