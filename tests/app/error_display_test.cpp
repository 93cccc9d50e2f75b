// The error display: the full-stop rule, the box, and the state afterwards.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <cfenv>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#if defined(Q_OS_LINUX)
#include <unistd.h>
#endif
#if defined(BRENNOLA_SANITIZED)
// The sanitizer runtime's; GCC installs no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

#include "app/application.h"
#include "app/deferred_icon_style.h"
#include "app/error_box.h"
#include "app/error_display.h"
#include "app/error_text_view.h"
#include "app/float_unit.h"
#include "calc/errors.h"
#include "calc/mixture.h"
#include "calc/text_to_number.h"
#include "probe_form.h"
#include "support/application_test_main.h"
#include "support/field_table.h"
#include "support/pinned_mark.h"

using namespace brennola;

namespace {

// What InspectNextBox saw of a box, kept for checks after the box has closed. The pointers in
// `buttons` may dangle by then, so only their number is used.
struct SeenBox {
    int boxes = 0;
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    Qt::TextFormat format = Qt::AutoText;
    // Stays empty when the text view is hidden, which sets a hidden view apart from one that shows
    // the message.
    QString viewShows;
    // The box was still up after `whileUp`, and OK had to close it.
    bool stillUp = false;
};

// Looks at the modal box once it is up, lets `whileUp` act on it, then
// presses its OK button if it is still up.
void InspectNextBox(SeenBox& seen, std::function<void(ErrorBox&)> whileUp = {}) {
    // Has to be queued before the click that raises the error: the click blocks in the box's own
    // event loop, and the timer fires inside that loop. `seen` is held by reference and must
    // outlive the box. If no box comes within five seconds, the macro leaves the lambda and
    // `boxes` stays 0.
    QTimer::singleShot(0, [&seen, whileUp] {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ErrorBox*>(QApplication::activeModalWidget()), 5000);
        // A guarded pointer, because `whileUp` may close the box and so destroy it; it then turns
        // null instead of dangling.
        const QPointer<ErrorBox> box = qobject_cast<ErrorBox*>(QApplication::activeModalWidget());
        ++seen.boxes;
        seen.text = box->text();
        seen.caption = box->windowTitle();
        seen.icon = box->icon();
        seen.buttons = box->buttons();
        seen.format = box->textFormat();
        seen.viewShows = box->TextView()->isVisible() ? box->TextView()->Text() : QString();
        if (whileUp) {
            whileUp(*box);
        }
        // Clicks OK only if `whileUp` left the box open. Without this click the modal loop would
        // not end and the test would hang; `stillUp` records that it was needed.
        if (box && box->isVisible()) {
            seen.stillUp = true;
            box->button(QMessageBox::Ok)->click();
        }
    });
}

// The refusal of `fieldText` as a number, as a calculation raises it.
std::function<void()> Refusal(const QString& fieldText) {
    // The text is captured by value as UTF-8, so the handler can run after the caller's string is
    // gone. The conversion goes by length and keeps embedded null characters.
    return [text = fieldText.toStdString()] { static_cast<void>(TextToExtended(text)); };
}

// Ends in a full stop that the calculation does not write: the error display adds it, as the last
// character is a letter.
QString RefusalMessage(const QString& fieldText) {
    return QStringLiteral("'%1' ist kein gültiger Fließkommawert.").arg(fieldText);
}

// Number of characters the line break at `at` takes up: 2 for CR LF, 1 for a lone CR, LF or
// Unicode separator, and 0 at the end of the text or where a line was merely wrapped. After "3" in
// "2\r\n3\r1" the CR is followed by "1", so it counts 1.
qsizetype LineBreakLength(const QString& text, qsizetype at) {
    if (at >= text.size()) {
        return 0;
    }
    if (text[at] == u'\r') {
        return at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
    }
    return text[at] == u'\n' || text[at] == QChar(0x2028) || text[at] == QChar(0x2029) ? 1 : 0;
}

