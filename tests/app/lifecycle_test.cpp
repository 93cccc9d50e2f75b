// The life of the program: every way of closing ends the loop with status 0,
// and a start-up that cannot open a display ends with status 1.
#include <QCloseEvent>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include "app/application.h"
#include "app/program_icon.h"
#include "app/startup.h"
#include "probe_form.h"

using namespace brennola;

namespace {

// Runs a fresh application with one probe form as its main form, lets `act`
// close it once the loop runs, and gives the loop's exit status.
int RunAndClose(const std::function<void(ProbeForm&)>& act) {
    int argc = 1;
    char name[] = "brennola";
    char* argv[] = {name, nullptr};
    TApplication application(argc, argv);
    application.SetTitle("Brennola");
    ProbeForm* form = nullptr;
    application.CreateForm(form);
    bool visibleAfterClose = false;
    QTimer::singleShot(0, form, [&] {
        act(*form);
        // The window stays on screen until the loop has taken the quit.
        visibleAfterClose = form->isVisible();
    });
    const int status = application.RunMessageLoop();
    if (!visibleAfterClose) {
        return -1;
    }
    return form->closeHandlerRuns == 1 ? status : -2;
}

}  // namespace

class LifecycleTest : public QObject {
    Q_OBJECT

private slots:
    void everyWayOfClosingEndsWithStatusZero_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Beenden: the close operation") << 0;
        QTest::newRow("close box, Alt+F4: the window's close") << 1;
        QTest::newRow("window manager: a close event") << 2;
    }
    void everyWayOfClosingEndsWithStatusZero() {
        QFETCH(int, way);
        const int status = RunAndClose([way](ProbeForm& form) {
            switch (way) {
                case 0:
                    form.Close();
                    break;
                case 1:
                    form.close();
                    break;
                default: {
                    QCloseEvent event;
                    QCoreApplication::sendEvent(&form, &event);
                    QVERIFY(!event.isAccepted());
                }
            }
        });
        QCOMPARE(status, 0);
    }

    void closeActionNoneKeepsTheProgramRunning() {
        int argc = 1;
        char name[] = "brennola";
        char* argv[] = {name, nullptr};
        TApplication application(argc, argv);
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
        int argc = 1;
        char name[] = "brennola";
        char* argv[] = {name, nullptr};
        TApplication application(argc, argv);
        Failing* form = nullptr;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, application.CreateForm(form));
        QCOMPARE(form, nullptr);
        QCOMPARE(application.MainForm(), nullptr);
        QCOMPARE(application.RunMessageLoop(), 0);
    }

    void programIconHasEverySize_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("stored");
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            QTest::addRow("%d px", size) << size << size;
        }
        QTest::newRow("between two: the larger scaled down") << 20 << 32;
        QTest::newRow("beyond the largest: the largest") << 512 << 256;
    }
    void programIconHasEverySize() {
        QFETCH(int, asked);
        QFETCH(int, stored);
        int argc = 1;
        char name[] = "brennola";
        char* argv[] = {name, nullptr};
        TApplication application(argc, argv);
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
        int argc = 1;
        char name[] = "brennola";
        char* argv[] = {name, nullptr};
        TApplication application(argc, argv);
        QCOMPARE(ProgramIcon().availableSizes(),
                 (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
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
        const QString error = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(error.contains(QStringLiteral("Exception EOutOfResources im Modul brennola bei ")),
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
