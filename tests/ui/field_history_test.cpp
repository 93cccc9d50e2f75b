// The field's own undo history takes back and makes again the same steps as
// QLineEdit's, with the same cursor and selection, and records what an edit
// did, not what differs between two texts.
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTranslator>
#include <QtTest>
#include <cstddef>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRENNOLA_HEAP_NOT_GLIBCS
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRENNOLA_HEAP_NOT_GLIBCS
#endif
#endif

#include "controls_font.h"
#include "field_keys.h"
#include "ui/drop_down_combo_box.h"
#include "ui/single_line_edit.h"

using namespace brennola;

namespace {

// A copy of what can be seen of a field's editing state, so that one taken before an edit stays as
// it was while the field goes on changing. With nothing selected, selectionStart is -1 and
// selectionLength 0, as QLineEdit reports them.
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

    // Defaulted, so a member added to State joins the comparison by itself; toString below has to
    // be extended by hand to show it when a check fails.
    friend bool operator==(const State&, const State&) = default;
};

// A catalogue that calls every item of QLineEdit's menu by the same word.
class OneWordTranslator : public QTranslator {
public:
    // menuDoesWhatItsKeysDo reads this word off the open menu to make sure that the translator was
    // in use.
    static constexpr QStringView kWord = u"Aktion";

    // A QTranslator with no catalogue loaded calls itself empty. This one answers from translate()
    // alone, so it has to say that it is not.
    bool isEmpty() const override { return false; }
    // The null string for any other context tells Qt that there is no translation here, so it goes
    // on to other translators or the source text.
    QString translate(const char* context, const char*, const char*, int) const override {
        return qstrcmp(context, "QLineEdit") == 0 ? kWord.toString() : QString();
    }
};

// QCOMPARE finds this overload through State's namespace and frees the array it returns. A field
// with "55" typed into it prints as '55' cursor 2 selection -1+0 modified.
char* toString(const State& state) {
    return QTest::toString(QStringLiteral("'%1' cursor %2 selection %3+%4%5")
                               .arg(state.text)
                               .arg(state.cursor)
                               .arg(state.selectionStart)
                               .arg(state.selectionLength)
                               .arg(state.modified ? " modified" : ""));
}

}  // namespace

class FieldHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseWindowFontForControls(); }

    // Each row is a starting text and a run of keys given to both kinds of field. No result is
    // written down, because QLineEdit's state after each key is the expected one. setText leaves
    // the cursor at the end, which is where rows without e or h begin.
    void stepsAsQLineEdit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        // The letters as PressKey has them; z undo, y redo.
        QTest::newRow("typing is one step") << ""
                                            << "555zy";
        // The two l's bring the cursor back to 0, so the second 55 goes in before the first. The
        // first z has to take back only that second pair.
        QTest::newRow("a move ends a step") << ""
                                            << "55ll55zzyy";
        QTest::newRow("rubbing out after typing") << ""
                                                  << "555bbzzy";
        QTest::newRow("deleting forwards, then typing") << "abcdef"
                                                        << "hdd5zzz";
        QTest::newRow("typing over a selection") << "abcdef"
                                                 << "a55zzy";
        // The clipboard holds PQ at each key, so the text grows to 55PQ55 before the three z's and
        // the three y's.
        QTest::newRow("a paste between typing") << ""
                                                << "55v55zzzyyy";
        // LL selects "ef" and the paste makes "abcdPQ", so one step both removes a selection and
        // inserts a text.
        QTest::newRow("a paste over a selection") << "abcdef"
                                                  << "LLvzy";
        // Typing after the z drops the step that could have been made again, so the y finds
        // nothing and the last z empties the field.
        QTest::newRow("an undone step is lost by typing") << ""
                                                          << "555z5yz";
        QTest::newRow("a word rubbed out") << "hello world"
                                           << "eBzy";
        QTest::newRow("a word rubbed out, then typing") << "hello world"
                                                        << "eB55z";
        QTest::newRow("two words rubbed out") << "ab cd ef"
                                              << "eBBzz";
        // From the start, f goes to 3, before "cd", and D removes "cd " up to the next word,
        // leaving "ab ef".
        QTest::newRow("a word deleted forwards") << "ab cd ef"
                                                 << "hfDzy";
        QTest::newRow("a cut, then typing") << "abc def"
                                            << "LLLx5zy";
        QTest::newRow("a selection rubbed out, then more") << "abcdef"
                                                           << "LLbbzy";
        // setText leaves no history behind, so undo and redo both have to do nothing here, and the
        // modified flag has to stay unset.
        QTest::newRow("nothing to take back") << "abc"
                                              << "zzy";
        // Three separate insertions make "555", with a move between each. The fourth z and the
        // fourth y each go one past the end of the history, where nothing may change.
        QTest::newRow("undone to the start and made again") << ""
                                                            << "5l5r5zzzzyyyy";
    }
    void stepsAsQLineEdit() {
        QFETCH(QString, text);
        QFETCH(QString, keys);
        QWidget window;
        QLineEdit theirs(&window);
        SingleLineEdit ours(&window);
        // The cast gives both pointers one type, without which the braced list could not be
        // deduced. The loops over ours and theirs further down do the same.
        for (QLineEdit* field : {static_cast<QLineEdit*>(&ours), &theirs}) {
            field->setText(text);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Neither field has the focus: going from one to the other would
        // lose a selection.
        for (const QChar key : keys) {
            for (QLineEdit* field : {static_cast<QLineEdit*>(&ours), &theirs}) {
                // Set again before each key in each field: an x or c in one field would otherwise
                // change what a v pastes in the other.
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
                // Checked after each key and not only at the end, so a failure shows up at the
                // first step where the two part.
                QCOMPARE(State(ours), State(theirs));
            }
        }
    }

    // The keys make "555" with the cursor at 1: 55 typed, two steps left, one more 5 in front.
    // After both steps are undone, the first redo has to give "55" with the cursor at 2, where
    // that typing ended, and not at 0, where the next step began.
    void redoEndsWhereTheStepDid() {
        SingleLineEdit field;
        PressKeys(field, QStringLiteral("55ll5"));
        // Taken from a second field that got only the first step, because in the field under test
        // the two moves left have already changed the cursor.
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

    // Each row prepares two fields with the same keys, then uses the menu item in one and its key
    // in the other. The keys have to leave the item enabled: redo needs a z before it, and cut,
    // copy and delete need a selection.
    void menuDoesWhatItsKeysDo_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QChar>("key");
        QTest::addColumn<bool>("oneWord");
        // In a long field too, where QLineEdit's own undo empties the field
        // and its cut and copy do nothing. The items are found by their
        // names, whatever the translation calls them: here also one that
        // calls them all alike.
        struct Row {
            const char* name;
            const char* keys;
            // The object name of the menu's action, which a translation does not touch, unlike its
            // text.
            const char* item;
            char16_t key;
        };
        constexpr Row kRows[] = {
            {"undo", "e55", "edit-undo", u'z'},      {"redo", "e55z", "edit-redo", u'y'},
            {"cut", "eLLL", "edit-cut", u'x'},       {"copy", "eLLL", "edit-copy", u'c'},
            {"paste", "eLL", "edit-paste", u'v'},    {"delete", "eLLL", "edit-delete", u'd'},
            {"select all", "e", "select-all", u'a'},
        };
        // The seven items with and without the one-word translation make fourteen rows; the suffix
        // keeps their names apart.
        for (const bool oneWord : {false, true}) {
            for (const Row& row : kRows) {
                QTest::addRow("%s%s", row.name, oneWord ? ", one word for every item" : "")
                    << row.keys << row.item << QChar(row.key) << oneWord;
            }
        }
    }
    void menuDoesWhatItsKeysDo() {
        QFETCH(QString, keys);
        QFETCH(QString, item);
        QFETCH(QChar, key);
        QFETCH(bool, oneWord);
        OneWordTranslator translator;
        if (oneWord) {
            QCoreApplication::installTranslator(&translator);
        }
        // Declared after the translator, so it runs before the translator is destroyed, also when
        // a failed check returns early. Where none was installed, the removal finds nothing and
        // does no harm.
        const auto removeTranslator =
            qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        // One length on each side of kSteadyCursorLength, so that the menu is tried both on a
        // field that works as a QLineEdit and on a long one.
        for (const qsizetype length : {qsizetype(12), 2 * SingleLineEdit::kSteadyCursorLength}) {
            QWidget window;
            SingleLineEdit byMenu(&window);
            SingleLineEdit byKey(&window);
            const QString text = QString(length, QLatin1Char('7'));
            byMenu.setText(text);
            byKey.setText(text);
            byKey.move(0, 30);
            window.show();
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
                    // The menu may come up only after events have been handled, so this polls for
                    // it instead of looking once.
                    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    if (oneWord) {
                        // The text of an item is its name, a tab and its shortcut; only the part
                        // before the tab is compared. If the translator were not in use, the row
                        // would pass without having tried what it is for.
                        QCOMPARE(menu->actions().first()->text().section(QLatin1Char('\t'), 0, 0),
                                 OneWordTranslator::kWord);
                    }
                    auto* action = menu->findChild<QAction*>(item);
                    QVERIFY2(action != nullptr, qPrintable(item));
                    QVERIFY(action->isEnabled());
                    action->trigger();
                    // The menu is deleted at some point after it closes, and the pointer turns
                    // null then. Waiting for that keeps the popup from still being open when the
                    // other field gets its keys.
                    const QPointer<QMenu> closing(menu);
                    menu->close();
                    QTRY_VERIFY(closing.isNull());
                }
                // The comparison is the index: 0 for the field used by menu, 1 for the one used by
                // key. It is read here because the next turn of the loop puts PQ back on the
                // clipboard.
                clipboards[field == &byKey] = QGuiApplication::clipboard()->text();
            }
            QCOMPARE(State(byMenu), State(byKey));
            QCOMPARE(clipboards[0], clipboards[1]);
        }
    }

    // After 55 is typed, the program sets "20". An undo that still knew of the typing would change
    // the text, so z has to leave "20" alone.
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

    void textSetFromOutsideGivesTheMemoryBack() {
#if !defined(__GLIBC__) || defined(BRENNOLA_HEAP_NOT_GLIBCS)
        QSKIP("measures the heap by glibc's mallinfo2, which a sanitizer's allocator bypasses");
#else
        // 10 MB pasted, all selected and rubbed out, a number typed, and then
        // the field emptied by the program, as "Neu" does: the history that
        // held the pasted text to take it back lets it go.
        const auto heap = [] {
            // glibc counts blocks taken from its arenas and blocks mapped on their own separately.
            // A text this large may be in either, so the sum is needed.
            const struct mallinfo2 info = mallinfo2();
            return info.uordblks + info.hblkhd;
        };
        SingleLineEdit field;
        field.resize(57, 21);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QGuiApplication::clipboard()->setText(QString(10'000'000, QLatin1Char('7')));
        // Taken once the clipboard already holds the text, so that the clipboard's own copy is in
        // both readings and drops out of the difference.
        const std::size_t before = heap();
        // Paste, select all, rub out: from here on the field shows none of the pasted text, and
        // what is still held of it is there for undo.
        PressKeys(field, QStringLiteral("vab"));
        QTest::keyClicks(&field, QStringLiteral("10"));
        const std::size_t held = heap();
        field.setText(QString());
        const std::size_t after = heap();
        // Cleared only after the last reading; otherwise memory given back by the clipboard would
        // pass for memory given back by the field.
        QGuiApplication::clipboard()->clear();
        QCOMPARE(field.text(), QString());
        // 20 MB a copy of the text in UTF-16; a megabyte leaves room for what
        // the toolkit keeps anyway.
        QVERIFY2(held > before + 20'000'000, qPrintable(QString::number(held - before)));
        // Compared as a sum because the sizes are unsigned: were the heap smaller than before, a
        // difference would wrap round to a huge number.
        QVERIFY2(after < before + 1'000'000, qPrintable(QString::number(after - before)));
#endif
    }

    // The step is in the history when the field becomes read-only, so it is the undo key that has
    // to be refused here, not an empty history.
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

    void typingOverAllIsOneStep_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        // Ctrl+A, then the typed text: whatever it has in common with the
        // text it replaces, one Ctrl+Z gives that text back.
        QTest::newRow("same first letter") << "xyz"
                                           << "xbc";
        // The text is the same before and after, so comparing the two would find no edit at all,
        // yet there is a step to take back.
        QTest::newRow("the same text again") << "ab cd"
                                             << "ab cd";
        QTest::newRow("a longer one from the same start") << "12"
                                                          << "12,5";
        QTest::newRow("a shorter one from the same start") << "12,5"
                                                           << "12";
        QTest::newRow("same last letter") << "abc"
                                          << "xc";
        QTest::newRow("a run of the same letter") << "aaaa"
                                                  << "aa";
        QTest::newRow("into an empty field") << ""
                                             << "10";
    }
    // The same keys go to four fields: the field beside a QLineEdit, and the box beside an
    // editable QComboBox. The second of each pair is the measure for the first, selection and
    // cursor included.
    void typingOverAllIsOneStep() {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QWidget window;
        QLineEdit theirs(&window);
        SingleLineEdit ours(&window);
        DropDownComboBox box(&window);
        box.setMaxLength(std::max(3, int(typed.size())));
        QComboBox plainBox(&window);
        plainBox.setEditable(true);
        // An editable QComboBox comes with a completer and adds entered texts to its list. Both
        // are turned off so that nothing but the typed keys changes its text.
        plainBox.setInsertPolicy(QComboBox::NoInsert);
        plainBox.setCompleter(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ours.setText(text);
        theirs.setText(text);
        box.setEditText(text);
        plainBox.setEditText(text);
        // The list's type is written out because the four are of different classes. The boxes get
        // the keys themselves and pass them on to their line edits.
        for (QWidget* field : std::initializer_list<QWidget*>{&ours, &theirs, &box, &plainBox}) {
            PressKey(*field, u'a');
            QTest::keyClicks(field, typed);
            PressKey(*field, u'z');
        }
        QCOMPARE(ours.text(), text);
        QCOMPARE(State(ours), State(theirs));
        QCOMPARE(box.currentText(), text);
        QCOMPARE(State(*box.lineEdit()), State(*plainBox.lineEdit()));
    }

    void editIsTakenBackExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("keys");  // as PressKey has them
        // Where what differs between the texts before and after says little
        // of where the edit was: the step takes back what the edit did, with
        // the selection or cursor it had.
        const QString run(10000, QLatin1Char('7'));
        // "qqq" becomes "qqqq" wherever the q goes in, so the text cannot tell where it went; the
        // cursor, back at 1 after the undo, can.
        QTest::newRow("typed inside a run of the same") << "qqq" << 1 << 0 << "q";
        QTest::newRow("replaced inside") << "abcdef" << 2 << 2 << "XY";
        // This row and the next both turn "qqqq" into "qqq" by removing the second q. Undo has to
        // put the cursor back at 2 here, after the letter, and at 1 there, before it.
        QTest::newRow("rubbed out inside a run of the same") << "qqqq" << 2 << 0 << "b";
        QTest::newRow("deleted inside a run of the same") << "qqqq" << 1 << 0 << "d";
        QTest::newRow("a word rubbed out after the same word") << "ab ab" << 5 << 0 << "B";
        QTest::newRow("from nothing") << "" << 0 << 0 << "Q7";
        QTest::newRow("to nothing") << "ab" << 0 << 2 << "d";
        // The first and the last character, and two neighbours at 4095 and 4096, each replaced by
        // one X in a text otherwise all alike.
        for (const int at : {0, 4095, 4096, 9999}) {
            QTest::addRow("one character of 10000 at %d", at) << run << at << 1 << "X";
        }
        QTest::newRow("one taken from the end of 10000") << run << 10000 << 0 << "b";
        QTest::newRow("inserted before 10000") << run << 0 << 0 << "X";
    }
    void editIsTakenBackExactly() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, keys);
        QWidget window;
        QLineEdit theirs(&window);
        SingleLineEdit ours(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QLineEdit* field : {static_cast<QLineEdit*>(&ours), &theirs}) {
            field->setText(text);
            field->setCursorPosition(start);
            // A selection puts the cursor at its own end, so start 2 and length 2 leave it at 4.
            // Rows of length 0 keep the cursor set above.
            if (length != 0) {
                field->setSelection(start, length);
            }
        }
        // Taken once the cursor and selection are in place and before any key; its text is what a
        // single undo has to give back.
        const State before(ours);
        for (QLineEdit* field : {static_cast<QLineEdit*>(&ours), &theirs}) {
            PressKeys(*field, keys);
        }
        const QString edited = ours.text();
        QCOMPARE(State(ours), State(theirs));
        for (QLineEdit* field : {static_cast<QLineEdit*>(&ours), &theirs}) {
            PressKey(*field, u'z');
        }
        QCOMPARE(State(ours), State(theirs));
        QCOMPARE(ours.text(), before.text);
        // Only the text is compared, and only for the field: after a redo the two kinds of field
        // place the cursor differently, as redoEndsWhereTheStepDid shows.
        PressKey(ours, u'y');
        QCOMPARE(ours.text(), edited);
    }
};

QTEST_MAIN(FieldHistoryTest)
#include "field_history_test.moc"
