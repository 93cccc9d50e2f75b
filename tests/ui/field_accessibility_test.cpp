// A screen reader gets a SingleLineEdit's whole text, cursor and selection
// as QLineEdit's own accessible interface gives them for a field in Normal
// mode, whatever mode the field is in and however long its text is.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <vector>

#include "ui/drop_down_combo_box.h"
#include "ui/single_line_edit.h"
#include "ui/single_line_edit_accessible.h"

using namespace brennola;

namespace {

// The fields are kept narrow so that the longer texts below do not fit and have to scroll.
constexpr int kFieldWidth = 200;
constexpr int kFieldHeight = 24;

// A missing interface ends the whole run with a message, so the callers can use the result and its
// text interface without checking for null.
QAccessibleInterface* Accessible(QWidget& widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    if (accessible == nullptr || accessible->textInterface() == nullptr) {
        qFatal("no text interface for %s", widget.metaObject()->className());
    }
    return accessible;
}

QStringList StateNames(const QAccessible::State& state) {
    // Names are collected instead of comparing the states directly, so a failed comparison lists
    // the flags by name. Only the flags below take part: a difference in another flag goes
    // unnoticed until it is added here.
    QStringList names;
// The macro uses its argument twice, as the member to read and, through #flag, as the text to
// report, so the two cannot drift apart. It ends without a semicolon, which each use supplies.
#define BRENNOLA_STATE(flag) \
    if (state.flag)          \
    names << QStringLiteral(#flag)
    BRENNOLA_STATE(disabled);
    BRENNOLA_STATE(focusable);
    BRENNOLA_STATE(focused);
    BRENNOLA_STATE(readOnly);
    BRENNOLA_STATE(invisible);
    BRENNOLA_STATE(offscreen);
    BRENNOLA_STATE(selectable);
    BRENNOLA_STATE(selected);
    BRENNOLA_STATE(passwordEdit);
    BRENNOLA_STATE(editable);
    BRENNOLA_STATE(multiLine);
    BRENNOLA_STATE(selectableText);
    BRENNOLA_STATE(supportsAutoCompletion);
    BRENNOLA_STATE(searchEdit);
    BRENNOLA_STATE(hasPopup);
    BRENNOLA_STATE(active);
#undef BRENNOLA_STATE
    return names;
}

// A text query's answer as one comparable line.
QString Span(const QString& text, int start, int end) {
    // Span("cd", 3, 5) gives 'cd' 3..5, so one comparison covers the text and both offsets. An
    // answer that finds nothing appears as '' -1..-1.
    return QStringLiteral("'%1' %2..%3").arg(text).arg(start).arg(end);
}

QString LongText() {
    // Words, so that the word queries have something to find.
    QString text;
    // The word and its space are 7 characters, so 10000 rounds give exactly 70000 and a word
    // starts at each multiple of 7. Other tests count on this: 35000 is 5000 times 7, so 35000 to
    // 35006 is a whole "Benzin", and position 6 is a space.
    while (text.size() < 70000) {
        text += QStringLiteral("Benzin ");
    }
    return text.left(70000);
}

// A plain QLineEdit, answering through Qt's own interface, and a
// SingleLineEdit, each with its buddy label, in one shown window.
struct TwinFields {
    TwinFields() {
        auto* layout = new QVBoxLayout(&window);
        // Both fields get the same label text, size and placeholder, so a difference in the
        // answers comes from the interfaces and not from the set-up. The cast gives the two
        // pointers the common type the list needs.
        for (QLineEdit* edit : {plain, static_cast<QLineEdit*>(field)}) {
            auto* label = new QLabel(QStringLiteral("&Benzinmenge:"), &window);
            // The buddy link is what gives a field its accessible name and its label relation,
            // both of which are compared.
            label->setBuddy(edit);
            layout->addWidget(label);
            layout->addWidget(edit);
            edit->setFixedSize(kFieldWidth, kFieldHeight);
            edit->setPlaceholderText(QStringLiteral("in Litern"));
        }
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            // QVERIFY would only return from this constructor and let the test go on with a window
            // that is not shown, so the run is ended instead.
            qFatal("window not shown");
        }
    }

    // The window has to stay the first member: members are initialised in the order they are
    // declared, and both fields take its address as their parent. The window also owns and deletes
    // them.
    QWidget window;
    QLineEdit* plain = new QLineEdit(&window);
    SingleLineEdit* field = new SingleLineEdit(&window);
};

// The columns of the differential tables: a field's text, cursor and
// selection (a negative length selects towards the start).
void AddFieldColumns() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
}

