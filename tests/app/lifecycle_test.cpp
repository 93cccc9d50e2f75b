// The life of the program: every way of closing ends the loop with status 0,
// so does the end of a session by a signal or Windows' message, the toolkit's command-line
// options change nothing, a start-up that cannot open a display ends
// with status 1, and one whose error output nobody reads goes on.
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QProxyStyle>
#include <QStyle>
#include <QTemporaryFile>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <csignal>
#include <functional>
#include <iterator>
#include <vector>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif
#if defined(Q_OS_LINUX)
#include <unistd.h>
#endif

#include "app/application.h"
#include "app/program_icon.h"
#include "app/startup.h"
#include "calc/errors.h"
#include "probe_form.h"

using namespace brennola;

namespace {

// The build's lists of icon sizes, smallest first.
constexpr int kIconSizes[] = {BRENNOLA_ICON_SIZES};
constexpr int kWindowIconSizes[] = {BRENNOLA_WINDOW_ICON_SIZES};

// The command line a test's application is made with; a base of its own so
// that it lives before the application and after it.
struct CommandLine {
    int argc = 1;
    char name[9] = "brennola";
    char* argv[2] = {name, nullptr};
};

// A fresh application with the program's title. Each test that runs a
// message loop makes its own, as the loop ends with the close sequence.
class FreshApplication : private CommandLine, public TApplication {
public:
    FreshApplication() : TApplication(argc, argv) { SetTitle("Brennola"); }
};

// One way of closing the form: what the user does, or what reaches it.
using CloseWay = std::function<void(ProbeForm&)>;

// Runs a fresh application with one probe form as its main form, lets
// `close` close it once the loop runs, and gives the loop's exit status.
int RunAndClose(const CloseWay& close) {
    FreshApplication application;
    ProbeForm* form = nullptr;
    application.CreateForm(form);
    bool visibleAfterClose = false;
    QTimer::singleShot(0, form, [&] {
        close(*form);
        // The window stays on screen until the loop has taken the quit.
        visibleAfterClose = form->isVisible();
    });
    const int status = application.RunMessageLoop();
    if (!visibleAfterClose) {
        return -1;
    }
    return form->closeHandlerRuns == 1 ? status : -2;
}

// What the toolkit's options could change, as a program started with them
// shows it.
struct Appearance {
    int status = -1;
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    QString title;
    QRect geometry;
    QString styleSheet;
    QString platform;
    QString style;

    bool operator==(const Appearance&) const = default;
};

char* toString(const Appearance& seen) {
    return QTest::toString(
        QStringLiteral("status %1, %2, title \"%3\", %4x%5+%6+%7, style sheet \"%8\", "
                       "platform %9, style %10")
            .arg(seen.status)
            .arg(seen.direction == Qt::RightToLeft ? QStringLiteral("right to left")
                                                   : QStringLiteral("left to right"))
            .arg(seen.title)
            .arg(seen.geometry.width())
            .arg(seen.geometry.height())
            .arg(seen.geometry.x())
            .arg(seen.geometry.y())
            .arg(seen.styleSheet, seen.platform, seen.style));
}

// The style that draws: the application's style is a proxy over it.
QString DrawingStyleName() {
    QStyle* style = QApplication::style();
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) {
        style = proxy->baseStyle();
    }
    return style->name();
}

// Runs the program's start-up with a probe form and `options` after the
// program's name, and closes it once its window is up.
Appearance StartWith(const QStringList& options) {
    QByteArrayList arguments{QByteArrayLiteral("brennola")};
    for (const QString& option : options) {
        arguments << option.toLocal8Bit();
    }
    std::vector<char*> argv;
    for (QByteArray& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());

    Appearance seen;
    seen.status = RunProgram(argc, argv.data(), [&seen](TApplication& application) {
        ProbeForm* form = nullptr;
        application.CreateForm(form);
        form->resize(320, 200);
        QTimer::singleShot(0, form, [form, &seen] {
            seen.direction = form->layoutDirection();
            seen.title = form->windowHandle()->title();
            seen.geometry = form->geometry();
            seen.styleSheet = qApp->styleSheet();
            seen.platform = QGuiApplication::platformName();
            seen.style = DrawingStyleName();
            form->Close();
        });
    });
    return seen;
}

