// A change of the user's regional settings while the program runs, as the
// Control Panel makes it: the decimal separator of the user's locale set,
// which writes it to the user's registry key, then WM_WININICHANGE to every
// top-level window. The next calculation reads and writes with the new mark.
// Windows only.
#include <windows.h>

#include <QWidget>
#include <QtTest>
#include <string>

#include "app/application.h"
#include "calc/mixture.h"
#include "calc/regional_settings.h"
#include "support/application_test_main.h"
#include "support/field_table.h"
#include "support/pinned_mark.h"

using namespace brennola;

namespace {

const char* const kInternational = "Control Panel\\International";

std::string UserDecimal() {
    char value[16] = {};
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, kInternational, "sDecimal", RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS) {
        return {};
    }
    return value;
}

// As the Control Panel changes it: through the user's locale, which writes
// the registry value.
bool SetUserDecimal(const std::string& mark) {
    return SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, mark.c_str()) != FALSE &&
           UserDecimal() == mark;
}

// What the Control Panel sends after writing the section "intl".
void BroadcastSettingsChange() {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("intl"),
                        SMTO_ABORTIFHUNG, 5000, &result);
    // A broadcast is sent, not posted, but the test's own window gets it
    // through the event loop's dispatch like any other.
    QCoreApplication::processEvents();
}

}  // namespace

class SettingsChangeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        saved_ = UserDecimal();
        QVERIFY2(!saved_.empty(), "no sDecimal in the user's regional settings");
        // A top-level window of the program's, which broadcasts reach.
        window_.setWindowTitle(QStringLiteral("Brennola"));
        window_.winId();
    }

    void cleanupTestCase() {
        SetUserDecimal(saved_);
        BroadcastSettingsChange();
    }

    void nextCalculationUsesTheNewMark_data() {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("otherMark");
        QTest::newRow("comma") << QStringLiteral(",") << QStringLiteral(".");
        QTest::newRow("full stop") << QStringLiteral(".") << QStringLiteral(",");
        QTest::newRow("semicolon") << QStringLiteral(";") << QStringLiteral(",");
    }

    void nextCalculationUsesTheNewMark() {
        QFETCH(QString, mark);
        QFETCH(QString, otherMark);
        const char newMark = mark.toLatin1().at(0);
        const char oldMark = otherMark.toLatin1().at(0);

        // The program runs with the other mark, read at its start.
        QVERIFY(SetUserDecimal(std::string(1, oldMark)));
        BroadcastSettingsChange();
        QCOMPARE(RegionalDecimalMark, oldMark);

        // Changed alone, the setting is not read yet.
        QVERIFY(SetUserDecimal(std::string(1, newMark)));
        QCOMPARE(RegionalDecimalMark, oldMark);

        BroadcastSettingsChange();
        QCOMPARE(RegionalDecimalMark, newMark);

        test_support::FieldTable fields;
        fields.texts = {
            {"EdtBenzin", test_support::WithMark("5,25", newMark)},
            {"CbMix", "50"},
            {"EdtBenzinpreis", test_support::WithMark("1,40", newMark)},
            {"EdtOelKosten", "5"},
            {"EdtOelPackungMenge", "1"},
        };
        BtnKostenClick(fields);
        QCOMPARE(QString::fromStdString(fields.texts["POelmenge"]), QStringLiteral("105 ml"));
        QCOMPARE(QString::fromStdString(fields.texts["PEuroproliter"]),
                 QString::fromStdString(test_support::WithMark("1,471 €", newMark)));
    }

private:
    std::string saved_;
    QWidget window_;
};

int main(int argc, char** argv) {
    return test_support::RunInApplication<SettingsChangeTest>(argc, argv);
}

#include "settings_change_test.moc"
