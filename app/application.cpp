#include "application.h"

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <cstdio>

#include "calc/regional_settings.h"
#include "error_box.h"
#include "error_display.h"
#include "float_unit.h"
#include "large_blocks.h"
#include "termination_signals.h"
#include "toolkit_translation.h"

#if defined(_WIN32)
#include <windows.h>
#include <QAbstractNativeEventFilter>
#endif

namespace brennola {

namespace {

#if defined(_WIN32)
// The two notifications of Windows that the application acts on itself.
class WindowsNotifications : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray&, void* message, qintptr* result) override {
        const MSG& msg = *static_cast<MSG*>(message);
        switch (msg.message) {
            case WM_WININICHANGE:
                // A change of the regional settings: the thread's locale is
                // reset to the user's default before the separator is read again.
                SetThreadLocale(LOCALE_USER_DEFAULT);
                ReadRegionalSettings();
                return false;
            case WM_ENDSESSION:
                if (msg.wParam == FALSE) {
                    return false;  // the shutdown or logoff was called off
                }
                // The session ends: the loop ends at once, with the teardown and
                // status 0, but without the close sequence. The toolkit's own
                // handling asks the application to quit, which may close its
                // windows first.
                QCoreApplication::exit(0);
                *result = 0;
                return true;
            default:
                return false;
        }
    }
};
#endif

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The close sequence ends the program, not the last hidden window.
    setQuitOnLastWindowClosed(false);
    InstallToolkitTranslation(*this);
    ReturnLargeBlocksWhenFreed();
#if defined(_WIN32)
    static WindowsNotifications notifications;
    installNativeEventFilter(&notifications);
#endif
}

// The forms go first, with their windows; then the application itself.
TApplication::~TApplication() {
    mainForm_ = nullptr;
    forms_.clear();
}

TApplication* TApplication::Instance() noexcept {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

std::string TApplication::Title() const {
    return applicationDisplayName().toStdString();
}

void TApplication::SetTitle(const std::string& title) {
    setApplicationDisplayName(QString::fromStdString(title));
}

void TApplication::NoteFormClass(const QMetaObject& form) {
    // uic names the context after the form's class, without its namespace.
    const QByteArray name(form.className());
    const qsizetype separator = name.lastIndexOf("::");
    AddProgramContext(separator < 0 ? name.constData() : name.constData() + separator + 2);
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
        // Its window exists from now on, though it is not yet shown.
        mainForm_->winId();
    }
    forms_.push_back(std::move(form));
}

int TApplication::RunMessageLoop() {
    if (mainForm_ == nullptr) {
        return 0;
    }
    // A logout, a shutdown or a kill ends the program as the end of a
    // session does: at once, without the close sequence, with the teardown
    // and status 0.
    const TerminationSignals sessionEnd([] { QCoreApplication::exit(0); });
#if defined(_WIN32)
    // The show request the process was started with.
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0 &&
        startup.wShowWindow == SW_SHOWMINNOACTIVE) {
        mainForm_->showMinimized();
    } else if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0 &&
               startup.wShowWindow == SW_SHOWMAXIMIZED) {
        mainForm_->showMaximized();
    } else {
        mainForm_->show();
    }
#else
    mainForm_->show();
#endif
    return exec();
}

void TApplication::RequestQuit() {
    // Queued, so that what is already waiting is still handled first.
    QMetaObject::invokeMethod(
        this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TApplication::ReportError(QObject* /*sender*/, std::string_view message) noexcept {
    // Nothing of the failed calculation may survive into the next one.
    ResetFloatUnit();
    TApplication* application = Instance();
    if (application == nullptr) {
        std::fputs("brennola: error in a handler without an application\n", stderr);
        return;
    }
    try {
        // End a mouse capture or an open menu before the box takes over.
        if (QWidget* grabber = QWidget::mouseGrabber()) {
            grabber->releaseMouse();
        }
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        application->ShowErrorBox(ErrorBoxText(message), application->Title());
    } catch (...) {
        // Showing the box failed itself (out of memory): the loop goes on.
    }
}

void TApplication::ShowErrorBox(const std::string& text, const std::string& caption) {
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focused = active ? active->focusWidget() : nullptr;

    ErrorBox box(QString::fromStdString(text), QString::fromStdString(caption), mainForm_);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    if (active) {
        active->activateWindow();
        if (focused) {
            focused->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadRegionalSettings();
    }
    return QApplication::event(event);
}

}  // namespace brennola
