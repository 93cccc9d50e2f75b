// The control kinds that need code of their own, how they look in any
// palette and how they take keys and text, and where the arrow keys stop.
#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtTest>
#include <utility>
#include <vector>

#include "controls_font.h"
#include "ui/character_limit.h"
#include "ui/command_button.h"
#include "ui/drop_down_combo_box.h"
#include "ui/etched_group_box.h"
#include "ui/first_line.h"
#include "ui/keyboard_navigation.h"
#include "ui/left_line_bevel.h"
#include "ui/result_panel.h"
#include "ui/single_line_edit.h"
#include "ui/window_font.h"

using namespace brennola;

namespace {

// Colours no style would choose by itself, so a pixel of one of them can only
// come from the palette role it stands for.
QPalette MarkedPalette() {
    // The tests rely on two relations between these colours. WindowText (240, 230, 220) is far
    // lighter than Window (10, 20, 30), so a glyph pixel blended from the two is lighter than the
    // background. Light and Dark differ from each other and from the rest, so a bevel drawn the
    // wrong way round shows up as the wrong colour.
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    palette.setColor(QPalette::WindowText, QColor(240, 230, 220));
    palette.setColor(QPalette::Light, QColor(200, 201, 202));
    palette.setColor(QPalette::Dark, QColor(90, 91, 92));
    palette.setColor(QPalette::Button, QColor(40, 50, 60));
    return palette;
}

// The background of the parent the controls stand on in these pictures, unlike
// any colour of MarkedPalette: wherever it shows, the control painted nothing.
const QColor kParentBackground(0, 128, 0);

// A parent of that colour, filled by one control with the marked palette.
struct Stage {
    explicit Stage(const QSize& size) {
        QPalette background;
        background.setColor(QPalette::Window, kParentBackground);
        // A child widget inherits the palette of its parent, so the green would reach the control
        // as well if Put() did not give the control the marked palette afterwards.
        parent.setPalette(background);
        parent.setAutoFillBackground(true);
        parent.resize(size);
    }

    // The parent goes to the constructor as the last argument, after the ones given here:
    // Put<EtchedGroupBox>(title) runs new EtchedGroupBox(title, &parent). A control without a
    // parent parameter in that place does not compile. The parent owns the control, so the
    // returned reference is valid only as long as the Stage lives.
    template <typename Control, typename... Args>
    Control& Put(Args&&... args) {
        auto* control = new Control(std::forward<Args>(args)..., &parent);
        control->setPalette(MarkedPalette());
        // The control covers the parent exactly, so a pixel position in the picture is also a
        // position in the control. On a stage of 241 by 57 the last column is 240 and the last row
        // 56.
        control->setGeometry(parent.rect());
        return *control;
    }

    // grab() renders the parent with its children into a pixmap and does not need a shown window.
    // The picture has one pixel per widget unit only at a device pixel ratio of 1, which the fixed
    // coordinates in the tests rely on.
    QImage Picture() { return parent.grab().toImage(); }

    QWidget parent;
};

QColor At(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// Counts the paint events a widget gets while it lives.
class PaintCounter : public QObject {
public:
    // Counting starts here, so paints delivered before the construction are not included. Qt drops
    // the event filter by itself when the counter is destroyed before the widget.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // False passes the event on to the widget, so it paints as it would without the counter.
        return false;
    }
};

}  // namespace