void AddShortTexts() {
    const QString latin = QStringLiteral("ab cd. Ef");
    QTest::newRow("latin, cursor inside") << latin << 2 << 0 << 0;
    QTest::newRow("latin, cursor at the end") << latin << 9 << 0 << 0;
    QTest::newRow("latin, selected forwards") << latin << 0 << 1 << 4;
    // A start of 7 and a length of -3 select 4 to 7 and leave the cursor at 4, the moving end.
    // Forwards, the row before selects 1 to 5 with the cursor at 5.
    QTest::newRow("latin, selected backwards") << latin << 0 << 7 << -3;
    // The text is 51 characters long, so the cursor stands at its end and the field has to scroll
    // to show it.
    QTest::newRow("scrolled to its end")
        << QStringLiteral("Benzinmenge in Litern, Spritpreis in Euro pro Liter") << 51 << 0 << 0;
    QTest::newRow("digits") << QStringLiteral("1234,5 678") << 4 << 0 << 0;
    QTest::newRow("spaces between and after") << QStringLiteral("a  b  ") << 3 << 2 << 2;
    QTest::newRow("hebrew") << QStringLiteral(u"שלום עולם") << 3 << 0 << 0;
    QTest::newRow("hebrew, selected") << QStringLiteral(u"שלום עולם") << 0 << 2 << 4;
    // The text has four UTF-16 units, with the pair at 1 and 2. Offset 3 is between the pair and
    // the "b"; offset 2 would be inside the character.
    QTest::newRow("surrogate pair") << QStringLiteral(u"a\U0001F600b") << 3 << 0 << 0;
    QTest::newRow("empty") << QString() << 0 << 0 << 0;
}

void Put(QLineEdit& edit, const QString& text, int cursor, int selectionStart,
         int selectionLength) {
    // The order matters. setText() moves the cursor to the end, so the cursor is placed after it,
    // and placing the cursor clears a selection, so the selection comes last. As setSelection()
    // moves the cursor too, `cursor` has an effect only in rows without a selection.
    edit.setText(text);
    edit.setCursorPosition(cursor);
    if (selectionLength != 0) {
        edit.setSelection(selectionStart, selectionLength);
    }
}

// The bounding box of the pixels of `picture` in the highlight colour; empty
// when there are none.
QRect HighlightBox(const QImage& picture, const QColor& highlight) {
    QRect box;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Only pixels of exactly this colour count. Those where a glyph covers the highlight
            // are passed over, which does no harm as long as the edges of the highlight stay
            // visible around it.
            if (picture.pixelColor(x, y) == highlight) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// What the update handler saw, one line an event.
QStringList* seenEvents = nullptr;

// The handler is a plain function pointer and cannot carry an object, so it finds the list to fill
// through `seenEvents`. Events of other objects, such as the window and the labels, are dropped
// here, or they would mix into the expected sequences.
void RecordEvent(QAccessibleEvent* event) {
    if (seenEvents == nullptr || qobject_cast<QLineEdit*>(event->object()) == nullptr) {
        return;
    }
    QString line;
    switch (event->type()) {
        case QAccessible::TextInserted: {
            const auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
            line = QStringLiteral("insert %1 '%2'")
                       .arg(insert->changePosition())
                       .arg(insert->textInserted());
            break;
        }
        case QAccessible::TextRemoved: {
            const auto* remove = static_cast<QAccessibleTextRemoveEvent*>(event);
            line = QStringLiteral("remove %1 '%2'")
                       .arg(remove->changePosition())
                       .arg(remove->textRemoved());
            break;
        }
        case QAccessible::TextUpdated: {
            const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            line = QStringLiteral("update %1 '%2' -> '%3'")
                       .arg(update->changePosition())
                       .arg(update->textRemoved(), update->textInserted());
            break;
        }
        case QAccessible::TextSelectionChanged: {
            const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
            line = QStringLiteral("selection %1..%2")
                       .arg(selection->selectionStart())
                       .arg(selection->selectionEnd());
            break;
        }
        case QAccessible::TextCaretMoved:
            line = QStringLiteral("caret");
            break;
        default:
            return;  // focus, show and the like: not the field's text
    }
    // The event kinds that get this far all use classes derived from QAccessibleTextCursorEvent,
    // and the others have returned above, so the cast holds. A kind added to the switch has to
    // meet this too. A finished line reads, for example, insert 7 '5' cursor 8.
    const auto* text = static_cast<QAccessibleTextCursorEvent*>(event);
    *seenEvents << line + QStringLiteral(" cursor %1").arg(text->cursorPosition());
}

// Records the field events for its lifetime.
struct EventRecorder {
    EventRecorder() {
        // The list is in place before the handler can be called, and the destructor goes the other
        // way round, so the handler never writes to a list that is gone. As there is one pointer
        // for all, only one recorder may live at a time.
        seenEvents = &events;
        QAccessible::installUpdateHandler(RecordEvent);
    }
    ~EventRecorder() {
        QAccessible::installUpdateHandler(nullptr);
        seenEvents = nullptr;
    }
    // `seenEvents` points into this very object, so a copy would not receive the events, and its
    // destructor would end the recording of the original.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    QStringList events;
};

}  // namespace