#if defined(Q_OS_LINUX) && !defined(BRENNOLA_EMULATED)
// Whether process `pid` has a handler of its own for `signal`, as the system
// shows it.
bool Catches(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (pid <= 0 || !status.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            const quint64 caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
            return ((caught >> (signal - 1)) & 1) != 0;
        }
    }
    return false;
}

// Starts the program as a shell does, with the offscreen platform and
// without XDG_RUNTIME_DIR, of which the toolkit warns at start; its standard
// error is `program`'s, or with `unread` a pipe whose reading end is closed
// before the program runs. Waits until its message loop listens for the end
// of the session, which it takes up as its window shows, then ends it as a
// logout does. Gives what ended it: "status 0" is the loop's end.
QString StartUntilListening(QProcess& program, bool unread) {
    program.setChildProcessModifier([unread] {
        // SIGPIPE as a shell leaves it, not as this process may have it:
        // the program's start-up, which other tests run in here, ignores it.
        struct sigaction initial {};
        initial.sa_handler = SIG_DFL;
        sigaction(SIGPIPE, &initial, nullptr);
        int ends[2];
        if (unread && pipe(ends) == 0) {
            dup2(ends[1], STDERR_FILENO);
            close(ends[0]);
            close(ends[1]);
        }
    });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BRENNOLA_EXECUTABLE), {});
    if (!program.waitForStarted(20000)) {
        return QStringLiteral("no start");
    }
    // Without an application here, only the waits of QProcess see it end.
    QElapsedTimer clock;
    clock.start();
    while (!program.waitForFinished(20) && !Catches(program.processId(), SIGTERM)) {
        if (clock.hasExpired(20000)) {
            program.kill();
            program.waitForFinished();
            return QStringLiteral("no message loop");
        }
    }
    if (program.state() == QProcess::Running) {
        program.terminate();
        if (!program.waitForFinished(20000)) {
            program.kill();
            program.waitForFinished();
            return QStringLiteral("no end by SIGTERM");
        }
    }
    return QStringLiteral("%1 %2")
        .arg(program.exitStatus() == QProcess::CrashExit ? QStringLiteral("signal")
                                                         : QStringLiteral("status"))
        .arg(program.exitCode());
}
#endif

#if defined(Q_OS_UNIX)
struct sigaction HandlerOf(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current;
}
#endif

}  // namespace

class LifecycleTest : public QObject {
    Q_OBJECT

private slots:
    void everyWayOfClosingEndsWithStatusZero_data() {
        QTest::addColumn<CloseWay>("close");
        QTest::newRow("Beenden: the close operation")
            << CloseWay([](ProbeForm& form) { form.Close(); });
        QTest::newRow("close box, Alt+F4: the window's close")
            << CloseWay([](ProbeForm& form) { form.close(); });
        QTest::newRow("window manager: a close event") << CloseWay([](ProbeForm& form) {
            QCloseEvent event;
            QCoreApplication::sendEvent(&form, &event);
            QVERIFY(!event.isAccepted());
        });
    }
    void everyWayOfClosingEndsWithStatusZero() {
        QFETCH(CloseWay, close);
        QCOMPARE(RunAndClose(close), 0);
    }

    void closeActionNoneKeepsTheProgramRunning() {
        FreshApplication application;
        ProbeForm* form = nullptr;
        application.CreateForm(form);
        int refusals = 0;
        form->OnClose = [&refusals](QObject*, TCloseAction& action) {
            if (refusals++ == 0) {
                action = TCloseAction::caNone;
            }
        };
        QTimer::singleShot(0, form, [form] {
            form->Close();  // refused: the loop goes on
            QTimer::singleShot(10, form, [form] { form->Close(); });
        });
        QCOMPARE(application.RunMessageLoop(), 0);
        QCOMPARE(refusals, 2);
    }

