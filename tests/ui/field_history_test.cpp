// The field's own undo history takes back and makes again the same steps as
// QLineEdit's, with the same cursor and selection, and tells a change by
// what differs between two texts.
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QtTest>

#include "controls_font.h"
#include "field_keys.h"
#include "ui/edit_history.h"
#include "ui/single_line_edit.h"

using namespace brennola;

namespace {

// Drives the single-line field with key presses and compares snapshots of it with a reference: a
// plain QLineEdit given the same keys, a second field worked by shortcut instead of menu, or an
// earlier snapshot. State is that snapshot. It copies its values, so it outlives the field it was
// read from, and a field with no selection gives start -1 and length 0. Tests with a _data slot
// run once per row of its table. The last test needs no widget and checks the text comparison of
// EditHistory directly.
struct State {
    QString text;
    int cursor;
    int selectionStart;
    int selectionLength;
    bool modified;

    explicit State(const QLineEdit& field)
        : text(field.text()),
          cursor(field.cursorPosition()),
          selectionStart(field.selectionStart()),
          selectionLength(field.selectionLength()),
          modified(field.isModified()) {}

    // Compares the members one by one, so two fields with equal text still differ if the cursor,
    // the selection or the modified flag does.
    friend bool operator==(const State&, const State&) = default;
};

// QCOMPARE finds this by argument-dependent lookup, so it has to stay in the namespace of State.
// The array it returns is freed by QTest. After typing 55 into an empty field a failure would
// print '55' cursor 2 selection -1+0 modified.
char* toString(const State& state) {
    return QTest::toString(QStringLiteral("'%1' cursor %2 selection %3+%4%5")
                               .arg(state.text)
                               .arg(state.cursor)
                               .arg(state.selectionStart)
                               .arg(state.selectionLength)
                               .arg(state.modified ? " modified" : ""));
}

}  // namespace