// Names the first way in which `box` fails to show its whole text on its
// screen; empty when every character of the message stands on a line that
// fits the view, every line can be scrolled to, and the box is on screen.
QString WholeTextProblem(const ErrorBox& box) {
    const QRect screen = box.screen()->availableGeometry();
    // The frame geometry includes the window's title bar and borders, which have to fit on the
    // screen too.
    if (!screen.contains(box.frameGeometry())) {
        return QStringLiteral("the box at %1,%2 %3x%4 leaves the screen %5x%6")
            .arg(box.frameGeometry().x())
            .arg(box.frameGeometry().y())
            .arg(box.frameGeometry().width())
            .arg(box.frameGeometry().height())
            .arg(screen.width())
            .arg(screen.height());
    }
    const ErrorTextView& view = *box.TextView();
    if (!view.isVisible() || !box.rect().contains(view.geometry())) {
        return QStringLiteral("the text view is not inside the box");
    }
    const QString& text = view.Text();
    // Message position at which the next line has to start. Requiring each line to start exactly
    // there rules out gaps and overlaps, so no character is lost or shown twice.
    qsizetype next = 0;
    for (int line = 0; line < view.LineCount(); ++line) {
        const auto [from, to] = view.Lines().Range(line);
        if (from != next) {
            return QStringLiteral("line %1 starts at %2, not at %3").arg(line).arg(from).arg(next);
        }
        // In "a\r\nb" the first line covers 0 to 1 and its break takes 2, so the second must start
        // at 3. A wrapped line adds 0, and the next one starts where it ended.
        next = to + LineBreakLength(text, to);
        QTextLayout layout;
        view.LayOutLine(line, layout);
        // Blanks at the end of a line may hang over it.
        qsizetype shown = layout.text().size();
        while (shown > 0 && layout.text()[shown - 1].isSpace()) {
            --shown;
        }
        // Measured in the laid-out text, whose length may differ from the message's, up to the
        // last character that is not blank.
        const qreal width = layout.lineAt(0).cursorToX(static_cast<int>(shown));
        // Compared with the viewport, not the whole view: the frame and a visible scroll bar take
        // room away from the text.
        if (width > view.viewport()->width()) {
            return QStringLiteral("line %1 is %2 px wide in a view of %3 px")
                .arg(line)
                .arg(width)
                .arg(view.viewport()->width());
        }
    }
    // The loop checks only lines that exist; a view that dropped the end of the message would pass
    // it and is caught here.
    if (next != text.size()) {
        return QStringLiteral("the lines end at %1 of %2 characters").arg(next).arg(text.size());
    }
    // Widened before the multiplication, so that a very long message cannot overflow an int.
    const qint64 height = static_cast<qint64>(view.LineCount()) * view.LineHeight();
    // The bar's maximum plus one viewport height is the lowest pixel that can be reached. With 100
    // lines of 20 px in a view of 300 px, the maximum must be at least 1700.
    if (view.verticalScrollBar()->maximum() + view.viewport()->height() < height) {
        return QStringLiteral("the last lines cannot be scrolled to");
    }
    // Being able to scroll is not enough: the user has to see that there is more text.
    if (height > view.viewport()->height() && !view.verticalScrollBar()->isVisible()) {
        return QStringLiteral("the text is taller than the view and has no scroll bar");
    }
    return {};
}

// How a test selects the message (all of it for the first three) and copies
// it.
enum class Copy { kCtrlC, kCtrlInsert, kContextMenu, kMouseDrag, kDoubleClick };

// The x position at which message position `position` is drawn, with its
// line: the last line that starts at or before it.
std::pair<int, qreal> DrawnAt(const ErrorTextView& view, qsizetype position) {
    int line = 0;
    while (line + 1 < view.LineCount() && view.Lines().Range(line + 1).first <= position) {
        ++line;
    }
    QTextLayout layout;
    view.LayOutLine(line, layout);
    const auto drawn = static_cast<int>(view.Lines().MessageToDrawn(line, position));
    return {line, layout.lineAt(0).cursorToX(drawn)};
}

// The resident memory of the process, or -1 where it cannot be read.
long ResidentKilobytes() {
#if !defined(Q_OS_LINUX)
    // The memory test takes a value that is not positive as "unknown" and skips its comparison.
    return -1;
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is the resident size in pages: 5000 pages of 4096 bytes give 5000
    // * 4 = 20000 kB.
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
#endif
}

// The program's style as on a desktop whose dialog buttons show icons (the
// X11 desktops'; the offscreen platform's buttons have none).
class ButtonIconStyle : public DeferredIconStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returned = nullptr) const override {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons
                   ? 1
                   : DeferredIconStyle::styleHint(hint, option, widget, returned);
    }
};

// While it lives, the offscreen platform's note that it passes no size
// hints on, which it writes for every box, stays out of the log.
class QuietSizeHints {
public:
    QuietSizeHints() { forwarded_ = qInstallMessageHandler(Filter); }
    ~QuietSizeHints() { qInstallMessageHandler(forwarded_); }
    QuietSizeHints(const QuietSizeHints&) = delete;
    QuietSizeHints& operator=(const QuietSizeHints&) = delete;

private:
    static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.contains(QLatin1String("propagateSizeHints"))) {
            forwarded_(type, context, message);
        }
    }
    static inline QtMessageHandler forwarded_ = nullptr;
};

