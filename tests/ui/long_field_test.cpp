// A field of kSteadyCursorLength characters or more draws and maps the mouse
// through only what shows of its text; it looks and answers the mouse as a
// short field showing the same characters does.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStyle>
#include <QStyleFactory>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "controls_font.h"
#include "field_keys.h"
#include "ui/drop_down_combo_box.h"
#include "ui/long_line_view.h"
#include "ui/single_line_edit.h"

using namespace brennola;

namespace {

// A paint device that draws nothing and counts the characters of the text
// painted on it.
class TextCounter : public QPaintDevice {
public:
    // The size becomes the width and height that metric() reports, so that a field rendered here
    // has as much room as on screen.
    explicit TextCounter(const QSize& size) : size_(size) {}

    // The count grows with whatever is painted and is not set back, so each measurement takes a
    // new TextCounter.
    qsizetype Characters() const { return engine_.characters; }

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // QPainter asks these before it draws. Anything not listed is answered with 0.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            // Qt carries fractional pixel ratios as an integer, the ratio times this scale. The
            // scale by itself therefore means a ratio of 1, in agreement with the case above.
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claims every feature so that QPainter hands over its calls as they are and does not work
        // round a missing one by drawing in some other way.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        // begin and end have to report success; if begin returned false, QPainter would not start
        // and the count would stay at 0.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        // Text arrives in one or more items per line, each with its own run of characters, so the
        // sizes are added up. They count UTF-16 units, as QString does.
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            characters += item.text().size();
        }
        Type type() const override { return QPaintEngine::User; }

        qsizetype characters = 0;
    };

    QSize size_;
    // paintEngine() is const but has to return an engine that can be drawn with, hence mutable.
    mutable Engine engine_;
};

// The units the long texts repeat: words, digits and blanks, left to right,
// and the same with Hebrew words, which run right to left.
QString LatinWords() {
    // Twelve characters. 400 is 33 times 12 and 4 more, so the short text, and with it the end of
    // the long one, ends in "ab 1"; many of the key rows below start from there.
    return QStringLiteral("ab 12,5 xyz ");
}

// Letters with combining accents and a character outside the basic plane,
// which QLineEdit steps over whole but rubs out a code point at a time.
QString MarkedWords() {
    // Fourteen UTF-16 units, the last two characters from outside the basic plane taking two each.
    // 400 is 28 times 14 and 8 more, so the short text ends after the first of the two pairs and
    // does not cut through one.
    return QString::fromUtf8("e\u0301a\u0300\u0323 \U0001D11E\U0001D11E ab ");
}

// The digits still run left to right between the right-to-left words, so neighbouring positions in
// the text need not be neighbours on the screen.
QString HebrewWords() {
    return QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD 12,5 \u05D0\u05D1 ");
}

// Words, a decimal comma and spaces, so that a double click has words to
// find; a line of it is far wider than a field.
QString Words(qsizetype length, const QString& unit = LatinWords()) {
    // Adds whole units until the length is reached and then cuts off what is over: for 400
    // characters of a 12-character unit, 34 units make 408, and 8 go. Two texts of one unit thus
    // agree from the start for as long as the shorter one lasts.
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        text += unit;
    }
    text.truncate(length);
    return text;
}

// What a field shows and holds, taken while it still has the focus: leaving
// it loses the selection.
struct Seen {
    // The offset is taken off positions so that the long field's can be compared with the short
    // one's: a cursor at the end of both reads 400 in both. It holds while edits stay behind the
    // long field's extra text. A missing selection is kept as -1, without the offset.
    explicit Seen(SingleLineEdit& field, qsizetype offset = 0)
        : tail(field.text().mid(offset)),
          clipboard(QGuiApplication::clipboard()->text()),
          offered(field.hasSelectedText() && QGuiApplication::clipboard()->text(
                                                 QClipboard::Selection) == field.selectedText()),
          cursor(field.cursorPosition() - offset),
          selectionStart(field.hasSelectedText() ? field.selectionStart() - offset : -1),
          selectionLength(field.selectionLength()),
          whole(field.selectionLength() == field.text().size()),
          picture(field.grab().toImage()) {}