// The slots share no fields: a test builds its own widgets, so no history passes from one row to
// the next. The system clipboard is the one thing they do share, which is why tests that use it
// set it first.
class FieldHistoryTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this once before the first test, so the fields are all made after the font is
    // set.
    void initTestCase() { UseWindowFontForControls(); }

    // A row is the starting text and the keys pressed after it. setText leaves the cursor at the
    // end, so rows that delete forwards begin with h. Many rows press z or y more often than there
    // are steps, to check that a press with nothing left to do changes nothing.
    void stepsAsQLineEdit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        // The letters as PressKey has them; z undo, y redo.
        QTest::newRow("typing is one step") << ""
                                            << "555zy";
        // The keys give 55, then the cursor at 0, then 5555 with the cursor at 2: two runs of
        // typing that must be undone one at a time, although the characters are the same.
        QTest::newRow("a move ends a step") << ""
                                            << "55ll55zzyy";
        QTest::newRow("rubbing out after typing") << ""
                                                  << "555bbzzy";
        QTest::newRow("deleting forwards, then typing") << "abcdef"
                                                        << "hdd5zzz";
        QTest::newRow("typing over a selection") << "abcdef"
                                                 << "a55zzy";
        // The clipboard holds PQ, so the text grows to 55PQ55 before the first undo.
        QTest::newRow("a paste between typing") << ""
                                                << "55v55zzzyyy";
        QTest::newRow("a paste over a selection") << "abcdef"
                                                  << "LLvzy";
        // The first z empties the field and the next 5 starts a new step. The y after it must
        // leave 5 standing and not bring back 555.
        QTest::newRow("an undone step is lost by typing") << ""
                                                          << "555z5yz";
        QTest::newRow("a word rubbed out") << "hello world"
                                           << "eBzy";
        QTest::newRow("a word rubbed out, then typing") << "hello world"
                                                        << "eB55z";
        QTest::newRow("two words rubbed out") << "ab cd ef"
                                              << "eBBzz";
        QTest::newRow("a word deleted forwards") << "ab cd ef"
                                                 << "hfDzy";
        QTest::newRow("a cut, then typing") << "abc def"
                                            << "LLLx5zy";
        // The first b removes the selected ef and the second removes d, leaving abc: a selection
        // and a single character taken by the same key.
        QTest::newRow("a selection rubbed out, then more") << "abcdef"
                                                           << "LLbbzy";
        QTest::newRow("nothing to take back") << "abc"
                                              << "zzy";
        // Three runs of typing parted by cursor moves, then four undos and four redos, so one
        // press goes past either end of the history.
        QTest::newRow("undone to the start and made again") << ""
                                                            << "5l5r5zzzzyyyy";
    }
    void stepsAsQLineEdit() {
        QFETCH(QString, text);
        QFETCH(QString, keys);
        QWidget window;
        QLineEdit theirs(&window);
        SingleLineEdit ours(&window);
        // The cast gives both list elements one type; with two different pointer types the list
        // could not be deduced.
        for (QLineEdit* field : {static_cast<QLineEdit*>(&ours), &theirs}) {
            field->setText(text);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Neither field has the focus: going from one to the other would
        // lose a selection.
        for (const QChar key : keys) {
            for (QLineEdit* field : {static_cast<QLineEdit*>(&ours), &theirs}) {
                // Both fields use one clipboard, so a cut in the first would change what the
                // second finds there. Setting it before each press gives both the same start.
                QGuiApplication::clipboard()->setText(QStringLiteral("PQ"));
                PressKey(*field, key);
            }
            if (key == u'y') {
                // QLineEdit's redo puts the cursor where it stood when the
                // next step began, even past the end of the text; the field
                // puts it where the step left it (redoEndsWhereTheStepDid).
                QCOMPARE(ours.text(), theirs.text());
                QCOMPARE(ours.isModified(), theirs.isModified());
            } else {
                // Checked after each key and not just at the end, so a failure shows at the first
                // key where the two part.
                QCOMPARE(State(ours), State(theirs));
            }
        }
    }

    // Typing 55, moving left twice and typing 5 gives 555 with the cursor at 1. Two undos empty
    // the field. The first redo must then give 55 with the cursor at 2, where that typing ended,
    // and not at 0, where the second step began.
    void redoEndsWhereTheStepDid() {
        SingleLineEdit field;
        PressKeys(field, QStringLiteral("55ll5"));
        // A fresh field stands in for the moment after the first step, before the cursor moved
        // away. It is gone when the lambda returns, but the State keeps its own values.
        const State afterFirst = [&] {
            SingleLineEdit first;
            PressKeys(first, QStringLiteral("55"));
            return State(first);
        }();
        const State afterBoth(field);
        PressKeys(field, QStringLiteral("zzy"));
        QCOMPARE(State(field), afterFirst);
        PressKey(field, u'y');
        QCOMPARE(State(field), afterBoth);
    }

    // A row holds the keys that prepare the field, the untranslated caption of the menu item with
    // its mnemonic, and the shortcut that must have the same effect.
    void menuDoesWhatItsKeysDo_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QChar>("key");
        // In a long field too, where QLineEdit's own undo empties the field
        // and its cut and copy do nothing.
        QTest::newRow("undo") << "e55"
                              << "&Undo" << QChar(u'z');
        QTest::newRow("redo") << "e55z"
                              << "&Redo" << QChar(u'y');
        QTest::newRow("cut") << "eLLL"
                             << "Cu&t" << QChar(u'x');
        QTest::newRow("copy") << "eLLL"
                              << "&Copy" << QChar(u'c');
        QTest::newRow("delete") << "eLLL"
                                << "Delete" << QChar(u'd');
    }
    void menuDoesWhatItsKeysDo() {
        QFETCH(QString, keys);
        QFETCH(QString, item);
        QFETCH(QChar, key);
        // The second length lies beyond kSteadyCursorLength, so the rows run on both sides of that
        // limit.
        for (const qsizetype length : {qsizetype(12), 2 * SingleLineEdit::kSteadyCursorLength}) {
            QWidget window;
            SingleLineEdit byMenu(&window);
            SingleLineEdit byKey(&window);
            const QString text = QString(length, QLatin1Char('7'));
            byMenu.setText(text);
            byKey.setText(text);
            byKey.move(0, 30);
            window.show();
            // Exposed is not enough here: setFocus gives a widget the keyboard only once its
            // window is active.
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QString clipboards[2];
            for (SingleLineEdit* field : {&byMenu, &byKey}) {
                QGuiApplication::clipboard()->setText(QStringLiteral("PQ"));
                field->setFocus();
                PressKeys(*field, keys);
                if (field == &byKey) {
                    PressKey(*field, key);
                } else {
                    QContextMenuEvent open(QContextMenuEvent::Keyboard, field->rect().center(),
                                           field->mapToGlobal(field->rect().center()));
                    QApplication::sendEvent(field, &open);
                    // The menu may come up only after the event has been handled, so this runs the
                    // event loop until a popup is there.
                    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    const QString caption =
                        QCoreApplication::translate("QLineEdit", item.toLatin1().constData());
                    QAction* action = nullptr;
                    for (QAction* each : menu->actions()) {
                        // Menu texts may carry the shortcut after a tab, as in &Undo, tab, Ctrl+Z.
                        // Only the part before the tab is compared with the caption.
                        if (each->text().section(QLatin1Char('\t'), 0, 0) == caption) {
                            action = each;
                        }
                    }
                    QVERIFY2(action != nullptr, qPrintable(caption));
                    // trigger() does nothing on a disabled action, so without this check a greyed
                    // item would show only as a puzzling difference in the states below.
                    QVERIFY(action->isEnabled());
                    // Triggered before the menu closes, because closing deletes the menu and its
                    // actions with it.
                    action->trigger();
                    const QPointer<QMenu> closing(menu);
                    menu->close();
                    // Waits until the menu is really deleted, so that a later round cannot pick it
                    // up as the active popup.
                    QTRY_VERIFY(closing.isNull());
                }
                // The comparison serves as the index: 0 for the field worked by menu, 1 for the
                // one worked by key. Rows that neither cut nor copy should leave PQ in both.
                clipboards[field == &byKey] = QGuiApplication::clipboard()->text();
            }
            QCOMPARE(State(byMenu), State(byKey));
            QCOMPARE(clipboards[0], clipboards[1]);
        }
    }

    // Text set by the program is not a step of the user's. After 55 is typed and 20 is set, undo
    // must give neither 55 nor an empty field.
    void setFromOutsideLeavesNothingToTakeBack() {
        SingleLineEdit field;
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.setFocus();
        PressKeys(field, QStringLiteral("55"));
        field.setText(QStringLiteral("20"));
        QVERIFY(!field.CanUndo());
        PressKey(field, u'z');
        QCOMPARE(field.text(), QStringLiteral("20"));
    }

    // The typing before setReadOnly leaves a step in the history, so the undo has something to
    // take back and it is the read-only state that must stop it.
    void readOnlyTakesNothingBack() {
        SingleLineEdit field;
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.setFocus();
        PressKeys(field, QStringLiteral("55"));
        field.setReadOnly(true);
        PressKey(field, u'z');
        QCOMPARE(field.text(), QStringLiteral("55"));
    }

    // The expected position is the length of the common beginning, even for equal texts: abc
    // against abc gives 3 with nothing removed or inserted.
    void betweenFindsTheOneChange_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("inserted");
        const QString run(10000, QLatin1Char('7'));
        QTest::newRow("same") << "abc"
                              << "abc" << qsizetype(3) << ""
                              << "";
        QTest::newRow("from nothing") << ""
                                      << "ab" << qsizetype(0) << ""
                                      << "ab";
        QTest::newRow("to nothing") << "ab"
                                    << "" << qsizetype(0) << "ab"
                                    << "";
        // An a added to aaa could have gone in at any of four places. The common beginning is
        // matched first and takes three characters, so the answer is 3.
        QTest::newRow("typed inside a run of the same") << "aaa"
                                                        << "aaaa" << qsizetype(3) << ""
                                                        << "a";
        QTest::newRow("replaced inside") << "abcdef"
                                         << "abXYef" << qsizetype(2) << "cd"
                                         << "XY";
        // Long runs go a block at a time: changes next to a block's edge.
        for (const qsizetype at : {qsizetype(0), qsizetype(4095), qsizetype(4096), qsizetype(4097),
                                   qsizetype(8191), qsizetype(9999)}) {
            QString changed = run;
            // Writing through the index detaches the copy, so run keeps its sevens for the rows
            // that follow.
            changed[at] = QLatin1Char('x');
            QTest::addRow("one character of 10000 at %lld", qlonglong(at))
                << run << changed << at << "7"
                << "x";
        }
        QTest::newRow("one taken from the end of 10000")
            << run << run.left(9999) << qsizetype(9999) << "7"
            << "";
        // Nothing matches at the beginning, so the whole run of 10000 has to be matched from the
        // end to leave just x as inserted.
        QTest::newRow("inserted before 10000") << run << "x" + run << qsizetype(0) << ""
                                               << "x";
    }
    void betweenFindsTheOneChange() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const EditHistory::Change change = EditHistory::Between(before, after);
        QTEST(change.position, "position");
        QTEST(change.removed, "removed");
        QTEST(change.inserted, "inserted");
    }
};

QTEST_MAIN(FieldHistoryTest)
#include "field_history_test.moc"