// The bytes the program holds from the allocator, or nothing where that
// cannot be read.
std::optional<std::size_t> HeapInUse() {
#if defined(BRENNOLA_SANITIZED)
    // The sanitizer's allocator stands in for the C library's.
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    // The main arena and the blocks mapped on their own: the GUI thread
    // allocates from these.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#elif defined(Q_OS_WIN)
    // The C run-time allocates from a heap of the process; all of them are
    // walked, as it is not told which.
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    std::size_t busy = 0;
    for (const HANDLE heap : heaps) {
        if (!HeapLock(heap)) {
            return std::nullopt;
        }
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
                busy += entry.cbData;
            }
        }
        HeapUnlock(heap);
    }
    return busy;
#else
    return std::nullopt;
#endif
}

}  // namespace

class ErrorDisplayTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, and the one form serves all tests. If the window does not become active, QtTest
    // runs none of them.
    void initTestCase() {
        TApplication::Instance()->CreateForm(form_);
        form_->show();
        // A window manager would activate it; under a bare X server we ask.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
    }

    void init() {
        // Runs before each test and each data row. The last handler may still refer to local
        // variables of a test that has returned, so it must not survive into the next one.
        form_->onClick = nullptr;
        form_->clicks = 0;
    }

    // The rows stand on both sides of the rule's border. Hyphen, full stop and slash are
    // neighbours in ASCII (2D, 2E, 2F): a text ending in one of the first two stays as it is, one
    // ending in the slash gets a full stop.
    void fullStopRule_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("letter") << QByteArray("Division durch Null")
                                << QByteArray("Division durch Null.");
        QTest::newRow("digit") << QByteArray("Fehler 42") << QByteArray("Fehler 42.");
        QTest::newRow("slash") << QByteArray("a/") << QByteArray("a/.");
        QTest::newRow("colon") << QByteArray("Grund:") << QByteArray("Grund:.");
        // In UTF-8 the last byte is BC, which is negative as a signed char. It still has to count
        // as a letter and not fall below the slash.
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
        // There is no last character to look at, and no lone full stop may appear.
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void fullStopRule() {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, shown);
        QCOMPARE(QByteArray::fromStdString(ErrorBoxText(message.toStdString())), shown);
    }

    void startupFailureText() {
        // An invented address that makes the expected text predictable; the test does not read
        // from it.
        const void* place = reinterpret_cast<const void*>(0x1234);
        QCOMPARE(QString::fromStdString(
                     StartupFailureText("EOutOfResources", "brennola", place, "Kein Fenster")),
                 QStringLiteral("Exception EOutOfResources im Modul brennola bei 0x1234.\n"
                                "Kein Fenster."));
        // Here any last character but the full stop gets one, even a "!".
        QVERIFY(StartupFailureText("E", "m", place, "Halt!").ends_with("Halt!."));
        QVERIFY(StartupFailureText("E", "m", place, "Ende.").ends_with("\nEnde."));
        // With an empty message the text ends after the heading's line break, and no full stop
        // follows on the second line.
        QVERIFY(StartupFailureText("E", "m", place, "").ends_with(".\n"));
    }

    void handlerErrorShowsOneBoxAndTheProgramGoesOn() {
        form_->onClick = [] { throw EZeroDivide(); };
        SeenBox seen;
        InspectNextBox(seen);
        // click() returns only after the box has been closed, so `seen` is complete on the next
        // line.
        form_->button->click();
        QCOMPARE(seen.boxes, 1);
        QCOMPARE(seen.text, QStringLiteral("Fließkommadivision durch Null."));
        QCOMPARE(seen.caption, QStringLiteral("Brennola"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons.size(), 1);

        // A second click without a handler shows that the form still reacts after the error: one
        // click raised it, one came afterwards, which makes 2.
        form_->onClick = nullptr;
        form_->button->click();
        QCOMPARE(form_->clicks, 2);
    }

    // Whatever a handler throws stops at the toolkit's edge as one box; an
    // error that is none of the program's own still gets a text.
    void everyThrownObjectBecomesOneBox_data() {
        QTest::addColumn<std::function<void()>>("raise");
        QTest::addColumn<QString>("shown");
        // One row for each kind of thrown object: an error kind of the program, a standard
        // exception that is shown with its what() text, and a plain int that carries no text at
        // all. The full-stop rule applies to the first two messages as well.
        QTest::newRow("error kind") << std::function<void()>([] { throw EIntOverflow(); })
                                    << QStringLiteral("Integer-Überlauf.");
        QTest::newRow("standard error")
            << std::function<void()>([] { throw std::length_error("zu lang"); })
            << QStringLiteral("zu lang.");
        QTest::newRow("not an exception")
            << std::function<void()>([] { throw 42; }) << QStringLiteral("Unbekannter Fehler.");
    }
    void everyThrownObjectBecomesOneBox() {
        QFETCH(std::function<void()>, raise);
        QFETCH(QString, shown);
        form_->onClick = raise;
        SeenBox seen;
        InspectNextBox(seen);
        form_->button->click();
        QCOMPARE(seen.boxes, 1);
        QCOMPARE(seen.text, shown);
        QCOMPARE(seen.caption, QStringLiteral("Brennola"));
    }

    void fieldTextIsShownLiterallyNotAsMarkup_data() {
        QTest::addColumn<QString>("typed");
        // Rendered as rich text, this row would lose its tags, the image row would show no text,
        // and the entity row would shrink to a single ampersand.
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
        // The format is checked beside the text, because text() returns the same string however
        // the box would render it.
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.viewShows, expected);
    }

    void noInputReachesTheWindowWhileTheBoxIsUp() {
        QWindow* window = form_->windowHandle();
        // The events go to the form's window, so the button's centre is expressed in the form's
        // coordinates.
        const QPoint centre = form_->button->mapTo(form_, form_->button->rect().center());
        // This click before the error proves that the point hits the button. Without it, a wrong
        // position would also leave the count unchanged while the box is up, and the test would
        // pass for nothing.
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        QCOMPARE(form_->clicks, 1);  // input through the window system does reach the button

        form_->onClick = [] { throw EDivByZero(); };
        SeenBox seen;
        // Stays -1 if the callback never runs, which the comparison below then reports.
        int clicksWhileUp = -1;
        // Through the window system, as real input comes: the widget overloads
        // of QTest would bypass the modality check.
        InspectNextBox(seen, [this, window, centre, &clicksWhileUp](ErrorBox&) {
            QTest::mouseClick(window, Qt::LeftButton, {}, centre);
            QTest::keyClick(window, Qt::Key_X);
            clicksWhileUp = form_->clicks;
        });
        form_->button->click();
        // One click came from the trial above and one from the click that raised the error. A
        // third, sent while the box is up, must not arrive.
        QCOMPARE(clicksWhileUp, 2);
        QCOMPARE(form_->field->text(), QString());
    }

    void focusAndActivationComeBack() {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QSKIP("the offscreen platform activates no window on request; run under X");
        }
        // click() does not move the focus to the button, so the field holds it when the box opens
        // and must have it again afterwards.
        form_->field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), form_->field);
        form_->onClick = [] { throw EOverflow(); };
        SeenBox seen;
        InspectNextBox(seen);
        form_->button->click();
        QCOMPARE(seen.boxes, 1);
        // The window system activates windows asynchronously, so both checks wait instead of
        // looking once.
        QTRY_COMPARE(QApplication::activeWindow(), form_);
        QTRY_COMPARE(QApplication::focusWidget(), form_->field);
    }

    void calculationAfterInvalidOpIsAsInAFreshProgram() {
        test_support::FieldTable fields;
        // Pack price and pack size are both zero. Zero divided by zero is an invalid operation in
        // IEEE arithmetic, not a division by zero, hence the message expected below.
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
        // 10 litres at a ratio of 50 need 10000 / 50 = 200 ml. The amount is there although the
        // run failed, so the error came after it was written.
        QCOMPARE(QString::fromStdString(fields.texts["POelmenge"]), QStringLiteral("200 ml"));
#if defined(__x86_64__) || defined(__i386__)
        // Checked after the box has closed and before another calculation runs, so the reset is
        // the error display's.
        QVERIFY(IsFloatUnitReset());
#endif

        fields.texts["EdtOelKosten"] = "5";
        fields.texts["EdtOelPackungMenge"] = "1";
        form_->onClick = [&fields] { BtnKostenClick(fields); };
        form_->button->click();
        // The expected figure by hand: 10 l of petrol cost 14.00 and 0.2 l of oil 1.00, so 15.00 /
        // 10.2 l = 1.4706, shown as 1,471.
        QCOMPARE(QString::fromStdString(fields.texts["PEuroproliter"]), QStringLiteral("1,471 €"));
    }

    void boxStaysOnTheScreenWithTheWholeText_data() {
        QTest::addColumn<QString>("fieldText");
        QTest::newRow("short") << QStringLiteral("abc");
        // A word with no place to break has to be split between letters, or its line would be
        // wider than the view.
        QTest::newRow("word of 600 letters") << QString(600, u'x');
        QTest::newRow("word of 1 MB") << QString(1'000'000, u'x');
        QTest::newRow("words of 15 kB") << QStringLiteral("ab ").repeated(5000);
        QTest::newRow("words of 1 MB") << QStringLiteral("ab ").repeated(333'334);
        // LF, CR LF and a lone CR in turn, 900 breaks in all, so that each form goes through
        // LineBreakLength.
        QTest::newRow("line breaks") << QStringLiteral("1\n2\r\n3\r").repeated(300);
        QTest::newRow("blanks only") << QString(20'000, u' ');
        // Two characters share the width of one letter, so the number of characters on a line says
        // little about its width.
        QTest::newRow("combining marks") << QStringLiteral("e\u0301").repeated(2000);
        // A tab's width depends on where in the line it stands.
        QTest::newRow("tabs") << QStringLiteral("a\tb\t").repeated(500);
    }
    void boxStaysOnTheScreenWithTheWholeText() {
        QFETCH(QString, fieldText);
        form_->onClick = Refusal(fieldText);
        SeenBox seen;
        // Replaced only when the callback gets as far as measuring; a box that never appears
        // therefore fails the test instead of passing it.
        QString problem = QStringLiteral("no box");
        InspectNextBox(seen, [&problem](ErrorBox& box) {
            // Until the window is exposed, its size and the view's may not be final.
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            problem = WholeTextProblem(box);
        });
        form_->button->click();
        QCOMPARE(seen.text, RefusalMessage(fieldText));
        QCOMPARE(seen.viewShows, RefusalMessage(fieldText));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void fixedWordsKeepTheirReadingOrder_data() {
        QTest::addColumn<QString>("fieldText");
        // These controls are left open in the field text. Unless the view confines them, they
        // reach past the closing apostrophe and reverse the fixed words behind it.
        QTest::newRow("right-to-left override") << QStringLiteral("10\u202E");
        QTest::newRow("right-to-left embedding") << QStringLiteral("10\u202B");
        QTest::newRow("isolate left open") << QStringLiteral("10\u2067");
        // Surplus closing marks: if the view wrapped the field text in an isolate or an embedding,
        // they would end it early, and the override after them would act on the fixed words.
        QTest::newRow("isolate closed too often") << QStringLiteral("\u2069\u2069\u202E10");
        QTest::newRow("override popped too often") << QStringLiteral("\u202C\u202E10");
        // No control characters here: the letters alone run right to left and can draw the
        // neighbouring digits and the apostrophe along.
        QTest::newRow("hebrew letters") << QStringLiteral("\u05D0\u05D1 10");
        QTest::newRow("arabic letters and digits") << QStringLiteral("\u0627 1,5 \u0628");
        // The 300 letters push the override onto a later line; the next row has it at the start
        // and checks the lines that follow.
        QTest::newRow("override on a later line") << QString(300, u'x') + QStringLiteral("\u202E1");
        QTest::newRow("override carried to a later line")
            << QStringLiteral("\u202E") + QString(300, u'x');
        QTest::newRow("override after a line break") << QStringLiteral("1\n\u202E2");
    }
    void fixedWordsKeepTheirReadingOrder() {
        QFETCH(QString, fieldText);
        const QString message = RefusalMessage(fieldText);
        // From the closing apostrophe to the end, every character stands to
        // the right of the one before it, or on a later line.
        const qsizetype fixedFrom = message.lastIndexOf(u'\'');
        form_->onClick = Refusal(fieldText);
        SeenBox seen;
        QString disorder = QStringLiteral("no box");
        InspectNextBox(seen, [&](ErrorBox& box) {
            disorder.clear();
            const ErrorTextView& view = *box.TextView();
            std::pair<int, qreal> before = DrawnAt(view, fixedFrom);
            // In a line laid out from right to left, the first character would stand further to
            // the right than zero.
            if (DrawnAt(view, 0).second > 0) {
                disorder = QStringLiteral("the opening apostrophe is not at the left");
            }
            for (qsizetype i = fixedFrom + 1; i < message.size() && disorder.isEmpty(); ++i) {
                const std::pair<int, qreal> at = DrawnAt(view, i);
                // On a new line x starts again at the left, so positions are compared within one
                // line only. If the apostrophe stands at 40, the blank after it may be at 46 but
                // not at 34, nor at 40 again.
                if (at.first == before.first && at.second <= before.second) {
                    disorder = QStringLiteral("«%1» is drawn at %2, left of «%3» at %4")
                                   .arg(message[i])
                                   .arg(at.second)
                                   .arg(message[i - 1])
                                   .arg(before.second);
                }
                before = at;
            }
        });
        form_->button->click();
        // The message itself stays as the calculation made it.
        QCOMPARE(seen.text, message);
        QVERIFY2(disorder.isEmpty(), qPrintable(disorder));
    }

    void screenReaderGetsTheWholeMessage() {
        const QString fieldText = QStringLiteral("1") + QChar(0) + QStringLiteral("0\u202E");
        const QString message = RefusalMessage(fieldText);
        QString expected = message;
        // A screen reader interface that ends strings at a null character would cut the message
        // there. The visible symbol U+2400 takes its place; all other characters, the override
        // included, stay as they are.
        expected.replace(QChar(0), QChar(0x2400));
        form_->onClick = Refusal(fieldText);
        SeenBox seen;
        QString boxValue;
        QStringList withNul;
        QStringList texts;
        InspectNextBox(seen, [&](ErrorBox& box) {
            QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
            QVERIFY(alert != nullptr);
            boxValue = alert->text(QAccessible::Value);
            // A std::function, because the lambda has to call itself by name to go down through
            // the children.
            const std::function<void(QAccessibleInterface*)> walk =
                [&](QAccessibleInterface* node) {
                    for (const QAccessible::Text kind :
                         {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
                        const QString text = node->text(kind);
                        texts << text;
                        if (text.contains(QChar(0))) {
                            withNul << text;
                        }
                    }
                    for (int i = 0; i < node->childCount(); ++i) {
                        walk(node->child(i));
                    }
                };
            walk(alert);
        });
        form_->button->click();
        // The replacement is for the screen reader only: the box's own text keeps the null
        // character.
        QCOMPARE(seen.text, message);
        QCOMPARE(boxValue, expected);
        QVERIFY2(withNul.isEmpty(), qPrintable(withNul.join(u'|')));
        // Some element below the box, or the box itself, has to offer the message in one piece.
        QVERIFY(texts.contains(expected));
    }

    // Below the box, whose value is the message, one node carries it, and
    // that one is on screen: a screen reader reads it once.
    void oneNodeCarriesTheMessage_data() {
        QTest::addColumn<QString>("fieldText");
        QTest::newRow("short") << QStringLiteral("abc");
        QTest::newRow("100,000 characters") << QString(100'000, u'x');
    }
    void oneNodeCarriesTheMessage() {
        QFETCH(QString, fieldText);
        const QString message = RefusalMessage(fieldText);
        form_->onClick = Refusal(fieldText);
        SeenBox seen;
        QStringList carriers;
        QString boxValue;
        InspectNextBox(seen, [&](ErrorBox& box) {
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
            QVERIFY(alert != nullptr);
            boxValue = alert->text(QAccessible::Value);
            const std::function<void(QAccessibleInterface*)> walk =
                [&](QAccessibleInterface* node) {
                    for (int i = 0; i < node->childCount(); ++i) {
                        QAccessibleInterface* child = node->child(i);
                        for (const QAccessible::Text kind :
                             {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
                            if (child->text(kind).contains(message)) {
                                const QRect extents = child->rect();
                                carriers << QStringLiteral("%1 (%2, %3x%4)")
                                                .arg(child->object()->metaObject()->className())
                                                .arg(child->state().invisible
                                                         ? QStringLiteral("invisible")
                                                         : QStringLiteral("visible"))
                                                .arg(extents.width())
                                                .arg(extents.height());
                                break;
                            }
                        }
                        walk(child);
                    }
                };
            walk(alert);
        });
        form_->button->click();
        QCOMPARE(boxValue, message);
        QVERIFY2(carriers.size() == 1, qPrintable(carriers.join(QLatin1String(", "))));
        QVERIFY2(
            carriers.first().startsWith(QLatin1String(ErrorTextView::staticMetaObject.className())),
            qPrintable(carriers.first()));
        QVERIFY2(carriers.first().contains(QLatin1String("(visible, ")) &&
                     !carriers.first().endsWith(QLatin1String(" 0x0)")),
                 qPrintable(carriers.first()));
    }

    void enterClosesTheBox_data() {
        QTest::addColumn<bool>("inText");
        QTest::addColumn<int>("key");
        QTest::newRow("Return on OK") << false << int(Qt::Key_Return);
        QTest::newRow("Enter on OK") << false << int(Qt::Key_Enter);
        QTest::newRow("Return in the text") << true << int(Qt::Key_Return);
        QTest::newRow("Enter in the text") << true << int(Qt::Key_Enter);
    }
    void enterClosesTheBox() {
        QFETCH(bool, inText);
        QFETCH(int, key);
        form_->onClick = Refusal(QString(5000, u'x'));
        SeenBox seen;
        InspectNextBox(seen, [inText, key](ErrorBox& box) {
            QWidget* target = box.button(QMessageBox::Ok);
            // With the focus in the text view, the key reaches the view first, which has to leave
            // it to the box.
            if (inText) {
                target = box.TextView();
                target->setFocus();
                // A selection is kept: Enter is still the box's.
                box.TextView()->SelectAll();
            }
            // The keypad's Enter arrives with the keypad modifier, the main Return key without;
            // real input is imitated in both.
            const Qt::KeyboardModifiers modifiers =
                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
        });
        form_->button->click();
        QCOMPARE(seen.boxes, 1);
        // False means that the key closed the box, not the click on OK with which InspectNextBox
        // ends.
        QVERIFY(!seen.stillUp);
    }

    void textCanBeSelectedAndCopied_data() {
        QTest::addColumn<Copy>("way");
        // The part to select; empty for all of the message.
        QTest::addColumn<QString>("part");
        QTest::newRow("Ctrl+A, Ctrl+C") << Copy::kCtrlC << QString();
        QTest::newRow("Ctrl+A, Ctrl+Insert") << Copy::kCtrlInsert << QString();
        QTest::newRow("context menu") << Copy::kContextMenu << QString();
        QTest::newRow("mouse drag") << Copy::kMouseDrag << QStringLiteral("ist kein");
        QTest::newRow("double click") << Copy::kDoubleClick << QStringLiteral("gültiger");
    }
    void textCanBeSelectedAndCopied() {
        QFETCH(Copy, way);
        QFETCH(QString, part);
        // Controls of every kind: the copy is the message, not what is drawn.
        const QString fieldText = QStringLiteral("1") + QChar(0) + QStringLiteral("\u202E\u2069x");
        const QString message = RefusalMessage(fieldText);
        // The quoted field text takes positions 0 to 6 and a blank follows, so "ist kein" runs
        // from 8 to 16 and "gültiger" from 17 to 25. An empty part stands for the whole message.
        const qsizetype from = part.isEmpty() ? 0 : message.indexOf(part);
        const qsizetype to = part.isEmpty() ? message.size() : from + part.size();
        // A known text is put there first, so that a copy that does nothing cannot pass with what
        // an earlier row left behind.
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        form_->onClick = Refusal(fieldText);
        SeenBox seen;
        QString selected;
        InspectNextBox(seen, [&](ErrorBox& box) {
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            ErrorTextView* view = box.TextView();
            QWidget* viewport = view->viewport();
            const auto at = [view](qsizetype position) {
                // Half a line height aims at the middle of the first line. This holds only while
                // the message fits on one line and the view is not scrolled.
                return QPoint(qRound(DrawnAt(*view, position).second), view->LineHeight() / 2);
            };
            switch (way) {
                case Copy::kCtrlC:
                    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
                    break;
                case Copy::kCtrlInsert:
                    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier);
                    break;
                case Copy::kContextMenu: {
                    // The menu is made anew each time it opens, as the
                    // selection then is.
                    std::unique_ptr<QMenu> menu(view->CreateContextMenu(nullptr));
                    menu->actions().last()->trigger();  // Alles auswählen
                    menu.reset(view->CreateContextMenu(nullptr));
                    menu->actions().first()->trigger();  // Kopieren
                    break;
                }
                case Copy::kMouseDrag:
                    QTest::mousePress(viewport, Qt::LeftButton, {}, at(from));
                    // The move between press and release is what makes it a drag; a press and a
                    // release alone would be clicks.
                    QTest::mouseMove(viewport, at(to));
                    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(to));
                    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
                    break;
                case Copy::kDoubleClick:
                    // Two characters into the word, so the selection has to grow in both
                    // directions to cover it.
                    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at(from + 2));
                    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
                    break;
            }
            // Read here because the view is gone once the click below returns.
            selected = view->SelectedText();
        });
        form_->button->click();
        QCOMPARE(selected, message.mid(from, to - from));
        QCOMPARE(QGuiApplication::clipboard()->text(), message.mid(from, to - from));
    }

    // What a box takes of the program's style goes back when the box goes,
    // or is made once.
    void boxesComeAndGoWithoutGrowingTheHeap() {
        if (!HeapInUse()) {
            QSKIP("this C library tells nothing of its heap");
        }
        const QString previousStyle = QApplication::style()->name();
        QApplication::setStyle(new ButtonIconStyle);
        form_->onClick = [] { throw EZeroDivide(); };
        int boxes = 0;
        const auto openAndClose = [this, &boxes](int count) {
            const QuietSizeHints quiet;
            for (int i = 0; i < count; ++i) {
                SeenBox seen;
                InspectNextBox(seen, [](ErrorBox& box) {
                    // Up, active and drawn, as a user sees it.
                    box.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&box));
                    box.repaint();
                });
                form_->button->click();
                boxes += seen.boxes;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            return *HeapInUse();
        };
        // The first boxes fill the toolkit's caches.
        const std::size_t before = openAndClose(20);
        const std::size_t after = openAndClose(300);
        QApplication::setStyle(previousStyle);
        qInfo("300 boxes: heap %zu kB before, %zu kB after", before / 1024, after / 1024);
        QCOMPARE(boxes, 320);
        // A kilobyte a box kept would be 300 kB (the style's icons, once,
        // kept 1.7 to 2 kB a box). Under X11 each top-level window costs the
        // platform a little of its own: 300 plain dialogs keep about 20 kB
        // there, 300 boxes 50 to 70 kB.
        QVERIFY2(after < before + 128 * 1024, qPrintable(QString::number(after - before)));
    }

    void tenMegabytesComeAndGoWithinASecond() {
        const qsizetype size = 10'000'000;
        form_->onClick = Refusal(QString(size, u'x'));
        // Taken after the handler was set: the handler's own copy of the text is in this figure
        // and in the later ones, and cancels out.
        const long before = ResidentKilobytes();
        QElapsedTimer clock;
        qint64 appeared = -1;
        qint64 closing = -1;
        long whileUp = -1;
        qsizetype shown = -1;
        // Nothing of the message is kept here, so that what the process holds
        // afterwards is the program's.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<ErrorBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<ErrorBox*>(QApplication::activeModalWidget());
            QVERIFY(QTest::qWaitForWindowExposed(box));
            // Paints at once instead of queuing a paint, so that the measured time includes
            // drawing the text.
            box->repaint();
            appeared = clock.elapsed();
            whileUp = ResidentKilobytes();
            // Only the length is kept; a QString would share the text and hold on to its memory
            // after the box has closed.
            shown = box->TextView()->Text().size();
            closing = clock.elapsed();
            box->button(QMessageBox::Ok)->click();
        });
        // Started just before the click, so the first time covers the refusal, the error display
        // and the layout of the text.
        clock.start();
        form_->button->click();
        const qint64 closed = clock.elapsed() - closing;
        const long after = ResidentKilobytes();
        qInfo(
            "10 MB box: up after %lld ms, closed in %lld ms; resident %ld MB before, %ld MB "
            "while up, %ld MB after",
            appeared, closed, before / 1024, whileUp / 1024, after / 1024);
        // A box that cut the message short would be quick and small, so the length is checked
        // along with the limits.
        QCOMPARE(shown, RefusalMessage(QString(size, u'x')).size());
#if !defined(BRENNOLA_SANITIZED) && !defined(BRENNOLA_EMULATED)
        // Time limits apply only to plain builds, since sanitizers and emulation slow the program
        // down.
        QVERIFY2(appeared < 1000, qPrintable(QString::number(appeared)));
        QVERIFY2(closed < 1000, qPrintable(QString::number(closed)));
#endif
#if !defined(BRENNOLA_SANITIZED)
        // The sanitizer's allocator keeps freed blocks in quarantine; glibc's
        // gives them back. The first box of a process leaves a megabyte or
        // two of caches; half the message's size would be a part of it kept.
        if (before > 0) {
            // The unit is kB. A kept copy of the message takes about 10000 as bytes and 20000 as a
            // QString, so either would exceed 5000.
            QVERIFY2(after - before < 5000, qPrintable(QString::number(after - before)));
        }
#endif
    }

private:
    // The calculations here are given texts with a comma.
    test_support::PinnedMark mark_{','};
    // Null until initTestCase has CreateForm fill it in.
    ProbeForm* form_ = nullptr;
};

// QTEST_MAIN would create a plain QApplication, while these tests reach the form and the error
// display through TApplication.
int main(int argc, char** argv) {
    return brennola::test_support::RunInApplication<ErrorDisplayTest>(argc, argv);
}

#include "error_display_test.moc"
