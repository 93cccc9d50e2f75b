// The error display: the full-stop rule, the box, and the state afterwards.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <cfenv>
#include <functional>

#include "app/application.h"
#include "app/error_display.h"
#include "app/float_unit.h"
#include "calc/errors.h"
#include "calc/mixture.h"
#include "calc/regional_settings.h"
#include "calc/text_to_number.h"
#include "probe_form.h"
#include "support/application_test_main.h"
#include "support/field_table.h"

using namespace brennola;

namespace {

struct SeenBox {
    int boxes = 0;
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    Qt::TextFormat format = Qt::AutoText;
    QString labelShows;
};

// Looks at the modal box once it is up, lets `whileUp` act on it, then
// presses its OK button.
void InspectNextBox(SeenBox& seen, std::function<void()> whileUp = {}) {
    QTimer::singleShot(0, [&seen, whileUp] {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()),
                                 5000);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ++seen.boxes;
        seen.text = box->text();
        seen.caption = box->windowTitle();
        seen.icon = box->icon();
        seen.buttons = box->buttons();
        seen.format = box->textFormat();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == box->text()) {
                seen.labelShows = label->textFormat() == Qt::PlainText ? label->text() : QString();
            }
        }
        if (whileUp) {
            whileUp();
        }
        box->button(QMessageBox::Ok)->click();
    });
}

}  // namespace

class ErrorDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TApplication::Instance()->CreateForm(form_);
        form_->show();
        // A window manager would activate it; under a bare X server we ask.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
    }

    void init() {
        form_->onClick = nullptr;
        form_->clicks = 0;
    }

    void fullStopRule_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("letter") << QByteArray("Division durch Null")
                                << QByteArray("Division durch Null.");
        QTest::newRow("digit") << QByteArray("Fehler 42") << QByteArray("Fehler 42.");
        QTest::newRow("slash") << QByteArray("a/") << QByteArray("a/.");
        QTest::newRow("colon") << QByteArray("Grund:") << QByteArray("Grund:.");
        QTest::newRow("umlaut") << QByteArray("Integer-Überlauf ü")
                                << QByteArray("Integer-Überlauf ü.");
        QTest::newRow("apostrophe") << QByteArray("'x' ist kein gültiger Integerwert")
                                    << QByteArray("'x' ist kein gültiger Integerwert.");
        QTest::newRow("full stop") << QByteArray("Fertig.") << QByteArray("Fertig.");
        QTest::newRow("exclamation") << QByteArray("Halt!") << QByteArray("Halt!");
        QTest::newRow("parenthesis") << QByteArray("(x)") << QByteArray("(x)");
        QTest::newRow("comma") << QByteArray("a,") << QByteArray("a,");
        QTest::newRow("hyphen") << QByteArray("a-") << QByteArray("a-");
        QTest::newRow("blank") << QByteArray("a ") << QByteArray("a ");
        QTest::newRow("line break") << QByteArray("a\n") << QByteArray("a\n");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void fullStopRule() {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, shown);
        QCOMPARE(QByteArray::fromStdString(ErrorBoxText(message.toStdString())), shown);
    }

    void startupFailureText() {
        const void* place = reinterpret_cast<const void*>(0x1234);
        QCOMPARE(QString::fromStdString(
                     StartupFailureText("EOutOfResources", "brennola", place, "Kein Fenster")),
                 QStringLiteral("Exception EOutOfResources im Modul brennola bei 0x1234.\n"
                                "Kein Fenster."));
        // Here any last character but the full stop gets one, even a "!".
        QVERIFY(StartupFailureText("E", "m", place, "Halt!").ends_with("Halt!."));
        QVERIFY(StartupFailureText("E", "m", place, "Ende.").ends_with("\nEnde."));
        QVERIFY(StartupFailureText("E", "m", place, "").ends_with(".\n"));
    }

    void handlerErrorShowsOneBoxAndTheProgramGoesOn() {
        form_->onClick = [] { throw EZeroDivide(); };
        SeenBox seen;
        InspectNextBox(seen);
        form_->button->click();
        QCOMPARE(seen.boxes, 1);
        QCOMPARE(seen.text, QStringLiteral("Fließkommadivision durch Null."));
        QCOMPARE(seen.caption, QStringLiteral("Brennola"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons.size(), 1);

        form_->onClick = nullptr;
        form_->button->click();
        QCOMPARE(form_->clicks, 2);
    }

    void fieldTextIsShownLiterallyNotAsMarkup_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("bold") << QStringLiteral("<b>1</b>");
        QTest::newRow("image") << QStringLiteral("<img src=x>");
        QTest::newRow("entity") << QStringLiteral("&amp;");
    }
    void fieldTextIsShownLiterallyNotAsMarkup() {
        QFETCH(QString, typed);
        form_->onClick = [typed] { static_cast<void>(TextToExtended(typed.toStdString())); };
        SeenBox seen;
        InspectNextBox(seen);
        form_->button->click();
        const QString expected =
            QStringLiteral("'%1' ist kein gültiger Fließkommawert.").arg(typed);
        QCOMPARE(seen.text, expected);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.labelShows, expected);
    }

    void noInputReachesTheWindowWhileTheBoxIsUp() {
        QWindow* window = form_->windowHandle();
        const QPoint centre = form_->button->mapTo(form_, form_->button->rect().center());
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        QCOMPARE(form_->clicks, 1);  // input through the window system does reach the button

        form_->onClick = [] { throw EDivByZero(); };
        SeenBox seen;
        int clicksWhileUp = -1;
        // Through the window system, as real input comes: the widget overloads
        // of QTest would bypass the modality check.
        InspectNextBox(seen, [this, window, centre, &clicksWhileUp] {
            QTest::mouseClick(window, Qt::LeftButton, {}, centre);
            QTest::keyClick(window, Qt::Key_X);
            clicksWhileUp = form_->clicks;
        });
        form_->button->click();
        QCOMPARE(clicksWhileUp, 2);
        QCOMPARE(form_->field->text(), QString());
    }

    void focusAndActivationComeBack() {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QSKIP("the offscreen platform activates no window on request; run under X");
        }
        form_->field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), form_->field);
        form_->onClick = [] { throw EOverflow(); };
        SeenBox seen;
        InspectNextBox(seen);
        form_->button->click();
        QCOMPARE(seen.boxes, 1);
        QTRY_COMPARE(QApplication::activeWindow(), form_);
        QTRY_COMPARE(QApplication::focusWidget(), form_->field);
    }

    void calculationAfterInvalidOpIsAsInAFreshProgram() {
        RegionalDecimalMark = ',';
        test_support::FieldTable fields;
        fields.texts = {{"EdtBenzin", "10"},
                        {"CbMix", "50"},
                        {"EdtBenzinpreis", "1,40"},
                        {"EdtOelKosten", "0"},
                        {"EdtOelPackungMenge", "0"}};
        form_->onClick = [&fields] {
            // A failed calculation that also leaves the unit in a strange
            // state: the error display must put it right.
            std::fesetround(FE_UPWARD);
            BtnKostenClick(fields);
        };
        SeenBox seen;
        InspectNextBox(seen);
        form_->button->click();
        QCOMPARE(seen.text, QStringLiteral("Fehler bei Fließkommaoperation."));
        QCOMPARE(QString::fromStdString(fields.texts["POelmenge"]), QStringLiteral("200 ml"));
#if defined(__x86_64__) || defined(__i386__)
        QVERIFY(IsFloatUnitReset());
#endif

        fields.texts["EdtOelKosten"] = "5";
        fields.texts["EdtOelPackungMenge"] = "1";
        form_->onClick = [&fields] { BtnKostenClick(fields); };
        form_->button->click();
        QCOMPARE(QString::fromStdString(fields.texts["PEuroproliter"]), QStringLiteral("1,471 €"));
    }

private:
    ProbeForm* form_ = nullptr;
};

int main(int argc, char** argv) {
    return brennola::test_support::RunInApplication<ErrorDisplayTest>(argc, argv);
}

#include "error_display_test.moc"