// The expected answers come from four sources: QLineEdit's own interface on a twin field, the
// toolkit's default queries run over the whole text, the highlight as it is actually drawn, and
// written-out values where none of these can serve. The tests that record events also need active
// accessibility and are skipped without it.
class FieldAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void answersAsQLineEdit_data() {
        AddFieldColumns();
        AddShortTexts();
    }
    void answersAsQLineEdit() {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        TwinFields twins;
        Put(*twins.plain, text, cursor, selectionStart, selectionLength);
        Put(*twins.field, text, cursor, selectionStart, selectionLength);
        // QLineEdit aligns and scrolls its line when it paints.
        twins.window.repaint();
        QAccessibleInterface* qt = Accessible(*twins.plain);
        QAccessibleInterface* ours = Accessible(*twins.field);

        QCOMPARE(ours->role(), qt->role());
        // Each with the focus and without it, editable and read-only.
        for (const bool readOnly : {false, true}) {
            twins.plain->setReadOnly(readOnly);
            twins.field->setReadOnly(readOnly);
            // Only one widget can have the focus, so the states are compared crosswise. While the
            // plain field has it, its focused state and our unfocused one are noted; then the
            // focus moves, and each is compared with the state the other field has now.
            twins.plain->setFocus(Qt::OtherFocusReason);
            const QStringList qtFocused = StateNames(qt->state());
            const QStringList ourUnfocused = StateNames(ours->state());
            twins.field->setFocus(Qt::OtherFocusReason);
            QCOMPARE(StateNames(ours->state()), qtFocused);
            QCOMPARE(ourUnfocused, StateNames(qt->state()));
        }
        for (const QAccessible::Text kind :
             {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help,
              QAccessible::Accelerator}) {
            QCOMPARE(ours->text(kind), qt->text(kind));
        }
        // Only the number is compared, because each field's relation leads to its own label and
        // the objects differ by design.
        QCOMPARE(ours->relations().size(), qt->relations().size());

        QAccessibleTextInterface* qtText = qt->textInterface();
        QAccessibleTextInterface* ourText = ours->textInterface();
        const int length = int(text.size());
        QCOMPARE(ourText->characterCount(), qtText->characterCount());
        QCOMPARE(ourText->cursorPosition(), qtText->cursorPosition());
        QCOMPARE(ourText->selectionCount(), qtText->selectionCount());
        // A line edit has at most one selection, so index 1 asks for one that cannot exist. The
        // answer to that has to agree as well.
        for (const int index : {0, 1}) {
            int qtStart = 0;
            int qtEnd = 0;
            int ourStart = 0;
            int ourEnd = 0;
            qtText->selection(index, &qtStart, &qtEnd);
            ourText->selection(index, &ourStart, &ourEnd);
            QCOMPARE(Span({}, ourStart, ourEnd), Span({}, qtStart, qtEnd));
        }
        // Besides the whole text, the ranges are irregular on purpose: a negative start, an end
        // before the start and an end beyond the text.
        for (const auto& [start, end] :
             std::vector<std::pair<int, int>>{{0, length}, {-1, 2}, {2, 1}, {1, length + 5}}) {
            QCOMPARE(ourText->text(start, end), qtText->text(start, end));
        }
        for (const QAccessible::TextBoundaryType boundary :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            // Offset -2 stands for the cursor and -1 for the end of the text, so the loop starts
            // with these two and goes on to one past the end.
            for (int offset = -2; offset <= length + 1; ++offset) {
                const QByteArray where =
                    QByteArray::number(int(boundary)) + " at offset " + QByteArray::number(offset);
                int qtStart = 0;
                int qtEnd = 0;
                int ourStart = 0;
                int ourEnd = 0;
                QString qtAnswer = qtText->textBeforeOffset(offset, boundary, &qtStart, &qtEnd);
                QString ourAnswer = ourText->textBeforeOffset(offset, boundary, &ourStart, &ourEnd);
                QVERIFY2(Span(ourAnswer, ourStart, ourEnd) == Span(qtAnswer, qtStart, qtEnd),
                         ("before " + where).constData());
                qtAnswer = qtText->textAfterOffset(offset, boundary, &qtStart, &qtEnd);
                ourAnswer = ourText->textAfterOffset(offset, boundary, &ourStart, &ourEnd);
                QVERIFY2(Span(ourAnswer, ourStart, ourEnd) == Span(qtAnswer, qtStart, qtEnd),
                         ("after " + where).constData());
                // Qt's own never returns for a word or sentence at the end;
                // textAtTheEdges checks ours there.
                const int resolved = offset == -2   ? twins.plain->cursorPosition()
                                     : offset == -1 ? length
                                                    : offset;
                if (resolved == length && (boundary == QAccessible::WordBoundary ||
                                           boundary == QAccessible::SentenceBoundary)) {
                    continue;
                }
                qtAnswer = qtText->textAtOffset(offset, boundary, &qtStart, &qtEnd);
                ourAnswer = ourText->textAtOffset(offset, boundary, &ourStart, &ourEnd);
                QVERIFY2(Span(ourAnswer, ourStart, ourEnd) == Span(qtAnswer, qtStart, qtEnd),
                         ("at " + where).constData());
            }
        }
        int qtStart = 0;
        int qtEnd = 0;
        int ourStart = 0;
        int ourEnd = 0;
        // In the row with the empty text, offset 1 is past the end, so this also compares the
        // answers to an offset outside the text.
        const QString qtAttributes = qtText->attributes(1, &qtStart, &qtEnd);
        const QString ourAttributes = ourText->attributes(1, &ourStart, &ourEnd);
        QCOMPARE(Span(ourAttributes, ourStart, ourEnd), Span(qtAttributes, qtStart, qtEnd));

        // Qt's own cells stand where its line would stand in an unframed,
        // unscrolled field; their sizes are the same.
        for (int offset = 0; offset < length; ++offset) {
            const QRect qtCell = qtText->characterRect(offset);
            const QRect ourCell = ourText->characterRect(offset);
            // Not each offset has a cell. The second half of a surrogate pair, for one, gets an
            // empty rectangle from SingleLineEdit, as characterRectsCoverTheDrawnCharacters
            // checks.
            if (qtCell.isEmpty() || ourCell.isEmpty()) {
                continue;
            }
            // Only sizes are compared here, with one pixel allowed in the width. The position of
            // our cells is checked against the drawn text in
            // characterRectsCoverTheDrawnCharacters.
            QVERIFY2(std::abs(ourCell.width() - qtCell.width()) <= 1,
                     qPrintable(QStringLiteral("width at %1").arg(offset)));
            QCOMPARE(ourCell.height(), qtCell.height());
        }
        // Both map a point as a click on the field places the cursor.
        const int middle = kFieldHeight / 2;
        // The row of points runs from edge to edge in steps of two pixels and so includes places
        // before the first and behind the last character. Each point is mapped through its own
        // field, because the two stand at different places on the screen.
        for (int x = 0; x < kFieldWidth; x += 2) {
            const QPoint local(x, middle);
            QVERIFY2(ourText->offsetAtPoint(twins.field->mapToGlobal(local)) ==
                         qtText->offsetAtPoint(twins.plain->mapToGlobal(local)),
                     qPrintable(QStringLiteral("at x %1").arg(x)));
        }
    }

    void textAtTheEdges_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<QString>("span");
        // The table columns are of type int, so the boundary is stored as a number and turned back
        // into the enum for the call.
        const int word = QAccessible::WordBoundary;
        const int sentence = QAccessible::SentenceBoundary;
        // Where Qt's own interface loops for ever.
        QTest::newRow("word at the end after a word") << "ab cd" << 5 << word << Span({}, -1, -1);
        // -1 means the end of the text, here 5, so the answer is that of the row before.
        QTest::newRow("word at -1") << "ab cd" << -1 << word << Span({}, -1, -1);
        QTest::newRow("sentence at the end") << "Ab. Cd." << 7 << sentence << Span({}, -1, -1);
        // A run of spaces counts as a stretch of its own between two word boundaries, so the
        // answer is the two spaces, 0 to 2, and not the word behind them.
        QTest::newRow("word in leading spaces") << "  ab" << 0 << word << Span("  ", 0, 2);
        // Where it answers: the same rule.
        QTest::newRow("word at the end after spaces") << "ab  " << 4 << word << Span("  ", 2, 4);
        // The end of a span is the offset behind its last character: "cd" takes 3 and 4 and is
        // reported as 3 to 5, which is also the length of the text.
        QTest::newRow("last word") << "ab cd" << 4 << word << Span("cd", 3, 5);
        QTest::newRow("last sentence") << "Ab. Cd." << 5 << sentence << Span("Cd.", 4, 7);
    }
    void textAtTheEdges() {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(QString, span);
        SingleLineEdit field;
        field.setText(text);
        int start = 0;
        int end = 0;
        const QString answer = Accessible(field)->textInterface()->textAtOffset(
            offset, QAccessible::TextBoundaryType(boundary), &start, &end);
        QCOMPARE(Span(answer, start, end), span);
    }

    void longTextQueriesAsTheWholeText() {
        // A long field answers from a part of its text around the offset;
        // the toolkit's own queries, read over the whole text, give the same.
        QString text;
        while (text.size() < 40000) {
            text += QStringLiteral("Benzin und Diesel. Zweitakt! ");
        }
        // The first part is built of 29 characters at a time and stops at 40020. The run of x then
        // reaches to 60020 without a single word or sentence boundary, so an answer worked out
        // from a part of the text has to look much further than usual to find where the word
        // begins and ends.
        const qsizetype runStart = text.size();
        text += QString(20000, QLatin1Char('x'));
        const qsizetype runEnd = text.size();
        while (text.size() < 90000) {
            text += QStringLiteral(" Mischung 1:50? Ja.");
        }
        SingleLineEdit field;
        field.setText(text);
        QAccessibleTextInterface* ours = Accessible(field)->textInterface();
        const int length = int(text.size());
        // The offsets lie where a mistake is likely: the ends of the text, both sides of a
        // sentence boundary (18 is the space after "Diesel.", 19 the Z of "Zweitakt"), and both
        // borders of the long run as well as its middle.
        const std::vector<qsizetype> offsets = {0,
                                                1,
                                                7,
                                                18,
                                                19,
                                                20000,
                                                20003,
                                                runStart - 1,
                                                runStart,
                                                runStart + 1,
                                                runStart + 10000,
                                                runEnd - 1,
                                                runEnd,
                                                runEnd + 1,
                                                length - 3,
                                                length - 1,
                                                length};
        for (const qsizetype at : offsets) {
            const int offset = int(at);
            for (const QAccessible::TextBoundaryType boundary :
                 {QAccessible::CharBoundary, QAccessible::WordBoundary,
                  QAccessible::SentenceBoundary}) {
                const QString row =
                    QStringLiteral("offset %1, boundary %2").arg(offset).arg(boundary);
                int start = 0;
                int end = 0;
                int wholeStart = 0;
                int wholeEnd = 0;
                QString answer = ours->textBeforeOffset(offset, boundary, &start, &end);
                // Naming the base class calls its version directly instead of the override. That
                // gives the toolkit's general algorithm on the same object and text, to compare
                // the field's own answer with.
                QString whole = ours->QAccessibleTextInterface::textBeforeOffset(
                    offset, boundary, &wholeStart, &wholeEnd);
                QVERIFY2(Span(answer, start, end) == Span(whole, wholeStart, wholeEnd),
                         qPrintable(row + " before"));
                answer = ours->textAfterOffset(offset, boundary, &start, &end);
                whole = ours->QAccessibleTextInterface::textAfterOffset(offset, boundary,
                                                                        &wholeStart, &wholeEnd);
                QVERIFY2(Span(answer, start, end) == Span(whole, wholeStart, wholeEnd),
                         qPrintable(row + " after"));
                // At the very end only the character query has a toolkit answer to compare with;
                // textAtTheEdges covers the word and the sentence there.
                if (offset < length || boundary == QAccessible::CharBoundary) {
                    // The toolkit's word and sentence at the end never return.
                    answer = ours->textAtOffset(offset, boundary, &start, &end);
                    whole = ours->QAccessibleTextInterface::textAtOffset(offset, boundary,
                                                                         &wholeStart, &wholeEnd);
                    QVERIFY2(Span(answer, start, end) == Span(whole, wholeStart, wholeEnd),
                             qPrintable(row + " at"));
                }
            }
        }
    }

    void characterRectsCoverTheDrawnCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::newRow("latin") << QStringLiteral("ab cd. Ef") << 0;
        QTest::newRow("scrolled to its end")
            << QStringLiteral("Benzinmenge in Litern, Spritpreis in Euro pro Liter") << 51;
        QTest::newRow("hebrew") << QStringLiteral(u"שלום עולם") << 0;
        QTest::newRow("surrogate pair") << QStringLiteral(u"a\U0001F600b") << 0;
        QTest::newRow("long, at the start") << LongText() << 0;
        QTest::newRow("long, in the middle") << LongText() << 35000;
    }
    void characterRectsCoverTheDrawnCharacters() {
        // The highlight of a one-character selection is drawn over the
        // character's cell.
        QFETCH(QString, text);
        QFETCH(int, cursor);
        SingleLineEdit field;
        field.setFixedSize(kFieldWidth, kFieldHeight);
        field.setText(text);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.setCursorPosition(cursor);
        // The line is scrolled to the cursor when it is painted, so the paint has to happen before
        // positions are asked for.
        field.repaint();
        QAccessibleTextInterface* accessible = Accessible(field)->textInterface();
        const QColor highlight = field.palette().color(QPalette::Highlight);
        int checked = 0;
        // At most 40 characters on either side of the cursor are tried, which is more than the
        // field can show of these texts and keeps the test of a long text short.
        for (int offset = std::max(0, cursor - 40);
             offset < std::min(cursor + 40, int(text.size())); ++offset) {
            // A surrogate pair has one cell, and it belongs to the first half. The second half has
            // to answer with an empty rectangle.
            if (text[offset].isLowSurrogate()) {
                QVERIFY(field.CharacterRect(offset).isEmpty());
                continue;
            }
            // A whole character is selected, so a pair takes two units: in the emoji row, offset 1
            // selects 1 to 3.
            const int next = text[offset].isHighSurrogate() ? offset + 2 : offset + 1;
            field.setSelection(offset, next - offset);
            // The cell as the paint that drew the selection laid it out.
            const QImage picture = field.grab().toImage();
            const QRect cell = field.CharacterRect(offset);
            QVERIFY2(!cell.isEmpty(), qPrintable(QString::number(offset)));
            const QRect drawn = HighlightBox(picture, highlight);
            // The three pixels at the left and right keep the frame out of the comparison, as a
            // highlight that reaches under it is drawn narrower than its cell.
            if (drawn.isEmpty() || !field.rect().adjusted(3, 0, -3, 0).contains(cell)) {
                continue;  // not shown, or cut by the frame
            }
            // The distance between cell and highlight on each of the four sides. One pixel either
            // way is accepted.
            const QMargins apart(cell.left() - drawn.left(), cell.top() - drawn.top(),
                                 drawn.right() - cell.right(), drawn.bottom() - cell.bottom());
            QVERIFY2(std::abs(apart.left()) <= 1 && std::abs(apart.top()) <= 1 &&
                         std::abs(apart.right()) <= 1 && std::abs(apart.bottom()) <= 1,
                     qPrintable(QStringLiteral("offset %1: cell %2, drawn %3")
                                    .arg(offset)
                                    .arg(QDebug::toString(cell), QDebug::toString(drawn))));
            // The interface has to report the same cell as the field does, but in screen
            // coordinates: the corner is mapped, and the size stays as it is.
            QCOMPARE(accessible->characterRect(offset),
                     QRect(field.mapToGlobal(cell.topLeft()), cell.size()));
            ++checked;
        }
        // Every character shown but one cut by the frame.
        QVERIFY2(checked >= std::min(int(text.size()) - 1, 20),
                 qPrintable(QString::number(checked)));
    }

    void screenReaderGetsTheWholeText_data() {
        AddFieldColumns();
        QTest::newRow("short, cursor") << QStringLiteral("ab cd. Ef") << 4 << 0 << 0;
        QTest::newRow("short, selection") << QStringLiteral("ab cd. Ef") << 0 << 3 << 2;
        QTest::newRow("long, cursor") << LongText() << 35002 << 0 << 0;
        // Selects 35001 to 35010 from the right, so the cursor ends up at 35001. The interface
        // reports a selection from its lower to its higher end, whichever way it was made, and the
        // expected value below is put in that order with min and max.
        QTest::newRow("long, selection backwards") << LongText() << 0 << 35010 << -9;
    }
    void screenReaderGetsTheWholeText() {
        // A long field is in NoEcho mode, where QLineEdit's own interface
        // would call it a password field and hide its text.
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        SingleLineEdit field;
        field.setFixedSize(kFieldWidth, kFieldHeight);
        Put(field, text, cursor, selectionStart, selectionLength);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.repaint();
        QAccessibleInterface* accessible = Accessible(field);
        QAccessibleTextInterface* textInterface = accessible->textInterface();

        QVERIFY(!accessible->state().passwordEdit);
        QVERIFY(accessible->state().editable);
        QCOMPARE(accessible->text(QAccessible::Value), text);
        QCOMPARE(textInterface->characterCount(), int(text.size()));
        QCOMPARE(textInterface->text(0, int(text.size())), text);
        QCOMPARE(textInterface->cursorPosition(), field.cursorPosition());
        int start = 0;
        int end = 0;
        textInterface->selection(0, &start, &end);
        const int selectionEnd = selectionStart + selectionLength;
        QCOMPARE(Span({}, start, end), selectionLength == 0
                                           ? Span({}, -1, -1)
                                           : Span({}, std::min(selectionStart, selectionEnd),
                                                  std::max(selectionStart, selectionEnd)));
        // Offset -2 stands for the cursor, so this is the character right behind it: "d" at 4 in
        // the first row.
        const QString character =
            textInterface->textAtOffset(-2, QAccessible::CharBoundary, &start, &end);
        QCOMPARE(Span(character, start, end),
                 Span(text.mid(field.cursorPosition(), 1), field.cursorPosition(),
                      field.cursorPosition() + 1));
        // The word depends on the row, so none is written down. The text cut out between the
        // reported offsets has to be the reported word, which also shows that the offsets count
        // from the start of the whole text.
        const QString word = textInterface->textBeforeOffset(
            field.cursorPosition(), QAccessible::WordBoundary, &start, &end);
        QVERIFY2(!word.isEmpty() && text.mid(start, end - start) == word, qPrintable(word));

        // The characters around the cursor that are laid out are shown inside
        // the field, one beside the cursor among them, and a point a quarter
        // into a cell from its left is before that character, three quarters
        // after it.
        const QRect shown(field.mapToGlobal(QPoint(0, 0)), field.size());
        const int at = field.cursorPosition();
        int inside = 0;
        bool besideCursor = false;
        // In the short texts this range goes beyond both ends, starting at -36 for a cursor at 4.
        // Offsets without a cell inside the field are passed over.
        for (int offset = at - 40; offset < at + 40; ++offset) {
            const QRect cell = textInterface->characterRect(offset);
            if (cell.isEmpty() || !shown.contains(cell)) {
                continue;
            }
            ++inside;
            besideCursor = besideCursor || offset == at - 1 || offset == at;
            // For a cell 8 pixels wide that starts at 100, the points are 102 and 106. The first
            // is nearer to the left edge and gives the offset itself, the second is nearer to the
            // right edge and gives the next one. This holds for text running left to right, as in
            // these rows.
            const QPoint quarter(cell.left() + cell.width() / 4, cell.center().y());
            QCOMPARE(textInterface->offsetAtPoint(quarter), offset);
            const QPoint threeQuarters(cell.left() + cell.width() * 3 / 4, cell.center().y());
            QCOMPARE(textInterface->offsetAtPoint(threeQuarters), offset + 1);
        }
        // Cells far from the cursor alone would not do: the character just before or just behind
        // it has to be among those shown.
        QVERIFY(besideCursor);
        QVERIFY2(inside >= std::min(10, int(text.size())), qPrintable(QString::number(inside)));
    }

    void editsGoThroughTheField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");
        const QString text = QStringLiteral("12,5 l");
        QTest::newRow("insert") << text << "insert" << 4 << 4 << "0"
                                << "12,50 l" << 5;
        QTest::newRow("delete") << text << "delete" << 2 << 4 << ""
                                << "12 l" << 2;
        // Replacing "12" by "7" leaves the cursor behind the new text, at 1. An insertion does the
        // same: "0" put in at 4 leaves it at 5.
        QTest::newRow("replace") << text << "replace" << 0 << 2 << "7"
                                 << "7,5 l" << 1;
        QTest::newRow("value") << text << "value" << 0 << 0 << "3,25"
                               << "3,25" << 4;
        // The field has a single line, so only the part before the break goes in, and the cursor
        // moves by that one character.
        QTest::newRow("first line only") << text << "insert" << 0 << 0 << "9\n8"
                                         << "912,5 l" << 1;
        // The text has 6 characters, so 7 is no valid position, and the edit has to be refused
        // rather than moved to the end. A `cursorAfter` of -1 in this row and the next means that
        // the cursor is not checked.
        QTest::newRow("past the end") << text << "insert" << 7 << 7 << "0" << text << -1;
        QTest::newRow("backwards range") << text << "delete" << 4 << 2 << "" << text << -1;
        const QString longText = LongText();
        // 35000 to 35006 is exactly one "Benzin". The new word is just as long, so the cursor ends
        // at 35000 + 6.
        QTest::newRow("long, replace")
            << longText << "replace" << 35000 << 35006 << "Diesel"
            << QString(longText).replace(35000, 6, QStringLiteral("Diesel")) << 35006;
    }
    void editsGoThroughTheField() {
        QFETCH(QString, text);
        QFETCH(QString, edit);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, inserted);
        QFETCH(QString, after);
        QFETCH(int, cursorAfter);
        SingleLineEdit field;
        field.setText(text);
        field.setCursorPosition(0);
        // The spy starts after the text is set, so it counts only what the edit itself sends.
        QSignalSpy changes(&field, &QLineEdit::textChanged);
        QAccessibleInterface* accessible = Accessible(field);
        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        QVERIFY(editable != nullptr);
        if (edit == QLatin1String("insert")) {
            editable->insertText(start, inserted);
        } else if (edit == QLatin1String("delete")) {
            editable->deleteText(start, end);
        } else if (edit == QLatin1String("replace")) {
            editable->replaceText(start, end, inserted);
        } else {
            accessible->setText(QAccessible::Value, inserted);
        }
        QCOMPARE(field.text(), after);
        // One edit has to make one change. A replacement carried out as a deletion followed by an
        // insertion, each reported separately, would give 2, and a refused edit must send nothing.
        QCOMPARE(changes.size(), after == text ? 0 : 1);
        if (cursorAfter >= 0) {
            QCOMPARE(field.cursorPosition(), cursorAfter);
        }
        if (after != text) {
            // An edit the user can take back.
            field.Undo();
            // A single step back has to restore the whole text, also after a replacement, so its
            // removal and insertion have to form one step in the history.
            QCOMPARE(field.text(), text);
        }
    }

    void readOnlyFieldKeepsItsText() {
        SingleLineEdit field;
        field.setText(QStringLiteral("12,5"));
        // Read-only stops the user's editing, but QLineEdit::setText() called from code still
        // works. The three edits below are therefore only refused if the path through the
        // interface respects the state by itself.
        field.setReadOnly(true);
        QAccessibleInterface* accessible = Accessible(field);
        accessible->editableTextInterface()->insertText(0, QStringLiteral("9"));
        accessible->editableTextInterface()->deleteText(0, 2);
        accessible->setText(QAccessible::Value, QStringLiteral("7"));
        QCOMPARE(field.text(), QStringLiteral("12,5"));
    }

    void noEchoSendsTheEventsOfNormal_data() {
        QTest::addColumn<QString>("step");
        for (const char* step : {"type", "select", "delete selection", "backspace",
                                 "insert over selection", "move cursor", "set text"}) {
            QTest::newRow(step) << QString::fromLatin1(step);
        }
    }
    void noEchoSendsTheEventsOfNormal() {
        // Edits through QLineEdit's functions are reported alike in both
        // modes; NoEcho needs no events of the field's own for them.
        QFETCH(QString, step);
        // Qt sends no accessibility updates while accessibility is inactive. The recorder would
        // stay empty, so the test is skipped instead of failing.
        if (!QAccessible::isActive()) {
            QSKIP("needs an active accessibility bridge (field_accessibility_test_atspi)");
        }
        QStringList seen[2];
        for (const bool noEcho : {false, true}) {
            // Each mode gets a new window with new fields, so the second pass starts from the same
            // state as the first and carries over neither text nor history.
            TwinFields twins;
            SingleLineEdit& field = *twins.field;
            field.setText(QStringLiteral("ab cd"));
            field.setCursorPosition(2);
            if (noEcho) {
                field.setEchoMode(QLineEdit::NoEcho);
            }
            // Recording starts only after the text, the cursor and the mode are set. The events
            // from that preparation would otherwise be part of the comparison.
            EventRecorder recorder;
            if (step == QLatin1String("type")) {
                QTest::keyClick(&field, Qt::Key_X);
            } else if (step == QLatin1String("select")) {
                field.setSelection(1, 3);
            } else if (step == QLatin1String("delete selection")) {
                field.setSelection(1, 3);
                field.del();
            } else if (step == QLatin1String("backspace")) {
                field.backspace();
            } else if (step == QLatin1String("insert over selection")) {
                // Selects 1 to 4 backwards, so the cursor is at the start of the selection when
                // "XY" replaces it.
                field.setSelection(4, -3);
                field.insert(QStringLiteral("XY"));
            } else if (step == QLatin1String("move cursor")) {
                field.setCursorPosition(5);
            } else {
                field.setText(QStringLiteral("Diesel"));
            }
            // The mode serves as the index: entry 0 holds the events of Normal, entry 1 those of
            // NoEcho.
            seen[noEcho] = recorder.events;
        }
        // Two empty lists would be equal as well, so there have to be events at all before the
        // comparison means something.
        QVERIFY(!seen[0].isEmpty());
        QCOMPARE(seen[1], seen[0]);
    }

    void longFieldReportsWhatChanged_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("events");
        // The field's own edits in a long field go through QLineEdit's
        // editing, which says what changed, not the whole text anew.
        QTest::newRow("typed") << "5" << QStringList{"insert 7 '5' cursor 8", "caret cursor 8"};
        // Backspace at 7 removes the space at 6. The character is reported as selected first, then
        // as removed, and at last the selection is reported as gone, with -1 for both ends.
        QTest::newRow("rubbed out")
            << "b"
            << QStringList{"selection 6..7 cursor 7", "remove 6 ' ' cursor 6",
                           "selection -1..-1 cursor 6", "caret cursor 6"};
        QTest::newRow("typing taken back")
            << "5z" << QStringList{"insert 7 '5' cursor 8",     "caret cursor 8",
                                   "selection 7..8 cursor 8",   "remove 7 '5' cursor 7",
                                   "selection -1..-1 cursor 7", "caret cursor 7"};
    }
    void longFieldReportsWhatChanged() {
        QFETCH(QString, keys);
        QFETCH(QStringList, events);
        if (!QAccessible::isActive()) {
            QSKIP("needs an active accessibility bridge (field_accessibility_test_atspi)");
        }
        TwinFields twins;
        SingleLineEdit& field = *twins.field;
        field.setText(LongText());
        field.setCursorPosition(7);
        EventRecorder recorder;
        // The row's string is a small script: z stands for Ctrl+Z, b for Backspace, and another
        // character is typed as it is. "5z" therefore types a 5 and takes it back.
        for (const QChar key : keys) {
            if (key == u'z') {
                QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
            } else if (key == u'b') {
                QTest::keyClick(&field, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(&field, QString(key));
            }
        }
        QCOMPARE(recorder.events, events);
    }

    void comboBoxIsNamedByItsLabel() {
        // As every other field: a screen reader says "Mischungsverhältnis:,
        // combo box, 50", not "50, combo box".
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("&Mischungsverhältnis:"), &window);
        auto* box = new DropDownComboBox(&window);
        box->addItems({QStringLiteral("20"), QStringLiteral("50")});
        box->setEditText(QStringLiteral("50"));
        // The label is tied to the box and not to the line edit inside it. The field below still
        // has to report this name, so the box has to pass it on.
        label->setBuddy(box);
        layout->addWidget(label);
        layout->addWidget(box);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::ComboBox);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Mischungsverhältnis:"));
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("50"));
        QStringList labels;
        // Each relation is a pair of the other object's interface and the kind of relation. Only
        // labels are asked for, and exactly one has to come back, with the same text as the name.
        for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
            labels << other->text(QAccessible::Name);
        }
        QCOMPARE(labels, QStringList{QStringLiteral("Mischungsverhältnis:")});
        // Its field, where the focus is, goes by the same name.
        QAccessibleInterface* field = accessible->focusChild();
        QVERIFY(field != nullptr);
        QCOMPARE(field->object(), box->lineEdit());
        QCOMPARE(accessible->indexOfChild(field), 1);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Mischungsverhältnis:"));
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("50"));
        // The list opens and closes as Qt's own box's does.
        QVERIFY(accessible->state().expandable);
        QVERIFY(accessible->state().editable);
        QVERIFY(!accessible->state().expanded);
        // The same action is used twice: on a closed list it opens it, on an open one it closes
        // it. The state is polled after each call, because the popup need not have changed by the
        // time the action returns.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(accessible->state().expanded);
        QCOMPARE(accessible->child(0)->object(), box->view());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!accessible->state().expanded);
    }

    // Qt Test finds this slot by its name and runs it before the tests, although it is declared
    // last.
    void initTestCase() {
        // The bridge connects to the accessibility bus after the
        // application starts, where there is one.
        if (qEnvironmentVariableIsSet("BRENNOLA_ACCESSIBILITY_BUS")) {
            // The wait, of up to 10 seconds, applies only when the variable announces a bus.
            // Without it the run goes on at once, and the tests that record events decide for
            // themselves whether to skip.
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        }
    }
};

QTEST_MAIN(FieldAccessibilityTest)

#include "field_accessibility_test.moc"