    QString tail;  // the text from where the short one starts
    QString clipboard;
    // Whether the selection went to the platform's primary selection.
    bool offered;
    // Signed, and below zero when the long field's cursor stands in the extra text before the
    // shared part.
    qsizetype cursor;
    qsizetype selectionStart;
    qsizetype selectionLength;
    // Set when everything is selected. The long field's selection then starts and ends elsewhere
    // than the short one's, so tests leave out comparing the positions.
    bool whole;
    // Both fields have the same size, so the pictures can be compared pixel by pixel, cursor and
    // selection colours included.
    QImage picture;
};

// Two fields of one size side by side: one holds a short text, the other the
// same text after a long run of others, so that from the end both show the
// same characters.
struct TwinFields {
    // Few enough characters for the field to draw as a plain QLineEdit, which
    // cutShortDrawsAsQLineEdit relies on, and enough to run well past the 120 pixels shown.
    static constexpr qsizetype kShortLength = 400;

    explicit TwinFields(const QString& unit = LatinWords()) {
        // The window is the parent and deletes both fields with itself; the pointers here own
        // nothing.
        shortField = new SingleLineEdit(&window);
        longField = new SingleLineEdit(&window);
        // Whole-pixel advances: a long field's layout starts where its shown
        // part does, so with fractional ones its glyphs may stand a part of
        // a pixel away from where the whole line would put them.
        QFont font = window.font();
        font.setHintingPreference(QFont::PreferFullHinting);
        window.setFont(font);
        shortField->setGeometry(0, 0, 120, 24);
        longField->setGeometry(0, 30, 120, 24);
        const QString tail = Words(kShortLength, unit);
        shortField->setText(tail);
        prefix = 4 * SingleLineEdit::kSteadyCursorLength;
        // The shared part starts a unit afresh, wherever the cut at the end of the prefix fell, so
        // the long text from prefix on is exactly the short one.
        longField->setText(Words(prefix, unit) + tail);
        window.resize(120, 60);
        window.show();
        // Keyboard focus needs an active window. Activation can take a while, so a test waits for
        // it before it calls Both.
        window.activateWindow();
    }

    // Does `act` to the short field, then to the long one, each with the
    // focus, and takes what each shows.
    template <typename Act>
    std::vector<Seen> Both(Act act) {
        // The first entry is the short field's and the second the long one's; the tests read
        // seen[0] as what is expected and seen[1] as what is checked.
        std::vector<Seen> seen;
        for (SingleLineEdit* field : {shortField, longField}) {
            field->setFocus();
            QClipboard& clipboard = *QGuiApplication::clipboard();
            // Both clipboards get a known word before each turn, so what the short field copied
            // cannot be mistaken for something the long one did.
            clipboard.setText(QStringLiteral("clipboard"));
            if (clipboard.supportsSelection()) {
                clipboard.setText(QStringLiteral("primary"), QClipboard::Selection);
            }
            act(*field);
            // Taken before the focus moves on to the next field, which would lose this one's
            // selection.
            seen.emplace_back(*field, field == longField ? prefix : 0);
        }
        return seen;
    }

    QWidget window;
    SingleLineEdit* shortField;
    SingleLineEdit* longField;
    // The index in the long text at which the text shared with the short field begins.
    qsizetype prefix;
};

}  // namespace

class LongFieldTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseWindowFontForControls(); }

    void paintDrawsOnlyWhatShows_data() {
        QTest::addColumn<int>("cursor");
        QTest::newRow("cursor at the start") << 0;
        QTest::newRow("cursor in the middle") << 2 * int(SingleLineEdit::kSteadyCursorLength);
        // -1 stands for the end of the text, whose length is known only in the test itself.
        QTest::newRow("cursor at the end") << -1;
    }
    // The field is never shown: render() paints it straight onto the counter, so the count comes
    // from one painting.
    void paintDrawsOnlyWhatShows() {
        // QLineEdit draws its whole line, visible or not: a second a paint
        // at 10 MB.
        QFETCH(int, cursor);
        SingleLineEdit field;
        field.resize(120, 24);
        const QString text = Words(4 * SingleLineEdit::kSteadyCursorLength);
        field.setText(text);
        field.setCursorPosition(cursor < 0 ? int(text.size()) : cursor);
        TextCounter counter(field.size());
        field.render(&counter);
        // Without this, a field that painted no text at all would pass the upper limit below.
        QVERIFY(counter.Characters() > 0);
        // The text is four times kSteadyCursorLength, so this allows at most a thirty-second part
        // of it to be painted.
        QVERIFY2(counter.Characters() < SingleLineEdit::kSteadyCursorLength / 8,
                 qPrintable(QString::number(counter.Characters())));
    }

    // Each row runs the same keys on both twin fields and compares what they hold and show. The
    // measure is the short field, so a row needs no expected result, but it also says nothing
    // about a mistake common to both.
    void longFieldLooksLikeAShortOne_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("words");
        const QString latin = LatinWords();
        const QString hebrew = HebrewWords();
        // Each letter a key, as PressKey has them.
        QTest::newRow("at the end") << "e" << true << latin;
        QTest::newRow("a few to the left of the end") << "elllll" << true << latin;
        QTest::newRow("typed at the end") << "e55" << true << latin;
        QTest::newRow("rubbed out at the end") << "ebbb" << true << latin;
        QTest::newRow("selected at the end") << "eLLLLLLL" << true << latin;
        // Goes to the far start and comes back, so the shown part has to be found again from
        // nothing near it.
        QTest::newRow("back to the end from the start") << "ehe" << true << latin;
        QTest::newRow("selected back a few, then forward one") << "eLLLLLR" << true << latin;
        QTest::newRow("selected a word at a time") << "elWW" << true << latin;
        QTest::newRow("selected a word, then more") << "eWLL" << true << latin;
        // The one row meant to select everything: the long selection also covers the prefix, so
        // its positions are not compared, only that it is whole and how it looks.
        QTest::newRow("all selected") << "lla" << true << latin;
        // The focus is given up after the keys, so the picture is that of a field without it,
        // still scrolled to where the cursor was.
        QTest::newRow("left a step from the end, unfocused") << "el" << false << latin;
        QTest::newRow("right to left, at the end") << "e" << true << hebrew;
        QTest::newRow("right to left, typed at the end") << "e55" << true << hebrew;
        QTest::newRow("right to left, selected at the end") << "eLLLL" << true << hebrew;
        QTest::newRow("right to left, selected a word") << "eWW" << true << hebrew;
        QTest::newRow("right to left, rubbed out at the end") << "ebb" << true << hebrew;
        QTest::newRow("right to left, a word back and forth") << "ewwwf5" << true << hebrew;
        QTest::newRow("right to left, a word rubbed out") << "elB" << true << hebrew;
        QTest::newRow("right to left, typed and taken back") << "e55bz" << true << hebrew;
        // Digits and signs have no direction: a letter typed among them
        // gives the whole text its own, until it goes again.
        const QString neutral = QStringLiteral("12,5 77 ");
        // The letter goes in at the end, behind text that has no direction. The long field cannot
        // settle the direction once from the start of its text; it has to take note of a letter
        // far behind it.
        QTest::newRow("no direction, a Hebrew letter typed")
            << QString::fromUtf8("e\u05D0") << true << neutral;
        QTest::newRow("no direction, a Hebrew letter typed and rubbed out")
            << QString::fromUtf8("e\u05D0b") << true << neutral;
        QTest::newRow("no direction, a Hebrew letter typed and taken back")
            << QString::fromUtf8("e\u05D0z") << true << neutral;
        QTest::newRow("right to left, right from a selection") << "elLLLr" << true << hebrew;
        QTest::newRow("right to left, left from a selection") << "elLLRl" << true << hebrew;
        // Keys that change the text or the clipboard; without the focus
        // nothing shows the selection, so that the rows can ask for it.
        // QLineEdit has no document to select to the start or end of.
        QTest::newRow("to the start of the document") << "ellllH" << true << latin;
        QTest::newRow("to the end of the document") << "ellllE" << true << latin;
        QTest::newRow("left and right") << "ellllrr" << true << latin;
        QTest::newRow("right from a selection") << "eLLLr" << true << latin;
        QTest::newRow("left from a selection") << "elLLRl" << true << latin;
        QTest::newRow("a word back, a word forward") << "ewwwf" << true << latin;
        QTest::newRow("a word forward from a selection") << "ewwWf" << true << latin;
        QTest::newRow("deleted forwards") << "ellllldd" << true << latin;
        QTest::newRow("deleted a selection") << "eLLLd" << true << latin;
        QTest::newRow("rubbed out a selection") << "eLLLb" << true << latin;
        QTest::newRow("typed over a selection") << "eLLL55" << true << latin;
        QTest::newRow("a word rubbed out") << "eB" << true << latin;
        QTest::newRow("a word rubbed out from inside it") << "ewlB" << true << latin;
        QTest::newRow("a word rubbed out from a selection") << "ewLLB" << true << latin;
        QTest::newRow("a word deleted forwards") << "ewwD" << true << latin;
        QTest::newRow("a word deleted forwards from a selection") << "ewwRD" << true << latin;
        // Ctrl+K cuts to the end where the keyboard scheme has it (X11).
        QTest::newRow("cut to the end") << "ellllLk" << true << latin;
        QTest::newRow("copied") << "eLLLc" << true << latin;
        QTest::newRow("cut") << "eLLLx" << true << latin;
        // From the ending "xyz ab 1" the cut takes "b 1", two words back is before "xyz", and the
        // paste gives "b 1xyz a".
        QTest::newRow("cut and pasted further left") << "eLLLxwwv" << true << latin;
        // LL selects " 1", which is copied; two more L's widen the selection to "ab 1", and the
        // paste puts " 1" in its place.
        QTest::newRow("pasted over a selection") << "eLLcLLv" << true << latin;
        QTest::newRow("typing taken back at once") << "e555z" << true << latin;
        QTest::newRow("typing and rubbing out taken back a step each")
            << "e555bbzz" << true << latin;
        QTest::newRow("typing on after a move is a step of its own") << "e55ll55z" << true << latin;
        QTest::newRow("a selection's removal and the typing after it")
            << "eLLLd55z" << true << latin;
        QTest::newRow("taken back and made again") << "e55bzzyy" << true << latin;
        QTest::newRow("made again is lost by a new change") << "e55z5y" << true << latin;
        QTest::newRow("a cut taken back") << "eLLLxz" << true << latin;
        QTest::newRow("a paste taken back alone") << "eLLc55v55z" << true << latin;
        QTest::newRow("a word rubbed out and taken back") << "ewBz" << true << latin;
        // The text ends in an accented e, an a with two accents, a blank and a surrogate pair. One
        // l steps over the pair whole; the five b's then take the blank, the two accents, the a
        // and the accent of the e, one code point each.
        QTest::newRow("accents and a pair of surrogates rubbed out")
            << "elbbbbb" << true << MarkedWords();
        QTest::newRow("accents and a pair of surrogates deleted")
            << "elllllldddd" << true << MarkedWords();
        QTest::newRow("accents and a pair of surrogates stepped over")
            << "ellllllrrrLLL" << true << MarkedWords();
    }
    void longFieldLooksLikeAShortOne() {
        QFETCH(QString, keys);
        QFETCH(bool, focused);
        QFETCH(QString, words);
        TwinFields twins(words);
        QVERIFY(QTest::qWaitForWindowActive(&twins.window));
        const std::vector<Seen> seen = twins.Both([&](SingleLineEdit& field) {
            for (const QChar key : keys) {
                PressKey(field, key);
                // QLineEdit scrolls as it paints, one step after another.
                field.repaint();
            }
            // Moving the focus to the window happens before the field is looked at, so whatever
            // selection it had is gone from both results.
            if (!focused) {
                twins.window.setFocus();
            }
        });
        QCOMPARE(seen[1].tail, seen[0].tail);
        QCOMPARE(seen[1].clipboard, seen[0].clipboard);
        QCOMPARE(seen[1].offered, seen[0].offered);
        QCOMPARE(seen[1].cursor, seen[0].cursor);
        QCOMPARE(seen[1].whole, seen[0].whole);
        // With everything selected, the long field's selection starts a whole prefix before the
        // shared part, so the numbers differ although both are right.
        if (!seen[0].whole) {
            QCOMPARE(seen[1].selectionStart, seen[0].selectionStart);
            QCOMPARE(seen[1].selectionLength, seen[0].selectionLength);
        }
        QCOMPARE(seen[1].picture, seen[0].picture);
    }

    void enteredByKeyboardSelectsAll_data() {
        QTest::addColumn<int>("reason");
        QTest::newRow("Tab") << int(Qt::TabFocusReason);
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason);
        QTest::newRow("accelerator") << int(Qt::ShortcutFocusReason);
    }
    // The focus is first put on the window, since setFocus on a field that already has it would
    // change nothing. The cursor starts at 5 so that finding it at the end shows that entering the
    // field moved it.
    void enteredByKeyboardSelectsAll() {
        QFETCH(int, reason);
        TwinFields twins;
        QVERIFY(QTest::qWaitForWindowActive(&twins.window));
        for (SingleLineEdit* field : {twins.shortField, twins.longField}) {
            twins.window.setFocus();
            field->setCursorPosition(5);
            field->setFocus(Qt::FocusReason(reason));
            QCOMPARE(field->selectionStart(), 0);
            QCOMPARE(field->selectionLength(), field->text().size());
            QCOMPARE(field->cursorPosition(), field->text().size());
        }
    }

    // The twins show the ends of their texts; this covers the start. Both texts begin with the
    // same 400 characters, and a cursor at 3 keeps both fields from scrolling.
    void longFieldStartsAsAShortOne() {
        SingleLineEdit shortField;
        SingleLineEdit longField;
        shortField.resize(120, 24);
        longField.resize(120, 24);
        shortField.setText(Words(TwinFields::kShortLength));
        longField.setText(Words(4 * SingleLineEdit::kSteadyCursorLength));
        shortField.setCursorPosition(3);
        longField.setCursorPosition(3);
        QCOMPARE(longField.grab().toImage(), shortField.grab().toImage());
    }

    void longTextStandsWhereQLineEditPutsIt_data() {
        QTest::addColumn<QString>("setting");
        // The line's place comes from the style and the field's settings:
        // a long field and a stock QLineEdit showing the same characters
        // look alike under each.
        for (const char* setting :
             {"as made", "text margins", "no frame", "aligned to the top", "aligned to the bottom",
              "taller", "a larger font", "Fusion", "Windows"}) {
            // The setting is both the name of the row and its value; the test below compares it as
            // text, so a name changed here has to be changed there too.
            QTest::newRow(setting) << QString::fromLatin1(setting);
        }
    }
    void longTextStandsWhereQLineEditPutsIt() {
        QFETCH(QString, setting);
        QLineEdit stock;
        SingleLineEdit field;
        std::unique_ptr<QStyle> style;
        if (setting == QLatin1String("Fusion") || setting == QLatin1String("Windows")) {
            // create() returns null for a style it does not know. setStyle does not take ownership
            // either, so the style is held here for both fields.
            style.reset(QStyleFactory::create(setting));
            QVERIFY(style != nullptr);
        }
        for (QLineEdit* edit : {&stock, static_cast<QLineEdit*>(&field)}) {
            // The extra height leaves room above and below the line, where a different way of
            // centring it would show.
            edit->resize(120, setting == QLatin1String("taller") ? 40 : 24);
            if (style) {
                edit->setStyle(style.get());
            }
            if (setting == QLatin1String("text margins")) {
                // Four different margins, so that two sides taken for one another would show in
                // the picture.
                edit->setTextMargins(7, 3, 5, 2);
            } else if (setting == QLatin1String("no frame")) {
                edit->setFrame(false);
            } else if (setting == QLatin1String("aligned to the top")) {
                edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            } else if (setting == QLatin1String("aligned to the bottom")) {
                edit->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
            } else if (setting == QLatin1String("a larger font")) {
                QFont font = edit->font();
                font.setPixelSize(17);
                edit->setFont(font);
            }
        }
        stock.setText(Words(TwinFields::kShortLength));
        field.setText(Words(4 * SingleLineEdit::kSteadyCursorLength));
        // Near the start in both, so neither is scrolled and both show the same first characters,
        // although the texts differ in length.
        stock.setCursorPosition(3);
        field.setCursorPosition(3);
        QCOMPARE(field.grab().toImage(), stock.grab().toImage());
    }

    // The number is the part of the field's width at which the mouse goes down, or at which a drag
    // ends: 0.5 of 120 pixels is x = 60.
    void mouseLandsOnWhatIsDrawn_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("at");
        QTest::addColumn<QString>("words");
        const QString latin = LatinWords();
        const QString hebrew = HebrewWords();
        QTest::newRow("click") << "click" << 0.5 << latin;
        QTest::newRow("click near the left edge") << "click" << 0.1 << latin;
        QTest::newRow("shift click") << "shift click" << 0.3 << latin;
        QTest::newRow("double click on a word") << "double click" << 0.5 << latin;
        QTest::newRow("triple click") << "triple click" << 0.5 << latin;
        QTest::newRow("drag to the left") << "drag" << 0.2 << latin;
        QTest::newRow("drop") << "drop" << 0.4 << latin;
        QTest::newRow("right to left, click") << "click" << 0.5 << hebrew;
        QTest::newRow("right to left, double click") << "double click" << 0.7 << hebrew;
        QTest::newRow("right to left, drag") << "drag" << 0.3 << hebrew;
    }
    void mouseLandsOnWhatIsDrawn() {
        QFETCH(QString, action);
        QFETCH(double, at);
        QFETCH(QString, words);
        TwinFields twins(words);
        QVERIFY(QTest::qWaitForWindowActive(&twins.window));
        const std::vector<Seen> seen = twins.Both([&](SingleLineEdit& field) {
            // End scrolls both fields to the shared text, and the repaint carries the scrolling
            // out, since QLineEdit does it while painting. Only then does a point lie over the
            // same character in both.
            QTest::keyClick(&field, Qt::Key_End);
            field.repaint();
            const int y = field.height() / 2;
            const QPoint point(int(at * field.width()), y);
            // Where a drag begins: x = 96 of 120, to the right of the end points the rows give, so
            // that each drag goes left and covers some text.
            const QPoint right(field.width() * 4 / 5, y);
            if (action == QLatin1String("click")) {
                QTest::mouseClick(&field, Qt::LeftButton, {}, point);
            } else if (action == QLatin1String("shift click")) {
                QTest::mouseClick(&field, Qt::LeftButton, Qt::ShiftModifier, point);
            } else if (action == QLatin1String("double click")) {
                QTest::mouseDClick(&field, Qt::LeftButton, {}, point);
            } else if (action == QLatin1String("triple click")) {
                QTest::mouseDClick(&field, Qt::LeftButton, {}, point);
                // A press shortly after a double click is what QLineEdit takes for a triple click,
                // so the two have to follow one another directly.
                QTest::mouseClick(&field, Qt::LeftButton, {}, point);
            } else if (action == QLatin1String("drop")) {
                QMimeData dragged;
                dragged.setText(QStringLiteral("9"));
                // Enter, move and drop are sent in the order a real drag would bring them.
                // sendEvent returns only when the event has been handled, so the data on the stack
                // lives long enough.
                QDragEnterEvent enter(point, Qt::CopyAction, &dragged, Qt::LeftButton, {});
                QApplication::sendEvent(&field, &enter);
                QDragMoveEvent move(point, Qt::CopyAction, &dragged, Qt::LeftButton, {});
                QApplication::sendEvent(&field, &move);
                QDropEvent drop(point, Qt::CopyAction, &dragged, Qt::LeftButton, {});
                QApplication::sendEvent(&field, &drop);
            } else {
                QTest::mousePress(&field, Qt::LeftButton, {}, right);
                QTest::mouseMove(&field, point);
                QTest::mouseRelease(&field, Qt::LeftButton, {}, point);
            }
        });
        QCOMPARE(seen[1].whole, seen[0].whole);
        QCOMPARE(seen[1].offered, seen[0].offered);
        if (!seen[0].whole) {
            QCOMPARE(seen[1].cursor, seen[0].cursor);
            QCOMPARE(seen[1].selectionStart, seen[0].selectionStart);
            QCOMPARE(seen[1].selectionLength, seen[0].selectionLength);
        }
        QCOMPARE(seen[1].picture, seen[0].picture);
        // The rows do what they say on the short field.
        const bool selects = action != QLatin1String("click") && action != QLatin1String("drop");
        // Were the mouse to do nothing in either field, the comparisons above would still hold.
        // This makes sure that the action had its effect on the short field.
        QCOMPARE(seen[0].selectionLength > 0, selects);
        // The long text has the prefix in front, so the check is whether it still ends in the
        // whole short text, with a dropped character at the same place.
        QVERIFY(twins.longField->text().endsWith(twins.shortField->text()));
    }

    // What an input method is composing stands at the cursor, with its
    // formats and its own cursor, until it is committed.
    void compositionShowsAsInAShortField_data() {
        QTest::addColumn<QString>("composing");
        // Counted within the composed text, not within the field's.
        QTest::addColumn<int>("cursor");  // in the composition; -1 hidden
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("keys");   // before: e End, l Left
        QTest::addColumn<QString>("after");  // "", "focus out", "text set"
        const QString none;
        QTest::newRow("at the end") << "xyz" << 3 << none << "e" << none;
        QTest::newRow("its cursor inside it") << "xyz" << 1 << none << "e" << none;
        QTest::newRow("its cursor hidden") << "xyz" << -1 << none << "e" << none;
        QTest::newRow("inside the text") << "xyz" << 2 << none << "elllll" << none;
        // The committed text goes into the field at the cursor and the new composition follows it:
        // from 400, "pp" takes the cursor to 402, and "q" is shown there without being part of the
        // text.
        QTest::newRow("committed, then composing more") << "q" << 1 << "pp"
                                                        << "e" << none;
        QTest::newRow("committed, nothing composed") << none << 0 << "pp"
                                                     << "el" << none;
        QTest::newRow("ended by the focus going") << "xyz" << 3 << none << "e"
                                                  << "focus out";
        QTest::newRow("ended by a new text") << "xyz" << 3 << none << "e"
                                             << "text set";
    }
    void compositionShowsAsInAShortField() {
        QFETCH(QString, composing);
        QFETCH(int, cursor);
        QFETCH(QString, committed);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        TwinFields twins;
        QVERIFY(QTest::qWaitForWindowActive(&twins.window));
        const std::vector<Seen> seen = twins.Both([&](SingleLineEdit& field) {
            for (const QChar key : keys) {
                QTest::keyClick(&field, key == u'e' ? Qt::Key_End : Qt::Key_Left);
                field.repaint();
            }
            QTextCharFormat underlined;
            underlined.setFontUnderline(true);
            // One attribute underlines the whole composition, the other places its cursor. A
            // length of 0 in the second hides that cursor, so -1 becomes position 0 with length 0.
            QList<QInputMethodEvent::Attribute> attributes = {
                {QInputMethodEvent::TextFormat, 0, int(composing.size()), underlined},
                {QInputMethodEvent::Cursor, std::max(cursor, 0), cursor < 0 ? 0 : 1, {}}};
            QInputMethodEvent event(composing, attributes);
            event.setCommitString(committed);
            QApplication::sendEvent(&field, &event);
            // Painted once with the composition in place before it may be ended, so that something
            // left over from it would show in the later picture.
            field.repaint();
            if (after == QLatin1String("focus out")) {
                twins.window.setFocus();
            } else if (after == QLatin1String("text set")) {
                // Adds to the end and keeps what comes before, so the long field's prefix stays as
                // long as it was and the positions still line up.
                field.setText(field.text() + QLatin1Char('5'));
            }
            field.repaint();
        });
        QCOMPARE(seen[1].cursor, seen[0].cursor);
        QCOMPARE(seen[1].picture, seen[0].picture);
        QVERIFY(twins.longField->text().endsWith(twins.shortField->text()));
    }

    void ratioBoxFieldEditsAsAField() {
        // The keys come to the box, which hands the field those it does not
        // take itself.
        DropDownComboBox box;
        box.addItems({QStringLiteral("20"), QStringLiteral("50")});
        const QString text = Words(2 * SingleLineEdit::kSteadyCursorLength);
        box.setEditText(text);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // At the end 55 is typed and one 5 rubbed out again, then the other is selected and
        // copied: the text has one 5 more than before, and so does the clipboard hold "5".
        PressKeys(box, QStringLiteral("e55bLc"));
        QCOMPARE(box.currentText(), text + QLatin1Char('5'));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("5"));
        // One z takes back the rubbing out and the other the typing, which leaves the text as the
        // program set it.
        PressKeys(box, QStringLiteral("zz"));
        QCOMPARE(box.currentText(), text);
    }

    void inputMethodGetsTheHintsOfAShortField() {
        // Not those of a password, which would hide the text from it and
        // stop its predictions.
        SingleLineEdit shortField;
        SingleLineEdit field;
        shortField.setText(Words(TwinFields::kShortLength));
        // One field goes from long to short, so the second round shows that whatever was set up
        // for the long text has been undone.
        for (const qsizetype length :
             {4 * SingleLineEdit::kSteadyCursorLength, TwinFields::kShortLength}) {
            field.setText(Words(length));
            QCOMPARE(field.inputMethodQuery(Qt::ImHints), shortField.inputMethodQuery(Qt::ImHints));
            QCOMPARE(field.testAttribute(Qt::WA_InputMethodEnabled),
                     shortField.testAttribute(Qt::WA_InputMethodEnabled));
            // An input method gets the whole text as its surroundings, though only part of a long
            // one is drawn.
            QCOMPARE(field.inputMethodQuery(Qt::ImSurroundingText).toString(), field.text());
        }
    }

    void wholeLineCutWhereTheKeyIsBound() {
        if (QKeySequence::keyBindings(QKeySequence::DeleteCompleteLine).isEmpty()) {
            QSKIP("this keyboard scheme cuts no whole line");
        }
        SingleLineEdit field;
        const QString text = Words(2 * SingleLineEdit::kSteadyCursorLength);
        field.setText(text);
        // Inside the text, so that a cut from the cursor to one end would leave something behind
        // and fail the check.
        field.setCursorPosition(5);
        QGuiApplication::clipboard()->setText(QStringLiteral("clipboard"));
        PressKey(field, u'u');
        QCOMPARE(field.text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        PressKey(field, u'z');
        QCOMPARE(field.text(), text);
    }

    void stepsAsALayoutOfTheWholeText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("mode");
        // Runs longer than a step lays out at first, and what ends them.
        const qsizetype run = 300000;
        const QString digits(run, QLatin1Char('7'));
        const QString letters(run, QLatin1Char('q'));
        const int words = QTextLayout::SkipWords;
        const int characters = QTextLayout::SkipCharacters;
        QTest::newRow("into a run of digits to the end") << digits << run / 2 << true << words;
        QTest::newRow("back through a run of digits") << digits << run / 2 << false << words;
        QTest::newRow("over digits to a comma") << digits + ",5 ab" << run / 2 << true << words;
        // The step passes the digits and then both blanks, ending at 300002, before the "a".
        QTest::newRow("over digits to a blank") << digits + "  ab" << qsizetype(0) << true << words;
        QTest::newRow("back over letters to a blank") << "ab  " + letters << run << false << words;
        // Starts at run + 4, between the blank and the x. Going back it has to pass that blank and
        // then the whole run, to 3.
        QTest::newRow("back from after a run's end")
            << "ab " + letters + " x" << run + 4 << false << words;
        QTest::newRow("over letters and an accent")
            << letters + QString::fromUtf8("e\u0301q x") << qsizetype(5) << true << words;
        QTest::newRow("over Hebrew letters")
            << QString(run, QChar(0x05D0)) + " x" << run / 2 << true << words;
        QTest::newRow("back over Hebrew letters")
            << "x " + QString(run, QChar(0x05D0)) << run / 2 << false << words;
        QTest::newRow("over ideographs")
            << QString(run, QChar(0x4E2D)) + QString::fromUtf8("\u3002x") << run / 2 << true
            << words;
        // The word has 7 characters, so 300000 / 7 repeats give 42857 of them, 299999 characters
        // without a blank.
        QTest::newRow("over Thai letters")
            << QString::fromUtf8("\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22").repeated(run / 7)
            << qsizetype(3) << true << words;
        QTest::newRow("over digits of another script")
            << QString(run, QChar(0x0663)) + " x" << qsizetype(7) << true << words;
        QTest::newRow("over letters up to an accent")
            << QString(run, QLatin1Char('q')) + QString::fromUtf8("\u0301q x") << qsizetype(9)
            << true << words;
        QTest::newRow("a character in a run") << digits << run / 2 << true << characters;
        // From 1, between a and e, one step goes to 3: the accent belongs to the e and may not be
        // parted from it.
        QTest::newRow("a character before an accent")
            << QString::fromUtf8("ae\u0301") + letters << qsizetype(1) << true << characters;
    }
    // QTextLayout, given the whole text, says where the step should end, so the expected positions
    // are Qt's own. It needs no lines laid out to answer that.
    void stepsAsALayoutOfTheWholeText() {
        QFETCH(QString, text);
        QFETCH(qsizetype, position);
        QFETCH(bool, forward);
        QFETCH(int, mode);
        QTextLayout whole(text);
        const auto cursorMode = QTextLayout::CursorMode(mode);
        const int expected = forward ? whole.nextCursorPosition(int(position), cursorMode)
                                     : whole.previousCursorPosition(int(position), cursorMode);
        QCOMPARE(LongLineView::Step(text, position, forward, cursorMode), qsizetype(expected));
    }

    void cutShortDrawsAsQLineEdit() {
        // Back under the length, the whole line is QLineEdit's again.
        SingleLineEdit field;
        field.resize(120, 24);
        field.setText(Words(4 * SingleLineEdit::kSteadyCursorLength));
        field.setText(Words(TwinFields::kShortLength));
        TextCounter counter(field.size());
        field.render(&counter);
        // QLineEdit paints its line in full, shown or not, so exactly 400 characters have to
        // arrive. A field still painting only what shows would give fewer, and one painting its
        // text twice would give more.
        QCOMPARE(counter.Characters(), TwinFields::kShortLength);
    }
};

QTEST_MAIN(LongFieldTest)

#include "long_field_test.moc"
