#include "startup.h"

#include <QMessageBox>
#include <QtGlobal>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

#include "application.h"
#include "calc/errors.h"
#include "calc/regional_settings.h"
#include "deferred_icon_style.h"
#include "error_display.h"
#include "float_unit.h"
#include "program_icon.h"

namespace brennola {

namespace {

// The program's windows cannot be made: there is no display to open, or the
// toolkit cannot make its windows there.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EOutOfResources"; }
};

std::string moduleName = "brennola";
QtMessageHandler previousHandler = nullptr;

std::string ClassNameOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error)) {
        return own->ClassName();
    }
#if defined(__GNUG__)
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status);
    if (status == 0 && demangled != nullptr) {
        std::string name(demangled);
        std::free(demangled);
        return name;
    }
#endif
    return typeid(error).name();
}

std::string MessageOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error)) {
        return own->Message();
    }
    return error.what();
}

// The last-resort display: standard error always, a box when the toolkit
// can still show one.
void ReportStartupFailure(const std::exception& error, bool canShowBox, const void* place) {
    const std::string text =
        StartupFailureText(ClassNameOf(error), moduleName, place, MessageOf(error));
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    if (canShowBox) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Brennola"),
                        QString::fromStdString(text), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

// While the toolkit starts, a fatal message (no display, no platform plugin)
// would abort the process; it ends the start instead, with status 1.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    ReportStartupFailure(EOutOfResources("Fehler beim Öffnen der Anzeige"), false,
                         __builtin_return_address(0));
    std::_Exit(1);
}

std::string BaseName(const char* path) {
    std::string name = path != nullptr ? path : "";
    const auto slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

int RunProgram(int argc, char** argv, const std::function<void(TApplication&)>& createForms) {
#if defined(SIGPIPE)
    // Standard error, where the toolkit's warnings go, may be a pipe that
    // nobody reads (a launcher's, `2>&1 | true`): such a write fails, and
    // the program goes on. It writes to no other pipe.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    ResetFloatUnit();
    ReadRegionalSettings();
    if (argc > 0) {
        moduleName = BaseName(argv[0]);
    }

    // The program takes no command line, and Qt's own options (-reverse,
    // -stylesheet, -qwindowtitle, ...) must not change it either: the toolkit
    // gets the program's name alone. The platform still comes from the
    // environment (QT_QPA_PLATFORM).
    char fallbackName[] = "brennola";
    char* toolkitArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    int toolkitArgc = 1;

    previousHandler = qInstallMessageHandler(StartupMessageHandler);
    TApplication application(toolkitArgc, toolkitArgv);
    try {
        // The style the toolkit would choose, with a few icons decoded only
        // when drawn.
        QApplication::setStyle(new DeferredIconStyle);
        application.setApplicationName(QStringLiteral("brennola"));
        application.setApplicationVersion(QStringLiteral(BRENNOLA_VERSION));
        application.setDesktopFileName(QStringLiteral(BRENNOLA_APP_ID));
        application.SetTitle("Brennola");
        application.setWindowIcon(ProgramIcon());
        createForms(application);
    } catch (const std::exception& error) {
        qInstallMessageHandler(previousHandler);
        ReportStartupFailure(error, true, __builtin_return_address(0));
        return 1;
    }
    qInstallMessageHandler(previousHandler);
    return application.RunMessageLoop();
}

}  // namespace brennola