    void failedCreationEmptiesTheReference() {
        struct Failing : ProbeForm {
            Failing() { throw std::runtime_error("kaputt"); }
        };
        FreshApplication application;
        Failing* form = nullptr;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, application.CreateForm(form));
        QCOMPARE(form, nullptr);
        QCOMPARE(application.MainForm(), nullptr);
        QCOMPARE(application.RunMessageLoop(), 0);
    }

    void programIconHasEverySize_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("stored");
        for (const int size : kIconSizes) {
            QTest::addRow("%d px", size) << size << size;
        }
        QTest::newRow("between two: the larger scaled down") << 20 << 32;
        const int largest = std::end(kIconSizes)[-1];
        QTest::newRow("beyond the largest: the largest") << 2 * largest << largest;
    }
    void programIconHasEverySize() {
        QFETCH(int, asked);
        QFETCH(int, stored);
        FreshApplication application;
        // The picture as rendered, whatever form the program keeps it in.
        QImage expected = QImage(QStringLiteral(BRENNOLA_ICON_DIR "/%1/MAINICON.png").arg(stored))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!expected.isNull());
        if (stored > asked) {
            expected = expected.scaled(asked, asked, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        const QImage drawn = ProgramIcon().pixmap(asked).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(drawn.size(), expected.size());
        QCOMPARE(drawn, expected);
    }

    // Every size offered is decoded and sent to the X server with each
    // window; the larger ones a desktop takes from the installed icon theme.
    void programIconOffersTheWindowSizes() {
        FreshApplication application;
        QList<QSize> windowSizes;
        for (const int size : kWindowIconSizes) {
            windowSizes.append(QSize(size, size));
        }
        QCOMPARE(ProgramIcon().availableSizes(), windowSizes);
    }

    void sessionEndBySignalEndsWithStatusZero_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("boxUp");
#if !defined(Q_OS_UNIX)
        QSKIP("these signals end a session on Unix only");
#else
        QTest::newRow("SIGTERM: shutdown, kill") << SIGTERM << false;
        QTest::newRow("SIGHUP: logout") << SIGHUP << false;
        QTest::newRow("SIGINT: Ctrl+C in a terminal") << SIGINT << false;
        QTest::newRow("SIGTERM while an error box is up") << SIGTERM << true;
#endif
    }
    void sessionEndBySignalEndsWithStatusZero() {
#if defined(Q_OS_UNIX)
        QFETCH(int, signal);
        QFETCH(bool, boxUp);
        FreshApplication application;
        ProbeForm* form = nullptr;
        application.CreateForm(form);
        bool boxSeen = false;
        QTimer::singleShot(0, form, [&] {
            if (!boxUp) {
                std::raise(signal);
                return;
            }
            QTimer::singleShot(0, [&] {
                QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
                boxSeen = true;
                std::raise(signal);
            });
            form->onClick = [] { throw EZeroDivide(); };
            form->button->click();
        });
        const auto before = HandlerOf(signal).sa_handler;
        const int status = application.RunMessageLoop();
        QCOMPARE(status, 0);
        QCOMPARE(boxSeen, boxUp);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // As at the end of a session: no close sequence, the window is still
        // up until the teardown takes it away.
        QCOMPARE(form->closeHandlerRuns, 0);
        QVERIFY(form->isVisible());
        // The loop gives the handlers back (Qt Test's own, here).
        QVERIFY(HandlerOf(signal).sa_handler == before);
#endif
    }

    void sessionEndByWindowsMessageEndsWithStatusZero_data() {
        QTest::addColumn<bool>("ends");
#if !defined(Q_OS_WIN)
        QSKIP("Windows ends a session with messages to the windows");
#else
        QTest::newRow("WM_ENDSESSION: the session ends") << true;
        QTest::newRow("WM_ENDSESSION: the shutdown was called off") << false;
#endif
    }
    void sessionEndByWindowsMessageEndsWithStatusZero() {
#if defined(Q_OS_WIN)
        QFETCH(bool, ends);
        if (QGuiApplication::platformName() != QLatin1String("windows")) {
            QSKIP("needs windows of the Windows platform");
        }
        FreshApplication application;
        ProbeForm* form = nullptr;
        application.CreateForm(form);
        LRESULT agreed = FALSE;
        QTimer::singleShot(0, form, [&] {
            const auto window = reinterpret_cast<HWND>(form->winId());
            agreed = SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
            SendMessageW(window, WM_ENDSESSION, ends ? TRUE : FALSE, ENDSESSION_LOGOFF);
            if (!ends) {
                QTimer::singleShot(50, form, [form] { form->Close(); });
            }
        });
        QCOMPARE(application.RunMessageLoop(), 0);
        // The program never holds up a shutdown or logoff.
        QCOMPARE(agreed, LRESULT(TRUE));
        // The end of a session runs no close sequence; called off, nothing
        // happened until the close. Either way the window is still up until
        // the teardown takes it away.
        QCOMPARE(form->closeHandlerRuns, ends ? 0 : 1);
        QVERIFY(form->isVisible());
#endif
    }

    void signalIgnoredAtStartStaysIgnored() {
#if !defined(Q_OS_UNIX)
        QSKIP("these signals end a session on Unix only");
#else
        // As nohup starts a program.
        const struct sigaction saved = HandlerOf(SIGHUP);
        std::signal(SIGHUP, SIG_IGN);
        const int status = RunAndClose([](ProbeForm& form) {
            std::raise(SIGHUP);
            QTest::qWait(50);
            form.Close();
        });
        const bool stillIgnored = HandlerOf(SIGHUP).sa_handler == SIG_IGN;
        sigaction(SIGHUP, &saved, nullptr);
        QCOMPARE(status, 0);  // the close sequence ended it, not the signal
        QVERIFY(stillIgnored);
#endif
    }

    // -qwindowgeometry acts on the first window a process shows, which here
    // is long gone: desktop-session.sh starts the program with it.
    void toolkitOptionsChangeNothing_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("-reverse") << QStringList{QStringLiteral("-reverse")};
        QTest::newRow("-qwindowtitle")
            << QStringList{QStringLiteral("-qwindowtitle"), QStringLiteral("X")};
        QTest::newRow("-stylesheet") << QStringList{QStringLiteral("-stylesheet")};
        QTest::newRow("-style") << QStringList{QStringLiteral("-style"), QStringLiteral("windows")};
        QTest::newRow("-platform")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("minimal")};
        QTest::newRow("all at once") << QStringList{
            QStringLiteral("-reverse"), QStringLiteral("-qwindowtitle"), QStringLiteral("X"),
            QStringLiteral("-style"), QStringLiteral("windows")};
    }
    void toolkitOptionsChangeNothing() {
        QFETCH(QStringList, options);
        QTemporaryFile styleSheet;
        QVERIFY(styleSheet.open());
        styleSheet.write("QWidget { background: red; }");
        styleSheet.close();
        if (options.last() == QLatin1String("-stylesheet")) {
            options << styleSheet.fileName();
        }
        const Appearance normal = StartWith({});
        QCOMPARE(normal.status, 0);
        QCOMPARE(normal.direction, Qt::LeftToRight);
        QCOMPARE(normal.title, QStringLiteral("Brennola"));
        QCOMPARE(StartWith(options), normal);
    }

    // Diagnostics are all the program writes; that nobody reads them is no
    // reason to end (`brennola 2>&1 | true`).
    void errorOutputThatNobodyReadsEndsNothing() {
#if !defined(Q_OS_LINUX)
        QSKIP(
            "needs the system's record of a process's signal handlers (/proc); Windows "
            "has no SIGPIPE");
#elif defined(BRENNOLA_EMULATED)
        QSKIP("under an emulator, the system's record shows the emulator's handlers");
#else
        QProcess read;
        QCOMPARE(StartUntilListening(read, false), QStringLiteral("status 0"));
        // Else the program would write nothing at start here, and the run
        // below would show nothing.
        QVERIFY(!read.readAllStandardError().isEmpty());

        QProcess unread;
        QCOMPARE(StartUntilListening(unread, true), QStringLiteral("status 0"));
#endif
    }

    void startWithoutDisplayEndsWithStatusOne() {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(BRENNOLA_EXECUTABLE), {});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        // Without the carriage returns of Windows' text mode.
        const QString error = QString::fromUtf8(program.readAllStandardError()).remove(u'\r');
        // The module is the executable's file name.
#if defined(Q_OS_WIN)
        const QString module = QStringLiteral("brennola.exe");
#else
        const QString module = QStringLiteral("brennola");
#endif
        QVERIFY2(error.contains(
                     QStringLiteral("Exception EOutOfResources im Modul %1 bei 0x").arg(module)),
                 qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("\nFehler beim Öffnen der Anzeige.\n")),
                 qPrintable(error));
    }
};

int main(int argc, char** argv) {
    LifecycleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "lifecycle_test.moc"
