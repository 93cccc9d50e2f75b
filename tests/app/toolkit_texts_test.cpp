// The toolkit's own texts are German whatever the locale says: this program
// runs under LC_ALL=C.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>
#include <memory>

#include "app/application.h"
#include "app/error_box.h"
#include "app/error_text_view.h"
#include "app/form.h"
#include "support/application_test_main.h"

using namespace brennola;

namespace {

// Takes the captions in menu order and leaves out separators, so a test compares wording and
// sequence but not grouping. Disabled entries count too: Undo is listed although nothing has been
// typed.
QStringList Captions(const QMenu& menu) {
    QStringList captions;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            captions << action->text();
        }
    }
    return captions;
}

#if defined(Q_OS_LINUX)
// Whether the toolkit's translation has been read: it is mapped while loaded.
bool CatalogueRead() {
    // A map that cannot be opened reads as "not loaded". That alone would satisfy the two negative
    // checks in catalogueIsReadAtTheFirstToolkitText, but its later check for a loaded catalogue
    // would then fail.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return false;
    }
    return maps.readAll().contains("qtbase_de.qm");
}
#endif

}  // namespace

namespace probe {

// A form that looks up its caption while it is built, as uic's setupUi does.
class TCaptionForm : public brennola::TForm {
    Q_OBJECT

public:
    // The lookup uses the form's own context, not one of the toolkit's, so it must not cause the
    // catalogue to be read.
    TCaptionForm() { setWindowTitle(QCoreApplication::translate("TCaptionForm", "Brennola")); }
};

}  // namespace probe

class ToolkitTextsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs first: nothing else may have asked for a text of the toolkit's.
    void initTestCase() {
#if defined(Q_OS_LINUX)
        // Sampled before and after the form is created, so that a failure tells whether the start
        // or the form's own lookup read the catalogue.
        readAtStart_ = CatalogueRead();
        probe::TCaptionForm* form = nullptr;
        TApplication::Instance()->CreateForm(form);
        readByForm_ = CatalogueRead();
        // Taken while the catalogue should still be unread; the direction must be the same once it
        // is loaded.
        leftToRight_ = QGuiApplication::isLeftToRight();
#endif
    }

    void catalogueIsReadAtTheFirstToolkitText() {
#if !defined(Q_OS_LINUX)
        QSKIP("reads /proc/self/maps");
#else
        QVERIFY(!readAtStart_);
        QVERIFY(!readByForm_);
        QVERIFY(leftToRight_);
        // This lookup is itself the trigger, so the check for a loaded catalogue has to come after
        // it.
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Paste"), QStringLiteral("Einf&ügen"));
        QVERIFY(CatalogueRead());
        QVERIFY(QGuiApplication::isLeftToRight());
#endif
    }

    void contextMenusAreGerman_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QStringList>("captions");
        // The part after the tab is the shortcut, which must be German as well: "Strg", not
        // "Ctrl".
        const QStringList edit = {
            QStringLiteral("&Rückgängig\tStrg+Z"),     QStringLiteral("Wieder&herstellen\tStrg+Y"),
            QStringLiteral("&Ausschneiden\tStrg+X"),   QStringLiteral("&Kopieren\tStrg+C"),
            QStringLiteral("Einf&ügen\tStrg+V"),       QStringLiteral("Löschen"),
            QStringLiteral("Alles auswählen\tStrg+A"),
        };
        QTest::newRow("edit") << 0 << edit;
        QTest::newRow("combo box") << 1 << edit;
        // Only these two entries are expected, none that changes the text. Control 2 takes the
        // default branch of the switch below.
        QTest::newRow("error box text") << 2
                                        << QStringList{QStringLiteral("&Kopieren\tStrg+C"),
                                                       QStringLiteral("Alles auswählen\tStrg+A")};
    }
    void contextMenusAreGerman() {
        QFETCH(int, control);
        QFETCH(QStringList, captions);
        QLineEdit edit(QStringLiteral("10"));
        QComboBox combo;
        combo.setEditable(true);
        combo.setEditText(QStringLiteral("50"));
        ErrorBox box(QStringLiteral("Division durch Null."), QStringLiteral("Brennola"));
        // Goes before the controls, which own the menus they make.
        std::unique_ptr<QMenu> menu;
        switch (control) {
            case 0:
                menu.reset(edit.createStandardContextMenu());
                break;
            case 1:
                menu.reset(combo.lineEdit()->createStandardContextMenu());
                break;
            default:
                menu.reset(box.TextView()->CreateContextMenu(nullptr));
                break;
        }
        QCOMPARE(Captions(*menu), captions);
    }

private:
    // Each starts at the value that fails its check, so a sample that was never taken cannot pass.
    bool readAtStart_ = true;
    bool readByForm_ = true;
    bool leftToRight_ = false;
};

int main(int argc, char** argv) {
    // The helper supplies the application that initTestCase reaches through
    // TApplication::Instance().
    return brennola::test_support::RunInApplication<ToolkitTextsTest>(argc, argv);
}

#include "toolkit_texts_test.moc"