// Qt Test runs the private slots one after another. A slot whose name ends in _data is not a test:
// it fills the table for the slot of the same name without the suffix, which then runs once for
// each row and reads the row with QFETCH. A column name or type changed in one of the two has to
// be changed in the other.
class ControlKindsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. The controls take the application font when
    // they are created, and the caption position and text height compared below follow from it.
    void initTestCase() { UseWindowFontForControls(); }

    void bevelDrawsAGrooveDownItsLeftEdgeOnly() {
        Stage stage(QSize(12, 137));
        stage.Put<LeftLineBevel>();
        const QImage image = stage.Picture();
        const QPalette palette = MarkedPalette();
        // The first, middle and last rows of a control 137 pixels high, so a groove that stops
        // short of either end fails. Column 11 is the last one of the 12.
        for (const int y : {0, 68, 136}) {
            QCOMPARE(At(image, 0, y), palette.color(QPalette::Dark));
            QCOMPARE(At(image, 1, y), palette.color(QPalette::Light));
            // The parent shows through the rest.
            QCOMPARE(At(image, 2, y), kParentBackground);
            QCOMPARE(At(image, 11, y), kParentBackground);
        }
    }

    void groupBoxIsAnEtchedFrameThroughItsCaption() {
        Stage stage(QSize(241, 57));
        const auto& box = stage.Put<EtchedGroupBox>(QStringLiteral("Öl-Kosten"));
        // Both values are in the box's own coordinates, which are those of the picture because
        // Put() fits the box to the whole stage.
        const int top = box.FrameTop();
        const QRect caption = box.CaptionRect();
        const QImage image = stage.Picture();
        // The top line runs through the middle of the caption text. With a text height of 13, for
        // instance, integer division gives 13 / 2 - 1 = 5.
        QCOMPARE(top, TextHeight(QApplication::font()) / 2 - 1);
        const QPalette palette = MarkedPalette();
        const QColor dark = palette.color(QPalette::Dark);
        const QColor light = palette.color(QPalette::Light);

        // The shadow rectangle, and the highlight one pixel right and down.
        QCOMPARE(At(image, 0, top), dark);
        QCOMPARE(At(image, 4, top), dark);
        QCOMPARE(At(image, 1, top + 1), light);
        QCOMPARE(At(image, 0, 30), dark);
        QCOMPARE(At(image, 1, 30), light);
        // The two rectangles have the same size and are one pixel apart: the shadow spans columns
        // 0 to 239 and ends at row 55, the highlight spans columns 1 to 240 and ends at row 56.
        QCOMPARE(At(image, 239, 55), dark);
        QCOMPARE(At(image, 240, 56), light);
        // The bottom left and top right corners belong to neither rectangle because of that
        // offset, and the inside of the box is not filled. In all three places the green of the
        // parent has to show.
        QCOMPARE(At(image, 0, 56), kParentBackground);
        QCOMPARE(At(image, 240, top), kParentBackground);
        QCOMPARE(At(image, 120, 30), kParentBackground);

        // The caption stands on the box's background over the top line,
        // 8 pixels from the left, in the text colour.
        QCOMPARE(caption.left(), 8);
        // QRect::bottom() and right() are the last row and column inside the rectangle. This pixel
        // is therefore still part of the caption, while right() + 1 below is the first one beyond
        // it, where the frame line has to go on at once.
        QCOMPARE(At(image, caption.left(), caption.bottom()), palette.color(QPalette::Window));
        QCOMPARE(At(image, caption.right() + 1, top), dark);
        // Antialiased at this size, the glyphs never reach the full text
        // colour; they are lighter than the dark window here, and only they.
        const QColor background = palette.color(QPalette::Window);
        int textPixels = 0;
        for (int x = caption.left(); x <= caption.right(); ++x) {
            // A glyph crossing this row is not mistaken for the line: a grey blend of text over
            // window that reaches the red value 90 has a green value near 93 and a blue value near
            // 96, while Dark is (90, 91, 92).
            QVERIFY2(At(image, x, top) != dark, "the frame line runs through the caption");
            for (int y = caption.top(); y <= caption.bottom(); ++y) {
                const QColor pixel = At(image, x, y);
                if (pixel != background) {
                    QVERIFY(pixel.lightness() > background.lightness());
                    ++textPixels;
                }
            }
        }
        // The loops above would also pass over a caption area in which nothing is drawn, so a
        // minimum number of glyph pixels is asked for.
        QVERIFY(textPixels > 20);
    }

    void groupBoxKeepsTheFocusItIsGiven() {
        // QGroupBox would pass the focus on to its first field.
        QWidget window;
        auto* box = new EtchedGroupBox(QStringLiteral("Öl-Kosten"), &window);
        // The box needs a child that can take the focus, or there would be nothing to pass it on
        // to and the test could not fail.
        auto* field = new QLineEdit(box);
        field->setGeometry(16, 20, 49, 21);
        box->setGeometry(0, 0, 241, 57);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::TabFocusReason);
        // setFocus() works on a widget whatever its focus policy is, so the box can hold the focus
        // while NoFocus, checked below, still keeps Tab and clicks from giving it. The comparison
        // is polled because focus changes can arrive through the event loop.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    }

    void arrowsStopAtAGroupBoxWhereItsFirstControlIsInTabOrder() {
        // Tab passes a group box by, so its own place in Qt's focus chain is
        // wherever it was created: here after the button that follows it.
        QWidget window;
        auto* first = new CommandButton(QStringLiteral("&Erster"), &window);
        auto* last = new CommandButton(QStringLiteral("&Letzter"), &window);
        auto* box = new EtchedGroupBox(QStringLiteral("Gruppe"), &window);
        auto* field = new QLineEdit(box);
        new QLabel(QStringLiteral("Text"), &window);  // a label is never a stop
        // Only the field is moved, to between the two buttons. The box keeps the place it got when
        // it was created, behind `last`, so a list read straight from the focus chain would put it
        // there.
        QWidget::setTabOrder(first, field);
        QWidget::setTabOrder(field, last);
        // For the window the box stands in for the field inside it, at the field's place in the
        // tab order: first, box, last. Asked about the box itself, the function lists what is
        // inside, so the field appears there and not in the window's list.
        QCOMPARE(KeyboardNavigation::ArrowStops(window), (std::vector<QWidget*>{first, box, last}));
        QCOMPARE(KeyboardNavigation::ArrowStops(*box), std::vector<QWidget*>{field});
    }

    void panelIsRaisedByOnePixel() {
        Stage stage(QSize(113, 25));
        stage.Put<ResultPanel>();
        const QImage image = stage.Picture();
        const QPalette palette = MarkedPalette();
        // The middle of each edge is probed, 56 of 113 columns and 12 of 25 rows, which keeps
        // clear of the corners where the light and dark edges meet. Column 112 and row 24 are the
        // last ones.
        QCOMPARE(At(image, 56, 0), palette.color(QPalette::Light));
        QCOMPARE(At(image, 0, 12), palette.color(QPalette::Light));
        QCOMPARE(At(image, 56, 24), palette.color(QPalette::Dark));
        QCOMPARE(At(image, 112, 12), palette.color(QPalette::Dark));
        // One pixel: the next row in is no longer part of the bevel.
        QVERIFY(At(image, 56, 1) != palette.color(QPalette::Light));
        QVERIFY(At(image, 56, 23) != palette.color(QPalette::Dark));
    }

    void panelReadsAsASentence() {
        QWidget window;
        auto* end = new QLabel(QStringLiteral("Zweitaktöl werden benötigt"), &window);
        auto* panel = new ResultPanel(&window);
        panel->SetSentenceEnd(end);
        // The interface is asked again on each call, so the comparisons see the name as it is
        // after the latest SetCaption() and not a stored copy.
        const auto name = [panel] {
            return QAccessible::queryAccessibleInterface(panel)->text(QAccessible::Name);
        };
        // Without a caption the name is the sentence end alone, with no space in front. The same
        // has to hold again once the caption has been set and then emptied, as the last comparison
        // checks.
        QCOMPARE(name(), QStringLiteral("Zweitaktöl werden benötigt"));
        panel->SetCaption(QStringLiteral("200 ml"));
        QCOMPARE(panel->text(), QStringLiteral("200 ml"));
        QCOMPARE(name(), QStringLiteral("200 ml Zweitaktöl werden benötigt"));
        panel->SetCaption(QString());
        QCOMPARE(name(), QStringLiteral("Zweitaktöl werden benötigt"));
    }

    void panelShowsMarkupAsText() {
        ResultPanel panel;
        panel.SetCaption(QStringLiteral("<b>1</b>"));
        // A QLabel starts with Qt::AutoText, which would recognise this caption as rich text and
        // show a bold 1 without its tags.
        QCOMPARE(panel.textFormat(), Qt::PlainText);
    }

    void comboBoxKeepsWhatIsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Qt's default completer would make "20" of a typed "2".
        QTest::newRow("prefix of an item") << QStringLiteral("2") << QStringLiteral("2");
        QTest::newRow("prefix of the last item") << QStringLiteral("5") << QStringLiteral("5");
        QTest::newRow("an item") << QStringLiteral("33") << QStringLiteral("33");
        QTest::newRow("no item") << QStringLiteral("7,5") << QStringLiteral("7,5");
        QTest::newRow("fourth character refused")
            << QStringLiteral("1234") << QStringLiteral("123");
    }
    void comboBoxKeepsWhatIsTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QWidget window;
        auto* combo = new DropDownComboBox(&window);
        combo->addItems({QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("33"),
                         QStringLiteral("50")});
        combo->setMaxLength(3);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        combo->setFocus();
        // The keys go to the line edit inside the box, as that is the widget that takes the text.
        // Each character is a key press of its own, so a completer would get the chance to extend
        // the text after each one.
        QTest::keyClicks(combo->lineEdit(), typed);
        QCOMPARE(combo->currentText(), shown);
        // Return is the point where an editable QComboBox by default adds the typed text to its
        // list. The text is compared again after it, and the count has to stay at 4 also for
        // "7,5", which is no item.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->currentText(), shown);
        QCOMPARE(combo->count(), 4);  // Enter adds nothing to the list
    }

    void comboBoxSelectsNoItemUntilOneIsPicked() {
        DropDownComboBox combo;
        combo.addItems({QStringLiteral("20"), QStringLiteral("50")});
        // A plain QComboBox makes the first item current when items are added to an empty box.
        // Here the index has to stay at -1, so that the box does not start with a value nobody
        // chose.
        QCOMPARE(combo.currentIndex(), -1);
        combo.setCurrentText(QStringLiteral("50"));
        // Setting the text does not pick the item that has the same text: "50" is item 1, but the
        // index stays at -1. Only setCurrentIndex() below changes it, and the text with it.
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.currentText(), QStringLiteral("50"));
        combo.setCurrentIndex(0);
        QCOMPARE(combo.currentText(), QStringLiteral("20"));
    }

    void comboBoxLengthZeroMeansNoLimit() {
        DropDownComboBox combo;
        QCOMPARE(combo.maxLength(), 0);
        combo.setMaxLength(3);
        QCOMPARE(combo.maxLength(), 3);
        combo.setMaxLength(0);
        QCOMPARE(combo.maxLength(), 0);
        // QLineEdit's own default limit is 32767 characters, so a text of 100000 shows that zero
        // really lifts the limit and does not just fall back to that default.
        const QString longText(100000, QLatin1Char('9'));
        combo.setEditText(longText);
        QCOMPARE(combo.currentText(), longText);
    }

    void comboBoxLimitCountsCharacters_data() {
        // The field starts with `text`, wholly selected if `selected` is set and otherwise with
        // the cursor at the end. Then `put` arrives by the route named in `way`, and `shown` is
        // what the field has to hold afterwards.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("put");
        QTest::addColumn<QString>("shown");
        // Three characters as they show, whichever way they come in: the
        // limit never cuts one in two, and never leaves half of a surrogate
        // pair in the field.
        const QString fire = QString::fromUtf8("\U0001F525");
        // Two regional indicators, each a surrogate pair, together make one visible flag: four
        // units and two code points that count as one character.
        const QString flag = QString::fromUtf8("\U0001F1E9\U0001F1EA");
        QTest::newRow("pasted, three characters in four units") << "" << false << "paste"
                                                                << "12" + fire << "12" + fire;
        QTest::newRow("pasted, cut after the third") << "" << false << "paste"
                                                     << "12" + fire + "5"
                                                     << "12" + fire;
        QTest::newRow("pasted digits, cut after the third") << "" << false << "paste"
                                                            << "1234"
                                                            << "123";
        QTest::newRow("pasted, a flag is one character") << "" << false << "paste"
                                                         << "1" + flag + "2"
                                                         << "1" + flag + "2";
        QTest::newRow("pasted, an accent goes with its letter")
            << "50" << false << "paste" << QString::fromUtf8("e\u0301")
            << QString::fromUtf8("50e\u0301");
        // The selected text is replaced, so its three characters no longer count and three places
        // are free: of the four characters pasted, three get in. Counting the old text would let
        // none in.
        QTest::newRow("pasted over the selection")
            << "123" << true << "paste" << fire + fire + fire + fire << fire + fire + fire;
        QTest::newRow("pasted into a full field") << "12" + fire << false << "paste"
                                                  << "5"
                                                  << "12" + fire;
        QTest::newRow("typed as the third") << "12" << false << "type" << fire << "12" + fire;
        QTest::newRow("typed as a fourth") << "12" + fire << false << "type"
                                           << "5"
                                           << "12" + fire;
        // The combining accent joins the 5 before it, so the field still shows three characters
        // although it now has four units. A check that refuses input once three characters are
        // present would lose the accent.
        QTest::newRow("an accent typed onto the third")
            << "505" << false << "type" << QString::fromUtf8("\u0301")
            << QString::fromUtf8("505\u0301");
        QTest::newRow("dropped, cut after the third") << "" << false << "drop"
                                                      << "12" + fire + "5"
                                                      << "12" + fire;
        QTest::newRow("committed by an input method, cut after the third")
            << "" << false << "input method"
            << "12" + fire + "5"
            << "12" + fire;
    }
    void comboBoxLimitCountsCharacters() {
        QFETCH(QString, text);
        QFETCH(bool, selected);
        QFETCH(QString, way);
        QFETCH(QString, put);
        QFETCH(QString, shown);
        QWidget window;
        auto* combo = new DropDownComboBox(&window);
        combo->setMaxLength(3);
        combo->setEditText(text);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        combo->setFocus();
        QLineEdit& field = *combo->lineEdit();
        // The cursor goes to the end without a selection, so the text is added there. Selecting
        // everything comes after this, because moving the cursor would clear the selection again.
        field.end(false);
        if (selected) {
            field.selectAll();
        }
        if (way == QLatin1String("paste")) {
            QGuiApplication::clipboard()->setText(put);
            QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        } else if (way == QLatin1String("type")) {
            // The character has no key code of its own, so it travels as the text of a single key
            // event. Both halves of a surrogate pair arrive together this way.
            QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, put, Qt::NoModifier);
        } else if (way == QLatin1String("drop")) {
            QMimeData dragged;
            dragged.setText(put);
            // A drop inserts where it lands. The field is empty in the row that uses this way, so
            // the position does not influence the result.
            const QPoint at = field.rect().center();
            // The field gets the events in the order of a real drag, the entering before the drop.
            // The QMimeData has to outlive both, as the events only point to it.
            QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(&field, &enter);
            QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(&field, &drop);
        } else {
            // The remaining way, "input method": text committed by one reaches the field without
            // key events, so a limit applied only to keys and the clipboard would miss it.
            QInputMethodEvent commit;
            commit.setCommitString(put);
            QApplication::sendEvent(&field, &commit);
        }
        QCOMPARE(combo->currentText(), shown);
        QVERIFY(combo->currentText().isValidUtf16());
    }

    void characterLimitTakesWholeCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("fitting");  // UTF-16 units of `inserted`
        const QString accents(100, QChar(0x0301));
        // A limit of 0 is no limit, so both units of "56" fit. `start` and `removed` describe the
        // part of `text` that the insertion replaces; with 0 removed it is a plain insertion at
        // `start`.
        QTest::newRow("no limit") << "1234" << 4 << 0 << "56" << 0 << 2;
        // Taking out one of the five characters leaves four, which is already more than three. The
        // answer has to be 0 here and not a negative number.
        QTest::newRow("a text over the limit takes nothing") << "12345" << 1 << 1 << "9" << 3 << 0;
        // The letter with all its accents is one character and fills the one free place, so the
        // whole 101 units fit: 1 for the letter and 100 for the accents.
        QTest::newRow("a hundred accents on one letter")
            << "12" << 2 << 0 << "e" + accents << 3 << 101;
        // The text has 102 units but shows two characters, "1" and the accented "e". The insertion
        // is at its end, at 100 + 2 = 102, and one place is free, so only "3" fits.
        QTest::newRow("after a letter with a hundred accents")
            << "1e" + accents << int(accents.size()) + 2 << 0 << "34" << 3 << 1;
        // One place is free, and the first pair takes it with its two units. The result 2 ends on
        // a character; 1 or 3 would cut a pair.
        QTest::newRow("a surrogate pair is not cut")
            << "12" << 2 << 0 << QString::fromUtf8("\U0001F525\U0001F525") << 3 << 2;
    }
    void characterLimitTakesWholeCharacters() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        QFETCH(int, limit);
        // QTEST compares the result with the column named, here the `fitting` value of the current
        // row.
        QTEST(int(FittingLength(text, start, removed, inserted, limit)), "fitting");
    }

    void comboBoxStepsFromTheItemItShows_data() {
        QTest::addColumn<int>("picked");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        // Marks the rows in which no item is picked before the text is set, so the current index
        // is still -1 when the key arrives.
        const int none = -1;
        // The items are 20, 25, 33 and 50. The text "50" matches the last one, at index 3, so Up
        // goes to index 2, which is 33, even though no item is current.
        QTest::newRow("Up from the stored text") << none << "50" << int(Qt::Key_Up) << "33";
        QTest::newRow("Down from a typed item") << none << "25" << int(Qt::Key_Down) << "33";
        QTest::newRow("PageUp as Up") << none << "50" << int(Qt::Key_PageUp) << "33";
        QTest::newRow("PageDown as Down") << none << "20" << int(Qt::Key_PageDown) << "25";
        QTest::newRow("Down at the last item stays") << none << "50" << int(Qt::Key_Down) << "50";
        QTest::newRow("Up at the first item stays") << none << "20" << int(Qt::Key_Up) << "20";
        QTest::newRow("Down from no item: the first") << none << "40" << int(Qt::Key_Down) << "20";
        QTest::newRow("Up from no item: the first") << none << "40" << int(Qt::Key_Up) << "20";
        // The item last picked no longer counts once the field shows another.
        QTest::newRow("picked 20, typed 50, Up") << 0 << "50" << int(Qt::Key_Up) << "33";
        QTest::newRow("picked 20, typed 7, Down") << 0 << "7" << int(Qt::Key_Down) << "20";
        // The step leads from 20, at index 0, to index 1, which is already the current index from
        // the pick. The field has to show 25 all the same, so a step cannot rely on the index
        // changing. The row before is alike, with index 0.
        QTest::newRow("picked 25, typed 20, Down") << 1 << "20" << int(Qt::Key_Down) << "25";
    }
    void comboBoxStepsFromTheItemItShows() {
        QFETCH(int, picked);
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(QString, shown);
        DropDownComboBox combo;
        combo.addItems({"20", "25", "33", "50"});
        // The pick has to come first: setCurrentIndex() puts the item's text into the field and
        // would overwrite the text set next.
        if (picked >= 0) {
            combo.setCurrentIndex(picked);
        }
        combo.setEditText(text);
        QTest::keyClick(&combo, Qt::Key(key));
        QCOMPARE(combo.currentText(), shown);
        // In the rows where the step stays where it is, nothing was put into the field, so the
        // selection is not looked at.
        if (shown != text) {
            // Typing goes on over the item, as after a pick.
            QCOMPARE(combo.lineEdit()->selectedText(), shown);
        }
    }

    void comboBoxListOpensAtTheItemItShows_data() {
        QTest::addColumn<int>("picked");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::newRow("the stored text") << -1 << "50" << 3;
        QTest::newRow("picked 20, typed 33") << 0 << "33" << 2;
        // With a text that is no item the list opens without a current row. Row 0, the item picked
        // before, would be the wrong answer.
        QTest::newRow("picked 20, typed no item") << 0 << "7" << -1;
    }
    void comboBoxListOpensAtTheItemItShows() {
        QFETCH(int, picked);
        QFETCH(QString, text);
        QFETCH(int, row);
        QWidget window;
        auto* combo = new DropDownComboBox(&window);
        combo->addItems({"20", "25", "33", "50"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (picked >= 0) {
            combo->setCurrentIndex(picked);
        }
        combo->setEditText(text);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        // The row is read while the list is open, as it concerns where the list stands on opening.
        // Closing it without a pick must leave the text alone, which the last comparison checks
        // for the typed "7" too.
        QCOMPARE(combo->view()->currentIndex().row(), row);
        combo->hidePopup();
        QCOMPARE(combo->currentText(), text);
    }

    // The list's popup is built when first needed, not on a font change
    // before the first show; opened, it is the popup of a box that Qt made
    // editable itself, in the font the box has then.
    void comboBoxListIsQtsEditableList_data() {
        QTest::addColumn<bool>("fontBeforeShow");
        QTest::newRow("font set while hidden") << true;
        QTest::newRow("font set while shown") << false;
    }
    void comboBoxListIsQtsEditableList() {
        QFETCH(bool, fontBeforeShow);
        QWidget window;
        window.resize(300, 200);
        auto* combo = new DropDownComboBox(&window);
        // The reference is a QComboBox made editable in the usual way, with the same items,
        // current item, size and window. Differences found below can then only come from
        // DropDownComboBox itself.
        auto* stock = new QComboBox(&window);
        stock->setEditable(true);
        for (QComboBox* box : {static_cast<QComboBox*>(combo), stock}) {
            box->addItems({"20", "25", "33", "50"});
            box->setCurrentIndex(1);
        }
        combo->setGeometry(10, 10, 80, 21);
        stock->setGeometry(10, 100, 80, 21);
        QFont font = window.font();
        font.setPixelSize(17);
        if (fontBeforeShow) {
            window.setFont(font);
            // QComboBox keeps its popup in a QFrame that is a direct child of the box. None may
            // exist yet, so the font change has not caused the list to be built.
            QVERIFY(combo->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly) == nullptr);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!fontBeforeShow) {
            window.setFont(font);
        }
        QCOMPARE(combo->sizeHint(), stock->sizeHint());
        QCOMPARE(combo->lineEdit()->geometry(), stock->lineEdit()->geometry());
        // What is compared of an open list. It is copied out while the popup is visible, because
        // the two popups are opened one after the other and each is closed before the next.
        struct Opened {
            int fontPixels;
            QSize size;
            QRect lastRow;
            bool tracksMouse;
            Qt::ScrollBarPolicy scrollBar;
            QImage rows;
        };
        std::vector<Opened> opened;
        for (QComboBox* box : {static_cast<QComboBox*>(combo), stock}) {
            box->showPopup();
            QAbstractItemView* list = box->view();
            QTRY_VERIFY(list->isVisible());
            opened.push_back({list->font().pixelSize(), list->window()->size(),
                              list->visualRect(box->model()->index(3, 0)), list->hasMouseTracking(),
                              list->verticalScrollBarPolicy(), list->viewport()->grab().toImage()});
            box->hidePopup();
        }
        // Comparing the two boxes with each other would also pass if neither list had received the
        // new font, so the size is first checked against the 17 pixels set above. Entry 0 is the
        // DropDownComboBox, entry 1 the stock box.
        QCOMPARE(opened[0].fontPixels, 17);
        QCOMPARE(opened[0].fontPixels, opened[1].fontPixels);
        QCOMPARE(opened[0].size, opened[1].size);
        QCOMPARE(opened[0].lastRow, opened[1].lastRow);
        QCOMPARE(opened[0].tracksMouse, opened[1].tracksMouse);
        QCOMPARE(opened[0].scrollBar, opened[1].scrollBar);
        QCOMPARE(opened[0].rows, opened[1].rows);
    }

    void firstLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("no break") << "10,5"
                                  << "10,5";
        QTest::newRow("LF") << "10\n5"
                            << "10";
        // The text ends before the CR. Cutting at the LF alone would leave an invisible CR at the
        // end of the line.
        QTest::newRow("CR LF, as a spreadsheet cell") << "10\r\n"
                                                      << "10";
        QTest::newRow("CR") << "10\r5"
                            << "10";
        QTest::newRow("vertical tab") << "10\v5"
                                      << "10";
        QTest::newRow("form feed") << "10\f5"
                                   << "10";
        QTest::newRow("next line") << QString("10") + QChar(0x85) + "5"
                                   << "10";
        QTest::newRow("line separator") << QString("10") + QChar(0x2028) + "5"
                                        << "10";
        QTest::newRow("paragraph separator") << QString("10") + QChar(0x2029) + "5"
                                             << "10";
        // A leading break gives an empty first line. Later lines are not searched for the first
        // one with text.
        QTest::newRow("break first") << "\n10"
                                     << "";
        QTest::newRow("tab is no break") << "10\t5"
                                         << "10\t5";
        QTest::newRow("empty") << ""
                               << "";
    }
    void firstLine() {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(FirstLine(text), line);
    }

    void editBoxTakesAnyLength() {
        SingleLineEdit edit;
        // Longer than the 32767 characters a QLineEdit holds by default, so the field must have
        // raised that limit for the text to survive whole.
        const QString longText(100000, QLatin1Char('9'));
        edit.setText(longText);
        QCOMPARE(edit.text(), longText);
    }

    void longFieldHoldsItsCursorSteady_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("blinks");
        const int steady = SingleLineEdit::kSteadyCursorLength;
        QTest::newRow("short, focused") << 10 << "" << true;
        // This row and the next fix the boundary: a text of kSteadyCursorLength - 1 characters
        // still blinks, one of exactly kSteadyCursorLength does not.
        QTest::newRow("one short of long, focused") << steady - 1 << "" << true;
        QTest::newRow("long, focused") << steady << "" << false;
        QTest::newRow("long, then the focus on a short field") << steady << "focus" << true;
        QTest::newRow("long, then cut short") << steady << "cut" << true;
    }
    void longFieldHoldsItsCursorSteady() {
        // A blink repaints the field, and a paint shapes its whole line.
        QFETCH(int, length);
        QFETCH(QString, then);
        QFETCH(bool, blinks);
        QStyleHints& hints = *QGuiApplication::styleHints();
        // The flash time is a whole period of on and off, so a blinking cursor changes every 100
        // ms. The 450 ms watched below then hold several changes.
        hints.setCursorFlashTime(200);
        {
            QWidget window;
            auto* edit = new SingleLineEdit(&window);
            auto* other = new SingleLineEdit(&window);
            other->move(0, 30);
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            edit->setFocus();
            edit->setText(QString(length, QLatin1Char('9')));
            SingleLineEdit* watched = edit;
            if (then == QLatin1String("focus")) {
                other->setFocus();
                watched = other;
            } else if (then == QLatin1String("cut")) {
                edit->setText(QStringLiteral("9"));
            }
            QTRY_VERIFY(watched->hasFocus());
            // Showing the window, moving the focus and setting the text cause paints of their own.
            // They get 50 ms to pass before counting starts, or a steady field would seem to
            // blink.
            QTest::qWait(50);
            PaintCounter counter(*watched);
            QTest::qWait(450);
            // The counter sits on the field that has the focus at the end, so the "focus" row
            // tells whether the short field blinks after a long one has held its cursor still.
            QCOMPARE(counter.paints > 0, blinks);
            // The field holds its own cursor still; every other field keeps
            // the platform's period.
            QCOMPARE(hints.cursorFlashTime(), 200);
        }
        QCOMPARE(hints.cursorFlashTime(), 200);
    }

    void steadyCursorIsStillDrawn() {
        QWidget window;
        auto* edit = new SingleLineEdit(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        edit->setText(QString(SingleLineEdit::kSteadyCursorLength, QLatin1Char('9')));
        edit->setCursorPosition(0);
        // Both pictures show the same text, a run of equal digits, and nothing is selected. Moving
        // the cursor by one position changes only where the cursor is drawn, so equal pictures
        // would mean that it is not drawn at all.
        const QImage atStart = edit->grab().toImage();
        edit->setCursorPosition(1);
        QVERIFY(edit->grab().toImage() != atStart);
    }

    void buttonKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
        // The keypad's Enter arrives with KeypadModifier set. The button has to ignore that
        // modifier while it refuses Shift, Ctrl and Alt, so a test for no modifiers at all would
        // break this key.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
        QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier) << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0;
    }
    void buttonKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, clicks);
        QWidget window;
        auto* button = new CommandButton(QStringLiteral("&Kosten ausrechnen"), &window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        // The spy is set up before the key and counts clicks, not presses. A key handled both when
        // pressed and when released would show as 2.
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked.count(), clicks);
        // The keys work because the button has the focus, not because a dialog treats it as its
        // default button. Neither property may be switched on to get the same effect.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
};

QTEST_MAIN(ControlKindsTest)

#include "control_kinds_test.moc"
