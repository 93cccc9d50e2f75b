// The main window as a user meets it: what it shows at the start, how the
// keyboard moves through it, its menu, and whole calculations typed in.
#include <QtTest/qtestspontaneevent.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "app/application.h"
#include "support/application_test_main.h"
#include "support/pinned_mark.h"
#include "ui/Unit1.h"
#include "ui/form_layout.h"
#include "ui/form_scaling.h"
#include "ui/left_line_bevel.h"
#include "ui/result_panel.h"
#include "ui/single_line_edit.h"
#include "ui/window_font.h"

using namespace brennola;

namespace {

// Watches for modal message boxes, whenever they come up (inside the key
// press that raised the error, whose loop the box runs), and answers each
// with OK.
class BoxAnswerer {
public:
    // Polls with a timer because a box shown modally keeps its caller waiting: the key press that
    // raised it does not return until the box is closed, while timers still fire in the box's own
    // loop. Create this object before sending the key. The lambda holds `this`, and the connection
    // ends when `poll_` is destroyed with it.
    BoxAnswerer() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            // With no modal widget the cast yields null and the poll does nothing. A modal widget
            // of another kind is left open as well.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                // Recorded before the click, while the box is still up. Both lists grow together,
                // so entry n of one belongs to entry n of the other; a null entry means that no
                // popup was open.
                openMenus << QApplication::activePopupWidget();
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll_.start(20);
    }

    QStringList texts;
    QList<QWidget*> openMenus;  // the popup open when each box came up

private:
    QTimer poll_;
};

// The window's published fields, each found among its objects under its
// name in the description, as the kind it must be.
template <typename Kind>
Kind* Published(const QObject& form, const char* name) {
    // findChild searches the whole tree below the form and matches name and type together, so an
    // object with the right name but another class counts as absent.
    auto* object = form.findChild<Kind*>(QLatin1String(name));
    if (object == nullptr) {
        // Ends the whole run. The QVERIFY macros leave a function with a plain `return;`, which
        // does not fit one that must return a pointer, and callers use the result unchecked.
        qFatal("the window has no %s named %s", Kind::staticMetaObject.className(), name);
    }
    return object;
}

// Plain pointers into one form, which owns the objects: a value of this type must not outlive the
// form it was built from. Building one also checks that all the names exist with the right kind,
// since a miss ends the run.
struct PublishedFields {
    explicit PublishedFields(const QObject& form)
        : POelmenge(Published<ResultPanel>(form, "POelmenge")),
          Label4(Published<QLabel>(form, "Label4")),
          PEuroproliter(Published<ResultPanel>(form, "PEuroproliter")),
          Label10(Published<QLabel>(form, "Label10")),
          Label1(Published<QLabel>(form, "Label1")),
          EdtBenzin(Published<QLineEdit>(form, "EdtBenzin")),
          CbMix(Published<QComboBox>(form, "CbMix")),
          Label3(Published<QLabel>(form, "Label3")),
          Label2(Published<QLabel>(form, "Label2")),
          BtnMixRechnen(Published<QPushButton>(form, "BtnMixRechnen")),
          BtnKosten(Published<QPushButton>(form, "BtnKosten")),
          Bevel1(Published<LeftLineBevel>(form, "Bevel1")),
          GroupBox1(Published<QGroupBox>(form, "GroupBox1")),
          Label8(Published<QLabel>(form, "Label8")),
          Label7(Published<QLabel>(form, "Label7")),
          Label9(Published<QLabel>(form, "Label9")),
          EdtOelKosten(Published<QLineEdit>(form, "EdtOelKosten")),
          EdtOelPackungMenge(Published<QLineEdit>(form, "EdtOelPackungMenge")),
          CbBenzin(Published<QComboBox>(form, "CbBenzin")),
          Label6(Published<QLabel>(form, "Label6")),
          Label5(Published<QLabel>(form, "Label5")),
          EdtBenzinpreis(Published<QLineEdit>(form, "EdtBenzinpreis")),
          MainMenu1(Published<QMenuBar>(form, "MainMenu1")),
          Berechnung1(Published<QMenu>(form, "Berechnung1")),
          Neu1(Published<QAction>(form, "Neu1")),
          Beenden1(Published<QAction>(form, "Beenden1")),
          Hilfe1(Published<QMenu>(form, "Hilfe1")),
          Hilfe2(Published<QAction>(form, "Hilfe2")),
          Info1(Published<QAction>(form, "Info1")) {}

    // Members are initialised in the order of their declaration, whatever the order of the
    // initialiser list, so keep the two lists in step when a control is added.
    ResultPanel* POelmenge;
    QLabel* Label4;
    ResultPanel* PEuroproliter;
    QLabel* Label10;
    QLabel* Label1;
    QLineEdit* EdtBenzin;
    QComboBox* CbMix;
    QLabel* Label3;
    QLabel* Label2;
    QPushButton* BtnMixRechnen;
    QPushButton* BtnKosten;
    LeftLineBevel* Bevel1;
    QGroupBox* GroupBox1;
    QLabel* Label8;
    QLabel* Label7;
    QLabel* Label9;
    QLineEdit* EdtOelKosten;
    QLineEdit* EdtOelPackungMenge;
    QComboBox* CbBenzin;
    QLabel* Label6;
    QLabel* Label5;
    QLineEdit* EdtBenzinpreis;
    QMenuBar* MainMenu1;
    QMenu* Berechnung1;
    QAction* Neu1;
    QAction* Beenden1;
    QMenu* Hilfe1;
    QAction* Hilfe2;
    QAction* Info1;
};

// The window on the two screens its tests run on, as the description's
// scaling rule gives it, worked out by hand. The fonts follow the screen:
// 11 and 13 px at 96 ppi are 22 and 26 px at 192. A "0" of the window font
// is 25 px high there in the face that stands in for the window font, so
// every control is scaled by 25/13: left and top, and right and bottom
// edges, each rounded to the nearest pixel (halves away from zero), the
// width and height following from the edges; an edit box is its text
// height and 8 high. BtnMixRechnen, stored at (16, 80) 169 × 25, has its
// edges at 16 × 25/13 = 30.8, 185 × 25/13 = 355.8, 80 × 25/13 = 153.8 and
// 105 × 25/13 = 201.9: (31, 154) 325 × 48.
struct ScreenSizes {
    // The key SizesAt looks up; the tests on the real window compare it with the form's
    // logicalDpiY().
    int ppi;
    int windowFont;  // pixels, the labels' own font among them
    int boldFont;    // the panels', "1:", "€" and "Liter"
    int textHeight;  // of "0" in the window font
    // The central widget alone, without the menu bar. At 192 ppi: 495 × 25/13 = 951.9 and 244 ×
    // 25/13 = 469.2, so 952 × 469.
    QSize client;
    QRect mixButton;       // BtnMixRechnen
    // Left 136 × 25/13 = 261.5 gives 262 and right 193 × 25/13 = 371.2 gives 371, so the width is
    // 109. The height is not scaled from the stored 21 but is 25 + 8 = 33.
    QRect petrolField;     // EdtBenzin
    QRect ratioBox;        // CbMix
    QRect groupBox;        // GroupBox1
    // Relative to the group box, as child geometry is in Qt, so its edges are scaled on their own:
    // left 16 gives 31, right 65 gives 125, width 94.
    QRect packPriceField;  // EdtOelKosten, inside the group box
    QRect oilPanel;        // POelmenge
    QPoint oilSentence;    // Label4, which then takes its caption's width
};
// The first row is the layout as stored, where the text height of 13 makes the factor 13/13. A new
// resolution needs a row worked out from the rule, not copied from what the window shows, or the
// tests would only confirm the code.
const ScreenSizes kScreenSizes[] = {
    {96,
     11,
     13,
     13,
     {495, 244},
     {16, 80, 169, 25},
     {136, 14, 57, 21},
     {136, 42, 57, 21},
     {240, 88, 241, 57},
     {16, 20, 49, 21},
     {8, 168, 113, 25},
     {128, 176}},
    {192,
     22,
     26,
     25,
     {952, 469},
     {31, 154, 325, 48},
     {262, 27, 109, 33},
     {262, 81, 109, 33},
     {462, 169, 463, 110},
     {31, 38, 94, 33},
     {15, 323, 218, 48},
     {246, 338}},
};

// Null for a resolution without a row. The two tests on the real window turn that into a failure,
// while everyScreenKeepsTheFontsAlike just leaves out the comparison with fixed sizes.
const ScreenSizes* SizesAt(int ppi) {
    for (const ScreenSizes& sizes : kScreenSizes) {
        if (sizes.ppi == ppi) {
            return &sizes;
        }
    }
    return nullptr;
}

// What a control covers on screen. A bevel line paints only its two left
// pixel columns; the rest of its rectangle may lie under its neighbours.
QRect Covered(const QWidget& widget) {
    // In the parent's coordinates, so two results can be compared only when the widgets share a
    // parent.
    QRect covered = widget.geometry();
    if (qobject_cast<const LeftLineBevel*>(&widget) != nullptr) {
        // Moves the right edge and leaves the left one where it is, so the rectangle shrinks to
        // the two painted columns.
        covered.setWidth(2);
    }
    return covered;
}

// Names the first control among `widgets` that runs into another child of
// `parent` or out of it; empty when there is none.
QString FirstCollision(const QWidget& parent, const std::vector<QWidget*>& widgets) {
    // Takes each pair once, by starting the inner loop at i + 1. Widgets with another parent are
    // skipped, which lets callers pass the same full list first for the client area and then for
    // the group box.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (widgets[i]->parentWidget() != &parent) {
            continue;
        }
        const QRect a = Covered(*widgets[i]);
        // Child geometry starts at the parent's (0, 0), as rect() does, so no mapping is needed.
        // Touching the parent's edge from inside still counts as contained.
        if (!parent.rect().contains(a)) {
            return widgets[i]->objectName() + QStringLiteral(" leaves its parent");
        }
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            // Neighbours that merely touch do not intersect: a control at x = 16 with width 169
            // covers columns 16 to 184, and one starting at 185 is clear of it.
            if (widgets[j]->parentWidget() == &parent && a.intersects(Covered(*widgets[j]))) {
                return widgets[i]->objectName() + QStringLiteral(" runs into ") +
                       widgets[j]->objectName();
            }
        }
    }
    return {};
}

}  // namespace

// QtTest runs the private slots in the order they are declared, calling init() before every test
// function and data row. Most tests share the one window made in initTestCase, so what one leaves
// in a field the next one sees; tests that depend on the inputs call FillValidInputs or
// ClearInputs first. Tests that resize or refit a form build one of their own. A slot ending in
// _data supplies the rows for the slot of the same name.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Builds the shared window through the application object, as the tests expect it on the
    // running screen. When a check fails here, QtTest runs none of the test functions, so they can
    // use form_ and window_ without testing for null.
    void initTestCase() {
        TApplication::Instance()->CreateForm(FrmBrennola);
        form_ = FrmBrennola;
        QVERIFY(form_ != nullptr);
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
        // Taken after show(), since a widget has no window handle before its native window exists.
        // Keys are sent to this handle rather than to a control, so that they pass through Qt's
        // normal choice of receiver: shortcuts, an open popup or the focused widget.
        window_ = form_->windowHandle();
    }

    void init() {
        // The offscreen platform activates a popup when it opens and hands
        // the activation back to no one when it closes.
        if (QGuiApplication::focusWindow() != window_) {
            // Without an active window there is no focus widget, so a popup opened by one row
            // would make hasFocus() false in all the rows after it.
            form_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form_));
        }
    }

    // The start is looked at before any other test touches the window.
    void startState() {
        // Must stay the first test: later ones type into the fields, pick items and move the
        // focus, none of which is put back to this state.
        const PublishedFields ui(*form_);
        QCOMPARE(QApplication::focusWidget(), ui.EdtBenzin);
        QCOMPARE(form_->windowTitle(), QStringLiteral("Brennola"));
        for (const QLineEdit* edit :
             {ui.EdtBenzin, ui.EdtBenzinpreis, ui.EdtOelKosten, ui.EdtOelPackungMenge}) {
            QCOMPARE(edit->text(), QString());
        }
        QCOMPARE(ui.POelmenge->text(), QString());
        QCOMPARE(ui.PEuroproliter->text(), QString());

        QCOMPARE(ui.CbMix->currentText(), QStringLiteral("50"));
        // The field shows "50" although no item is chosen. Index 3 would show the same text, so
        // the text check alone could not tell the two apart.
        QCOMPARE(ui.CbMix->currentIndex(), -1);
        QStringList items;
        for (int i = 0; i < ui.CbMix->count(); ++i) {
            items << ui.CbMix->itemText(i);
        }
        // The order matters beyond this test: the wheel rows count steps along this list, and
        // pickingAnItemPutsItIntoTheField clicks row 2 expecting "33".
        QCOMPARE(items, QStringList({"20", "25", "33", "50"}));
        QCOMPARE(ui.CbMix->maxVisibleItems(), 4);

        QCOMPARE(ui.CbBenzin->currentText(), QStringLiteral("Normal"));
        QCOMPARE(ui.CbBenzin->currentIndex(), -1);
        QCOMPARE(ui.CbBenzin->count(), 5);
        QVERIFY(!ui.CbBenzin->isEnabled());
        QVERIFY(!ui.Label6->isEnabled());
        QCOMPARE(ui.Label6->text(), QStringLiteral("Kraftstoffqualität:"));
    }

    void windowFrame() {
        // These are the numbers for 96 ppi, written out rather than looked up, so this test counts
        // on a screen of that resolution.
        QCOMPARE(form_->centralWidget()->size(), QSize(495, 244));
        // Fixed: the outer size is the menu bar and the client area, and the
        // user cannot change it.
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        // The central widget leaves out the menu bar, whose height depends on the platform's
        // style; it is therefore read from the window instead of being written down.
        QCOMPARE(form_->height(), form_->menuBar()->height() + 244);
        const Qt::WindowFlags flags = form_->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Both the position and the size include the window frame, and the reference is the full
        // screen geometry, not the part left free by a task bar.
        QCOMPARE(form_->frameGeometry().topLeft(),
                 CentredOrigin(screen->geometry(), form_->frameGeometry().size()));
    }

    void fontAndTextHeight() {
        // The family asked for is the one the description names; where it is
        // missing the substitute must give the text height the layout was
        // made for, or the window would be scaled on every screen.
        QCOMPARE(form_->font().family(), QString::fromLatin1(kWindowFontFamily));
        // 11 px with a "0" 13 px high makes the layout factor 13/13. A substitute face giving 14
        // would widen the client area from 495 to 533.
        QCOMPARE(form_->font().pixelSize(), 11);
        QCOMPARE(TextHeight(form_->font()), 13);
        QCOMPARE(Fields().POelmenge->font().pixelSize(), 13);
        QVERIFY(Fields().POelmenge->font().bold());
        QCOMPARE(Fields().Label4->font().pixelSize(), 11);
        QVERIFY(!Fields().Label4->font().bold());
    }

    void ownFontsFollowTheWindowFont() {
        // Run at 192 ppi with Qt's own scaling off as well.
        const ScreenSizes* sizes = SizesAt(form_->logicalDpiY());
        // Fails on a resolution without a row, so that a run on such a screen cannot pass without
        // having compared anything.
        if (sizes == nullptr) {
            QFAIL(qPrintable(
                QStringLiteral("no sizes written for %1 ppi").arg(form_->logicalDpiY())));
        }
        const PublishedFields ui(*form_);
        QCOMPARE(form_->font().pixelSize(), sizes->windowFont);
        QCOMPARE(ui.Label4->font().pixelSize(), sizes->windowFont);
        QCOMPARE(ui.Label4->font().family(), form_->font().family());
        // These differ in size from the form, so the form's font does not reach them by
        // inheritance and theirs must be scaled separately, 13 to 26 at 192 ppi. The list type is
        // spelled out because the braces mix ResultPanel and QLabel pointers, from which no common
        // type is deduced.
        for (const QWidget* bold : std::initializer_list<const QWidget*>{
                 ui.POelmenge, ui.PEuroproliter, ui.Label3, ui.Label8, ui.Label9}) {
            QCOMPARE(bold->font().pixelSize(), sizes->boldFont);
        }
    }

    void sizesFollowTheScreen() {
        // The window as the application built it on this screen; run at 192
        // ppi as well.
        const ScreenSizes* sizes = SizesAt(form_->logicalDpiY());
        if (sizes == nullptr) {
            QFAIL(qPrintable(
                QStringLiteral("no sizes written for %1 ppi").arg(form_->logicalDpiY())));
        }
        const PublishedFields ui(*form_);
        // Checked before the rectangles, as they are all scaled by this height. If the face
        // measures differently, the test stops here with the cause instead of at the first
        // rectangle that is off.
        QCOMPARE(TextHeight(form_->font()), sizes->textHeight);
        QCOMPARE(form_->centralWidget()->size(), sizes->client);
        QCOMPARE(ui.BtnMixRechnen->geometry(), sizes->mixButton);
        QCOMPARE(ui.EdtBenzin->geometry(), sizes->petrolField);
        QCOMPARE(ui.CbMix->geometry(), sizes->ratioBox);
        QCOMPARE(ui.GroupBox1->geometry(), sizes->groupBox);
        QCOMPARE(ui.EdtOelKosten->geometry(), sizes->packPriceField);
        QCOMPARE(ui.POelmenge->geometry(), sizes->oilPanel);
        // Only the position is compared, because the width follows the caption and so has no fixed
        // number in the table.
        QCOMPARE(ui.Label4->pos(), sizes->oilSentence);
    }

    void menusAndBoxesUseTheWindowFont() {
        // They are windows of their own, which do not inherit the form's.
        const QFont windowFont = form_->font();
        QCOMPARE(Fields().Berechnung1->font(), windowFont);
        // Built on the spot with the form as parent, like the message box below, to show that
        // windows created later get the font too, not just the menu made with the form.
        QCOMPARE(QMenu(form_).font(), windowFont);
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Brennola"), QStringLiteral("x"),
                        QMessageBox::Ok, form_);
        QCOMPARE(box.font(), windowFont);
        QCOMPARE(QApplication::font(), windowFont);
    }

    void everyScreenKeepsTheFontsAlike_data() {
        // 11 and 13 px at 96 ppi, times ppi/96, halves away from zero.
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("windowFont");
        QTest::addColumn<int>("boldFont");
        QTest::newRow("96 ppi") << 96 << 11 << 13;
        QTest::newRow("120 ppi") << 120 << 14 << 16;  // 13.75, 16.25
        // Both values are exact halves. Rounding halves to the nearest even number would give 16
        // instead of 17 here and 32 instead of 33 in the 240 ppi row, so these two rows pin down
        // the rounding rule.
        QTest::newRow("144 ppi") << 144 << 17 << 20;  // 16.5, 19.5
        QTest::newRow("168 ppi") << 168 << 19 << 23;  // 19.25, 22.75
        QTest::newRow("192 ppi") << 192 << 22 << 26;
        QTest::newRow("240 ppi") << 240 << 28 << 33;  // 27.5, 32.5
    }
    void everyScreenKeepsTheFontsAlike() {
        // The form as built on a screen of that resolution.
        QFETCH(int, ppi);
        QFETCH(int, windowFont);
        QFETCH(int, boldFont);
        // A separate form that is never shown. The resolution is passed in by hand, so all rows
        // can run on whatever screen the test has.
        TFrmBrennola form;
        FitFormToScreen(form, ppi);
        const PublishedFields ui(form);
        QCOMPARE(form.font().pixelSize(), windowFont);
        QCOMPARE(ui.Label4->font().pixelSize(), windowFont);
        QCOMPARE(ui.POelmenge->font().pixelSize(), boldFont);
        QCOMPARE(ui.Label9->font().pixelSize(), boldFont);
        // Holds for the 96 and 192 rows. The others are still checked for fonts, for the alignment
        // of the sentence labels and for collisions.
        if (const ScreenSizes* sizes = SizesAt(ppi)) {
            QCOMPARE(form.centralWidget()->size(), sizes->client);
            QCOMPARE(ui.BtnMixRechnen->geometry(), sizes->mixButton);
            QCOMPARE(ui.GroupBox1->geometry(), sizes->groupBox);
            QCOMPARE(ui.EdtOelKosten->geometry(), sizes->packPriceField);
        }
        // The two sentence labels stand alike after their panels.
        QCOMPARE(ui.Label4->height(), ui.Label10->height());
        QCOMPARE(ui.Label4->x(), ui.Label10->x());
        QWidget& client = *form.centralWidget();
        // The list covers the controls inside the group box as well as those directly on the
        // client area, which is why it serves both calls below.
        const FormControls controls = CaptureControls(client);
        QCOMPARE(FirstCollision(client, controls.widgets), QString());
        QCOMPARE(FirstCollision(*ui.GroupBox1, controls.widgets), QString());
    }

    void everyCaptionFitsAndNothingOverlaps() {
        // The same check on the window that is really on screen. FirstCollision compares
        // rectangles and not text, so a caption counts as clear as far as its label's rectangle
        // holds it.
        QWidget& client = *form_->centralWidget();
        const FormControls controls = CaptureControls(client);
        QCOMPARE(FirstCollision(client, controls.widgets), QString());
        QCOMPARE(FirstCollision(*Fields().GroupBox1, controls.widgets), QString());
    }

    void largerTextKeepsEveryCaptionClear_data() {
        // The height of "0" in the stand-in face at each size, and the
        // client area 495 × 244 times that height / 13, halves away from
        // zero.
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<QSize>("client");
        // The expected text height is a column of its own so that a face with other metrics is
        // reported as such. Worked through: 495 × 14/13 = 533.08 and 244 × 14/13 = 262.77, giving
        // 533 × 263.
        QTest::newRow("12 px") << 12 << 14 << QSize(533, 263);  // 533.08, 262.77
        QTest::newRow("13 px") << 13 << 15 << QSize(571, 282);  // 571.15, 281.54
        QTest::newRow("14 px") << 14 << 16 << QSize(609, 300);  // 609.23, 300.31
        QTest::newRow("15 px") << 15 << 18 << QSize(685, 338);  // 685.38, 337.85
        QTest::newRow("16 px") << 16 << 19 << QSize(723, 357);  // 723.46, 356.62
        QTest::newRow("17 px") << 17 << 20 << QSize(762, 375);  // 761.54, 375.38
        QTest::newRow("18 px") << 18 << 21 << QSize(800, 394);  // 799.62, 394.15
        QTest::newRow("19 px") << 19 << 23 << QSize(876, 432);  // 875.77, 431.69
        QTest::newRow("20 px") << 20 << 24 << QSize(914, 450);  // 913.85, 450.46
        QTest::newRow("21 px") << 21 << 25 << QSize(952, 469);  // 951.92, 469.23
        // Same client area as at 21 px, because the "0" is 25 px high in both. The layout follows
        // the measured text height and not the nominal font size.
        QTest::newRow("22 px") << 22 << 25 << QSize(952, 469);
    }
    void largerTextKeepsEveryCaptionClear() {
        // A window built as on a screen with larger text: the window font is
        // larger and everything scales by its text height.
        QFETCH(int, pixels);
        QFETCH(int, textHeight);
        QFETCH(QSize, client);
        TFrmBrennola form;
        QWidget& area = *form.centralWidget();
        // Captured before the font changes and the controls move, so that the scaling starts from
        // the stored layout and not from one already changed.
        const FormControls stored = CaptureControls(area);
        QFont font = form.font();
        font.setPixelSize(pixels);
        form.setFont(font);
        QCOMPARE(TextHeight(font), textHeight);
        // Multiplies by textHeight and divides by 13, the text height the layout was made for.
        // Applying it again to controls captured afterwards would scale them twice.
        ApplyControls(area, stored, ScaleForm(stored.box, textHeight, 13));
        QCOMPARE(area.size(), client);
        QCOMPARE(FirstCollision(area, stored.widgets), QString());
        QCOMPARE(FirstCollision(*PublishedFields(form).GroupBox1, stored.widgets), QString());
    }

    void tabCycle() {
        const PublishedFields ui(*form_);
        // The group box itself and the disabled CbBenzin are left out on purpose: Tab goes
        // straight from BtnKosten to the first field in the box, whereas the arrow keys stop on
        // the box.
        const QList<QWidget*> cycle = {ui.EdtBenzin,     ui.CbMix,        ui.BtnMixRechnen,
                                       ui.BtnKosten,     ui.EdtOelKosten, ui.EdtOelPackungMenge,
                                       ui.EdtBenzinpreis};
        ui.EdtBenzin->setFocus(Qt::OtherFocusReason);
        // Runs to cycle.size() inclusive and takes the index modulo the size, so the last Tab
        // leaves EdtBenzinpreis and must wrap round to EdtBenzin.
        for (int i = 1; i <= cycle.size(); ++i) {
            QTest::keyClick(window_, Qt::Key_Tab);
            QVERIFY2(cycle[i % cycle.size()]->hasFocus(), qPrintable(FocusName()));
        }
        // Starts on EdtBenzin, so the first step back must wrap to the last field. The loop ends
        // on EdtBenzin again, which the Ctrl+Tab check below relies on.
        for (int i = cycle.size() - 1; i >= 0; --i) {
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still among the
            // modifiers.
            QTest::keyClick(window_, Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY2(cycle[i]->hasFocus(), qPrintable(FocusName()));
        }
        // Tab with Ctrl or Alt held moves nothing.
        QTest::keyClick(window_, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(ui.EdtBenzin->hasFocus());
    }

    void tabSelectsTheWholeField() {
        Fields().EdtOelKosten->setText(QStringLiteral("4,99"));
        // BtnKosten stands directly before EdtOelKosten in the tab cycle, so a single Tab reaches
        // the field.
        Fields().BtnKosten->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window_, Qt::Key_Tab);
        QCOMPARE(Fields().EdtOelKosten->selectedText(), QStringLiteral("4,99"));
        Fields().EdtOelKosten->clear();
    }

    void arrowKeys_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        // Keys and modifiers travel as int, because the type in addColumn, the streamed value and
        // QFETCH must agree exactly; hence the casts in the rows and the casts back in the test.
        const int none = Qt::NoModifier;
        QTest::newRow("Left on a button: previous control")
            << "BtnMixRechnen" << int(Qt::Key_Left) << none << "CbMix";
        QTest::newRow("Up as Left") << "BtnMixRechnen" << int(Qt::Key_Up) << none << "CbMix";
        QTest::newRow("Right on a button")
            << "BtnMixRechnen" << int(Qt::Key_Right) << none << "BtnKosten";
        QTest::newRow("Down as Right")
            << "BtnMixRechnen" << int(Qt::Key_Down) << none << "BtnKosten";
        // Unlike Tab, the arrows move among controls of one parent, so they stop on the box as a
        // whole and do not enter its fields.
        QTest::newRow("onto the group box")
            << "BtnKosten" << int(Qt::Key_Right) << none << "GroupBox1";
        // The disabled CbBenzin lies between the two and cannot take the focus, so the move goes
        // on to the next control that can.
        QTest::newRow("past the disabled fuel grade")
            << "GroupBox1" << int(Qt::Key_Right) << none << "EdtBenzinpreis";
        QTest::newRow("back from the group box")
            << "GroupBox1" << int(Qt::Key_Up) << none << "BtnKosten";
        // Only Tab and Enter care for Shift and Ctrl.
        QTest::newRow("Ctrl+Right on a button as Right")
            << "BtnKosten" << int(Qt::Key_Right) << int(Qt::ControlModifier) << "GroupBox1";
        QTest::newRow("Shift+Right on a button as Right")
            << "BtnKosten" << int(Qt::Key_Right) << int(Qt::ShiftModifier) << "GroupBox1";
        QTest::newRow("Ctrl+Down on a button as Down")
            << "BtnMixRechnen" << int(Qt::Key_Down) << int(Qt::ControlModifier) << "BtnKosten";
        QTest::newRow("Shift+Left on a button as Left")
            << "BtnKosten" << int(Qt::Key_Left) << int(Qt::ShiftModifier) << "BtnMixRechnen";
        QTest::newRow("Ctrl+Shift+Up on the group box as Up")
            << "GroupBox1" << int(Qt::Key_Up) << int(Qt::ControlModifier | Qt::ShiftModifier)
            << "BtnKosten";
        // QPushButton would move along the whole window's tab order.
        QTest::newRow("Alt+Right on a button moves nothing")
            << "BtnKosten" << int(Qt::Key_Right) << int(Qt::AltModifier) << "BtnKosten";
        QTest::newRow("an edit box keeps Right")
            << "EdtBenzin" << int(Qt::Key_Right) << none << "EdtBenzin";
        // QLineEdit ignores Up, and the key travels on to the group box.
        QTest::newRow("an edit box in the group box keeps Up")
            << "EdtOelKosten" << int(Qt::Key_Up) << none << "EdtOelKosten";
        QTest::newRow("a combo box keeps Left") << "CbMix" << int(Qt::Key_Left) << none << "CbMix";
    }
    void arrowKeys() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        Control(from)->setFocus(Qt::OtherFocusReason);
        // Waits for the focus before the key is sent; a key sent too early would go to the control
        // of the row before and test something else.
        QTRY_VERIFY(Control(from)->hasFocus());
        QTest::keyClick(window_, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY2(Control(to)->hasFocus(), qPrintable(FocusName()));
    }

    void enterPressesOnlyAFocusedButtonAndEscNothing_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mixClicks");
        QTest::addColumn<int>("costClicks");
        QTest::newRow("Enter on BtnKosten") << "BtnKosten" << int(Qt::Key_Return) << 0 << 1;
        // Key_Enter is the key on the number pad and Key_Return the main one. The rows use both,
        // so a button must answer to either.
        QTest::newRow("Enter on BtnMixRechnen") << "BtnMixRechnen" << int(Qt::Key_Enter) << 1 << 0;
        QTest::newRow("Enter in an edit box") << "EdtBenzin" << int(Qt::Key_Return) << 0 << 0;
        QTest::newRow("Enter in the ratio") << "CbMix" << int(Qt::Key_Return) << 0 << 0;
        QTest::newRow("Enter on the group box") << "GroupBox1" << int(Qt::Key_Return) << 0 << 0;
        QTest::newRow("Esc on a button") << "BtnKosten" << int(Qt::Key_Escape) << 0 << 0;
        QTest::newRow("Esc in an edit box") << "EdtBenzinpreis" << int(Qt::Key_Escape) << 0 << 0;
    }
    void enterPressesOnlyAFocusedButtonAndEscNothing() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, mixClicks);
        QFETCH(int, costClicks);
        // Valid values, so that an expected click calculates without raising a message box. No
        // BoxAnswerer runs here, and an unanswered box would hold the test inside the key press.
        FillValidInputs();
        QSignalSpy mix(Fields().BtnMixRechnen, &QPushButton::clicked);
        QSignalSpy cost(Fields().BtnKosten, &QPushButton::clicked);
        Control(focus)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window_, Qt::Key(key));
        QTest::qWait(150);  // an animated click would have come by now
        QCOMPARE(mix.count(), mixClicks);
        QCOMPARE(cost.count(), costClicks);
        QVERIFY(Control(focus)->hasFocus());
        // Guards against dialog habits: Esc must not close the window, and neither key may alter
        // what has been typed.
        QVERIFY(form_->isVisible());
        QCOMPARE(Fields().EdtBenzin->text(), QStringLiteral("10"));
    }

    void accelerators_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("Alt+A in the petrol field")
            << "EdtBenzin" << int(Qt::Key_A) << int(Qt::AltModifier) << "BtnMixRechnen";
        QTest::newRow("Alt+K in the ratio")
            << "CbMix" << int(Qt::Key_K) << int(Qt::AltModifier) << "BtnKosten";
        QTest::newRow("Alt+K on the other button")
            << "BtnMixRechnen" << int(Qt::Key_K) << int(Qt::AltModifier) << "BtnKosten";
        QTest::newRow("k alone on a button")
            << "BtnMixRechnen" << int(Qt::Key_K) << int(Qt::NoModifier) << "BtnKosten";
        QTest::newRow("A with Shift on a button")
            << "BtnKosten" << int(Qt::Key_A) << int(Qt::ShiftModifier) << "BtnMixRechnen";
        QTest::newRow("a alone on the group box")
            << "GroupBox1" << int(Qt::Key_A) << int(Qt::NoModifier) << "BtnMixRechnen";
        // An empty name in the last column means that no button may be clicked.
        QTest::newRow("a alone in a field is typed")
            << "EdtOelKosten" << int(Qt::Key_A) << int(Qt::NoModifier) << "";
        QTest::newRow("a letter no button claims")
            << "BtnKosten" << int(Qt::Key_X) << int(Qt::NoModifier) << "";
        // The letter is compared without regard to case.
        QTest::newRow("Alt+Shift+A in the petrol field")
            << "EdtBenzin" << int(Qt::Key_A) << int(Qt::AltModifier | Qt::ShiftModifier)
            << "BtnMixRechnen";
        QTest::newRow("Alt+Shift+K in the ratio")
            << "CbMix" << int(Qt::Key_K) << int(Qt::AltModifier | Qt::ShiftModifier) << "BtnKosten";
        QTest::newRow("Alt+Shift+K on a button")
            << "BtnMixRechnen" << int(Qt::Key_K) << int(Qt::AltModifier | Qt::ShiftModifier)
            << "BtnKosten";
    }
    // Checks three things for every row: the right button is clicked within the key press, no
    // further click follows, and the focus stays where it was. An accelerator thus leaves the user
    // in the field being edited.
    void accelerators() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, pressed);
        FillValidInputs();
        QSignalSpy mix(Fields().BtnMixRechnen, &QPushButton::clicked);
        QSignalSpy cost(Fields().BtnKosten, &QPushButton::clicked);
        Control(focus)->setFocus(Qt::OtherFocusReason);
        // Read after FillValidInputs, so it is "5", and the row that types a letter expects "5a".
        const QString fieldBefore = Fields().EdtOelKosten->text();
        Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The click is done when the key has been handled, not later. What
        // came later is waited for before any check, so that it cannot spill
        // into the next row.
        const qsizetype mixAtOnce = mix.count();
        const qsizetype costAtOnce = cost.count();
        const QString resultAtOnce = Fields().POelmenge->text();
        QTest::qWait(150);
        QCOMPARE(mixAtOnce, pressed == QLatin1String("BtnMixRechnen") ? 1 : 0);
        QCOMPARE(costAtOnce, pressed == QLatin1String("BtnKosten") ? 1 : 0);
        // Counted again after the wait, so a second or delayed click shows up here even when the
        // counts taken at once were right.
        QCOMPARE(mix.count() + cost.count(), pressed.isEmpty() ? 0 : 1);
        QVERIFY2(Control(focus)->hasFocus(), qPrintable(FocusName()));
        // Just one row focuses this field, and it sends a plain "a", so the letter can be fixed.
        // It lands at the end, where setText leaves the cursor.
        if (focus == QLatin1String("EdtOelKosten")) {
            QCOMPARE(Fields().EdtOelKosten->text(), fieldBefore + QLatin1Char('a'));
        }
        // Holds for both buttons, as BtnKosten works out the oil amount too: 10 litres are 10000
        // ml, divided by 50 gives 200.
        if (!pressed.isEmpty()) {
            QCOMPARE(resultAtOnce, QStringLiteral("200 ml"));
        }
        QCOMPARE(Fields().EdtBenzin->text(), QStringLiteral("10"));
        QCOMPARE(Fields().CbMix->currentText(), QStringLiteral("50"));
    }

    void acceleratorReadsTheTextsOfItsKeyPress_data() {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+A") << int(Qt::AltModifier);
        QTest::newRow("Alt+Shift+A") << int(Qt::AltModifier | Qt::ShiftModifier);
    }
    void acceleratorReadsTheTextsOfItsKeyPress() {
        // «10», Alt+A, «5» typed quickly: the oil for 10 litres, not 105.
        QFETCH(int, modifiers);
        const PublishedFields ui(*form_);
        FillValidInputs();
        ui.EdtBenzin->clear();
        ui.EdtBenzin->setFocus(Qt::OtherFocusReason);
        Type("10");
        Press(Qt::Key_A, Qt::KeyboardModifiers(modifiers));
        // By now the click must already have read "10". Were it only queued, it would read "105"
        // and give 105000 / 50 = 2100 ml instead of 200.
        Type("5");
        QTest::qWait(150);
        QCOMPARE(ui.POelmenge->text(), QStringLiteral("200 ml"));
        QCOMPARE(ui.EdtBenzin->text(), QStringLiteral("105"));
    }

    void errorBoxComesBeforeTheNextKey() {
        // Alt+K on a wrong price, then at once Alt+B: the box belongs to the
        // first key, and the menu of the second opens after it is gone.
        const PublishedFields ui(*form_);
        FillValidInputs();
        ui.EdtBenzinpreis->setText(QStringLiteral("abc"));
        ui.EdtBenzinpreis->setFocus(Qt::OtherFocusReason);
        // Has to exist before Alt+K: that call returns only after the box has been answered.
        BoxAnswerer boxes;
        QTest::keyClick(window_, Qt::Key_K, Qt::AltModifier);
        // A copy taken straight after the key. It holds the message only if the box came up and
        // was closed within that key press.
        const QStringList boxesAtOnce = boxes.texts;
        // On X11 the window is activated again by the server, some time
        // after the box has gone; a shortcut reaches only an active window.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QVERIFY(QTest::qWaitForWindowActive(window_));
        }
        QTest::keyClick(window_, Qt::Key_B, Qt::AltModifier);
        QTest::qWait(150);  // a late click would come now, over the menu
        // Kept for the check at the end. The menu is closed before any comparison, since a failing
        // QCOMPARE leaves the function at once and would leave the popup open for later tests.
        const QWidget* menuAfter = QApplication::activePopupWidget();
        if (menuAfter != nullptr) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        }
        QCOMPARE(boxesAtOnce, QStringList{"'abc' ist kein gültiger Fließkommawert."});
        QCOMPARE(boxes.texts.size(), 1);
        // One entry, and that one null: the box came up once, with no menu open under it.
        QCOMPARE(boxes.openMenus, QList<QWidget*>{nullptr});
        QCOMPARE(menuAfter, ui.Berechnung1);
    }

    void altWithACharacterIsNeverTyped_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("menuOpens");
        const int alt = Qt::AltModifier;
        const int altShift = Qt::AltModifier | Qt::ShiftModifier;
        QTest::newRow("Alt+N in the petrol field") << "EdtBenzin" << int(Qt::Key_N) << alt << "n"
                                                   << "10" << false;
        QTest::newRow("Alt+X in the ratio") << "CbMix" << int(Qt::Key_X) << alt << "x"
                                            << "50" << false;
        QTest::newRow("Alt+Z in the pack size")
            << "EdtOelPackungMenge" << int(Qt::Key_Z) << alt << "z"
            << "1" << false;
        QTest::newRow("Alt+Shift+N in the petrol field")
            << "EdtBenzin" << int(Qt::Key_N) << altShift << "N"
            << "10" << false;
        // Digits are covered as well as letters, so the rule cannot rest on a test for letters
        // alone.
        QTest::newRow("Alt with a digit") << "EdtBenzin" << int(Qt::Key_5) << alt << "5"
                                          << "10" << false;
        QTest::newRow("Alt+Shift+H: the hidden menu")
            << "EdtBenzin" << int(Qt::Key_H) << altShift << "H"
            << "10" << false;
        QTest::newRow("Alt+Shift+B opens the menu")
            << "EdtBenzinpreis" << int(Qt::Key_B) << altShift << "B"
            << "1,40" << true;
        QTest::newRow("Alt+Shift+B in the ratio") << "CbMix" << int(Qt::Key_B) << altShift << "B"
                                                  << "50" << true;
        // AltGr is Ctrl+Alt on Windows, and a modifier of its own on X11.
        QTest::newRow("AltGr+E as Ctrl+Alt types the euro sign")
            << "EdtOelKosten" << int(Qt::Key_E) << int(Qt::ControlModifier | Qt::AltModifier) << "€"
            << "5€" << false;
        QTest::newRow("AltGr+E as X11 gives it types the euro sign")
            << "EdtOelKosten" << int(Qt::Key_E) << int(Qt::GroupSwitchModifier) << "€"
            << "5€" << false;
    }
    void altWithACharacterIsNeverTyped() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(bool, menuOpens);
        FillValidInputs();
        QSignalSpy mix(Fields().BtnMixRechnen, &QPushButton::clicked);
        QSignalSpy cost(Fields().BtnKosten, &QPushButton::clicked);
        QWidget* control = Control(focus);
        control->setFocus(Qt::OtherFocusReason);
        // Puts the cursor at the end with nothing selected, so a character that is typed is
        // appended, as in "5€", and does not replace the content.
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->end(false);
        } else {
            Fields().CbMix->lineEdit()->end(false);
        }
        // Passes the text from the row, not one worked out from the key as Press does, because the
        // euro sign does not follow from the E key.
        QTest::sendKeyEvent(QTest::Click, window_, Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        const auto* combo = qobject_cast<QComboBox*>(control);
        // Compares what the field holds after the key. For the Alt rows this is the value from
        // FillValidInputs unchanged; for the two AltGr rows the typed sign has been added.
        QCOMPARE(combo ? combo->currentText() : qobject_cast<QLineEdit*>(control)->text(), field);
        QCOMPARE(mix.count() + cost.count(), 0);
        if (menuOpens) {
            QTRY_COMPARE(QApplication::activePopupWidget(), Fields().Berechnung1);
            QCOMPARE(Fields().Berechnung1->activeAction(), Fields().Neu1);
            // Closes the menu again and waits until it has gone, so that the next row does not
            // send its keys into an open popup.
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        } else {
            // Gives a menu that opens late the time to appear before its absence is checked.
            QTest::qWait(50);
            QCOMPARE(QApplication::activePopupWidget(), nullptr);
            QVERIFY2(control->hasFocus(), qPrintable(FocusName()));
        }
    }

    void altShiftBThenNClearsAsAltBDoes() {
        const PublishedFields ui(*form_);
        FillValidInputs();
        ui.EdtBenzinpreis->setFocus(Qt::OtherFocusReason);
        Press(Qt::Key_B, Qt::AltModifier | Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), ui.Berechnung1);
        // Sent to the main window although the menu is open: Qt hands keys to the active popup, so
        // N picks the menu entry and is not typed into the price field.
        QTest::keyClick(window_, Qt::Key_N);
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(ui.EdtBenzin->text(), QString());
        // The price stays. The command empties the petrol amount and the results but not the other
        // inputs, and the focus returns to the field it came from.
        QCOMPARE(ui.EdtBenzinpreis->text(), QStringLiteral("1,40"));
        QTRY_VERIFY(ui.EdtBenzinpreis->hasFocus());
    }

    void wheelOverTheRatio_data() {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("overTheArrow");
        QTest::addColumn<int>("angle");
        QTest::addColumn<QString>("shown");
        // Away from the user (positive) goes up the list, as Up does.
        QTest::newRow("unfocused, a notch up") << false << false << 120 << "50";
        // Without the focus the box ignores the wheel, so scrolling past it cannot change the
        // ratio unnoticed. The check after the turn also makes sure that the wheel does not fetch
        // the focus.
        QTest::newRow("unfocused, a notch down") << false << false << -120 << "50";
        QTest::newRow("unfocused, two notches up") << false << false << 240 << "50";
        QTest::newRow("unfocused, over the arrow") << false << true << -120 << "50";
        QTest::newRow("focused, a notch up from 50") << true << false << 120 << "33";
        // Steps are counted from the text shown, not from the item picked last. The row before
        // leaves "33" in the box, then FillValidInputs writes "50": two steps up from 50 give 25,
        // while two from 33 would give 20.
        QTest::newRow("focused, two notches up from 50") << true << false << 240 << "25";
        // 50 is the last of the four items, so there is nothing below it, and the list does not
        // wrap round to 20.
        QTest::newRow("focused, down from the last item") << true << false << -120 << "50";
        // 120 units make one notch, so 60 is too little for a step.
        QTest::newRow("focused, half a notch") << true << false << 60 << "50";
        QTest::newRow("focused, over the arrow") << true << true << 120 << "33";
    }
    void wheelOverTheRatio() {
        QFETCH(bool, focused);
        QFETCH(bool, overTheArrow);
        QFETCH(int, angle);
        QFETCH(QString, shown);
        const PublishedFields ui(*form_);
        FillValidInputs();
        QWidget* start = focused ? static_cast<QWidget*>(ui.CbMix) : ui.EdtBenzin;
        start->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(start->hasFocus());
        // The widget under the pointer gets the turn: the field, or the box
        // itself beside it over the arrow.
        QWidget* under = ui.CbMix->lineEdit();
        QPoint at = under->rect().center();
        if (overTheArrow) {
            under = ui.CbMix;
            // Four pixels in from the right edge lies over the arrow, which belongs to the box
            // itself and not to its line edit.
            at = QPoint(ui.CbMix->width() - 4, ui.CbMix->height() / 2);
        }
        TurnWheel(*under, at, angle);
        QCOMPARE(ui.CbMix->currentText(), shown);
        QVERIFY2(start->hasFocus(), qPrintable(FocusName()));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        // Calculates with the ratio just reached, which shows that the command sees the same value
        // as the user. Whole-number division gives 200 ml for 50, 303 for 33 and 400 for 25.
        ui.BtnMixRechnen->click();
        QCOMPARE(ui.POelmenge->text(), QString::number(10000 / shown.toInt()) + " ml");
    }

    void pasteKeepsTheFirstLine_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+V in the petrol field") << "EdtBenzin"
                                                    << "Ctrl+V";
        QTest::newRow("Shift+Insert in the pack price") << "EdtOelKosten"
                                                        << "Shift+Insert";
        QTest::newRow("the context menu in the petrol price") << "EdtBenzinpreis"
                                                              << "menu";
        QTest::newRow("Ctrl+V in the ratio") << "CbMix"
                                             << "Ctrl+V";
        QTest::newRow("the context menu in the ratio") << "CbMix"
                                                       << "menu";
        QTest::newRow("the middle button in the pack size") << "EdtOelPackungMenge"
                                                            << "middle";
        QTest::newRow("a drop into the petrol field") << "EdtBenzin"
                                                      << "drop";
    }
    void pasteKeepsTheFirstLine() {
        // A spreadsheet cell comes with its line break, and a copied range
        // with more lines.
        QFETCH(QString, control);
        QFETCH(QString, way);
        FillValidInputs();
        QWidget* target = Control(control);
        QLineEdit* edit = qobject_cast<QLineEdit*>(target);
        if (auto* combo = qobject_cast<QComboBox*>(target)) {
            edit = combo->lineEdit();
        }
        QVERIFY(edit != nullptr);
        // Emptied first, so that the result is the pasted text alone and not an addition to the
        // value from FillValidInputs.
        edit->clear();
        target->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(target->hasFocus());
        // Two cells, each ended by CR LF. If just the line breaks were dropped, the field would
        // hold "105"; the expected "10" shows that the text is cut at the first break.
        const QString copied = QStringLiteral("10\r\n5\r\n");
        QClipboard& clipboard = *QGuiApplication::clipboard();
        if (way == QLatin1String("Ctrl+V")) {
            clipboard.setText(copied);
            QTest::keyClick(window_, Qt::Key_V, Qt::ControlModifier);
        } else if (way == QLatin1String("Shift+Insert")) {
            clipboard.setText(copied);
            QTest::keyClick(window_, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == QLatin1String("menu")) {
            clipboard.setText(copied);
            // Opens the menu as the keyboard's menu key would. The event is sent to the line edit,
            // which for the combo box is the field inside it.
            QContextMenuEvent open(QContextMenuEvent::Keyboard, edit->rect().center(),
                                   edit->mapToGlobal(edit->rect().center()));
            QApplication::sendEvent(edit, &open);
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Qt gives the paste entry this object name whatever the language of the menu, so the
            // lookup does not depend on its caption.
            auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
            QVERIFY(paste != nullptr);
            paste->trigger();
            // The menu goes once closed; until then the offscreen platform
            // may hand the activation back to no one again.
            const QPointer<QMenu> closing(menu);
            // The QPointer turns null when the menu object is deleted, not merely hidden. Waiting
            // for that lets the popup finish before the next row needs the window active.
            menu->close();
            QTRY_VERIFY(closing.isNull());
        } else if (way == QLatin1String("middle")) {
            // The middle button pastes from the primary selection, a second clipboard known from
            // X11. Where the platform has none, the row is skipped instead of failed.
            if (!clipboard.supportsSelection()) {
                QSKIP("this platform has no primary selection");
            }
            clipboard.setText(copied, QClipboard::Selection);
            QTest::mouseClick(edit, Qt::MiddleButton, {}, edit->rect().center());
        } else {
            // Goes through enter, move and drop in the order of a real drag. The mime data lives
            // on the stack, which is enough because each event is handled before sendEvent
            // returns.
            QMimeData dragged;
            dragged.setText(copied);
            const QPointF at = edit->rect().center();
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &enter);
            QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &move);
            QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &drop);
            QVERIFY(drop.isAccepted());
        }
        // text() is what the commands read and displayText() what is drawn. Comparing both rules
        // out a leftover line break that one of them would hide.
        QCOMPARE(edit->text(), QStringLiteral("10"));
        QCOMPARE(edit->displayText(), QStringLiteral("10"));
    }

    void pastedCellCalculates() {
        // The field holds exactly what it shows, so the command reads «10».
        const PublishedFields ui(*form_);
        FillValidInputs();
        ui.EdtBenzin->clear();
        ui.EdtBenzin->setFocus(Qt::OtherFocusReason);
        QGuiApplication::clipboard()->setText(QStringLiteral("10\n"));
        QTest::keyClick(window_, Qt::Key_V, Qt::ControlModifier);
        // Answers an error box if the pasted text should fail to convert, so the test can report
        // the message and does not hang in the key press. An empty list means that the conversion
        // worked.
        BoxAnswerer boxes;
        QTest::keyClick(window_, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(ui.POelmenge->text(), QStringLiteral("200 ml"));
    }

    void menuBarOffersOnlyBerechnung() {
        const PublishedFields ui(*form_);
        QList<QAction*> shown;
        // Hidden entries are filtered out, so the check is on what the user sees in the bar and
        // not on what the menu bar holds.
        for (QAction* action : ui.MainMenu1->actions()) {
            if (action->isVisible()) {
                shown << action;
            }
        }
        QCOMPARE(shown, QList<QAction*>({ui.Berechnung1->menuAction()}));
        QCOMPARE(ui.Berechnung1->actions(), QList<QAction*>({ui.Neu1, form_->N1, ui.Beenden1}));
        QVERIFY(form_->N1->isSeparator());
        QCOMPARE(form_->N1->objectName(), QStringLiteral("N1"));
        // The help menu and its entries still exist as objects, which PublishedFields needs; they
        // just cannot be reached by Alt+H, as the lines below check.
        QCOMPARE(ui.Hilfe1->actions(), QList<QAction*>({ui.Hilfe2, ui.Info1}));

        ui.EdtBenzin->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window_, Qt::Key_H, Qt::AltModifier);
        QTest::qWait(50);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QVERIFY2(ui.EdtBenzin->hasFocus(), qPrintable(FocusName()));
    }

    void menuNeuClearsThePetrolAmountAndBothResults() {
        const PublishedFields ui(*form_);
        FillValidInputs();
        ui.BtnKosten->click();
        // BtnKosten fills both result panels, so the test starts with something in each for Neu to
        // clear.
        QCOMPARE(ui.PEuroproliter->text(), QStringLiteral("1,471 €"));
        // Differs from the "50" the window starts with, so that a command which reset the ratio
        // instead of leaving it alone would be noticed.
        ui.CbMix->setEditText(QStringLiteral("25"));
        ui.EdtBenzinpreis->setFocus(Qt::OtherFocusReason);

        QTest::keyClick(window_, Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), ui.Berechnung1);
        QTest::keyClick(window_, Qt::Key_N);
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);

        QCOMPARE(ui.EdtBenzin->text(), QString());
        QCOMPARE(ui.POelmenge->text(), QString());
        QCOMPARE(ui.PEuroproliter->text(), QString());
        QCOMPARE(ui.CbMix->currentText(), QStringLiteral("25"));
        QCOMPARE(ui.EdtBenzinpreis->text(), QStringLiteral("1,40"));
        QCOMPARE(ui.EdtOelKosten->text(), QStringLiteral("5"));
        QCOMPARE(ui.EdtOelPackungMenge->text(), QStringLiteral("1"));
        // Waits, because the focus comes back to the field only when the window is active again
        // after the menu has closed.
        QTRY_VERIFY(ui.EdtBenzinpreis->hasFocus());
    }

    void menuBeendenRunsTheCloseSequence() {
        // The close action "none" stops the sequence before it would end the
        // test's own event loop.
        int closes = 0;
        // The handler is put back at the end, as the form is shared and the replacement refers to
        // a local variable of this test.
        const TForm::TCloseEvent kept = form_->OnClose;
        form_->OnClose = [&closes](QObject*, TCloseAction& action) {
            ++closes;
            // Sits in the lambda, so a failure is recorded but leaves only the lambda. It shows
            // that the handler is called with caHide as the action proposed, which the next line
            // then overrides.
            QCOMPARE(action, TCloseAction::caHide);
            action = TCloseAction::caNone;
        };
        QTest::keyClick(window_, Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), Fields().Berechnung1);
        QTest::keyClick(window_, Qt::Key_E);
        // The counter reaching 1 proves that the menu entry went through the close handler; the
        // window still being visible proves that caNone was obeyed.
        QTRY_COMPARE(closes, 1);
        form_->OnClose = kept;
        QVERIFY(form_->isVisible());
    }

    void ratioTakesAtMostThreeTypedCharacters() {
        QComboBox& ratio = *Fields().CbMix;
        // The reason matters: arriving by Tab selects the whole text, so the first digit replaces
        // the old ratio. Otherwise the digits would be added to it and the limit reached sooner.
        ratio.setFocus(Qt::TabFocusReason);  // selects the field, as by Tab
        Type("1234");
        QCOMPARE(ratio.currentText(), QStringLiteral("123"));
        // With the field full, typing over a selection must still work: the limit applies to the
        // resulting text, not to the number of keys pressed.
        ratio.lineEdit()->selectAll();
        Type("2");
        QCOMPARE(ratio.currentText(), QStringLiteral("2"));
        ratio.setEditText(QStringLiteral("50"));
    }

    void pickingAnItemPutsItIntoTheField() {
        const PublishedFields ui(*form_);
        FillValidInputs();
        ui.CbMix->showPopup();
        QAbstractItemView* list = ui.CbMix->view();
#if defined(Q_OS_WIN)
        // The list is a window of its own, which Windows shows without
        // activating it.
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
#else
        // The list is a window of its own; it takes the activation first.
        QTRY_COMPARE(QGuiApplication::focusWindow(), list->window()->windowHandle());
#endif
        // Rows count from 0, so row 2 of 20, 25, 33, 50 is "33". The rectangle is in the
        // coordinates of the viewport, which is why the click goes there and not to the list.
        const QRect item = list->visualRect(list->model()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(ui.CbMix->currentText(), QStringLiteral("33"));
        // Calculates with the picked item, to show that it counts just as a typed ratio does.
        ui.BtnMixRechnen->click();
        QCOMPARE(ui.POelmenge->text(), QStringLiteral("303 ml"));  // 10000 div 33
        ui.CbMix->setEditText(QStringLiteral("50"));
    }

    void priceCalculationTypedAsAUserWould() {
        const PublishedFields ui(*form_);
        // Starts empty, including the two result panels, so the amounts checked at the end can
        // only come from this calculation.
        ClearInputs();
        ui.EdtBenzin->setFocus(Qt::OtherFocusReason);
        Type("10");
        QTest::keyClick(window_, Qt::Key_Tab);  // the ratio, selected whole
        Type("50");
        QTest::keyClick(window_, Qt::Key_Tab);
        QTest::keyClick(window_, Qt::Key_Tab);
        QTest::keyClick(window_, Qt::Key_Tab);  // past both buttons
        Type("5");
        QTest::keyClick(window_, Qt::Key_Tab);
        Type("1");
        QTest::keyClick(window_, Qt::Key_Tab);
        Type("1,40");
        QTest::keyClick(window_, Qt::Key_K, Qt::AltModifier);
        QTRY_COMPARE(ui.PEuroproliter->text(), QStringLiteral("1,471 €"));
        QCOMPARE(ui.POelmenge->text(), QStringLiteral("200 ml"));
        // Alt+K calculated without taking the focus from the field typed in last.
        QVERIFY(ui.EdtBenzinpreis->hasFocus());
        const auto name = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        // The accessible name joins the amount to the sentence beside the panel, so a screen
        // reader reads a full statement instead of a bare number.
        QCOMPARE(name(ui.POelmenge), QStringLiteral("200 ml Zweitaktöl werden benötigt"));
        QCOMPARE(name(ui.PEuroproliter), QStringLiteral("1,471 € kostet der Liter Gemisch"));
    }

    void badInputShowsAnErrorAndKeepsTheOilAmount() {
        const PublishedFields ui(*form_);
        FillValidInputs();
        // A value these inputs cannot produce (they give 1,471), so finding it again proves that
        // the failed command did not write to this panel.
        ui.PEuroproliter->SetCaption(QStringLiteral("0,999 €"));
        ui.EdtBenzinpreis->setFocus(Qt::OtherFocusReason);
        ui.EdtBenzinpreis->selectAll();
        Type("abc");
        BoxAnswerer boxes;
        QTest::keyClick(window_, Qt::Key_K, Qt::AltModifier);
        QTRY_COMPARE(boxes.texts, QStringList{"'abc' ist kein gültiger Fließkommawert."});
        // FillValidInputs had emptied this panel, so the 200 ml come from the failing command
        // itself: it shows the oil amount before it converts the price, and the error stops only
        // the price part. Reading all inputs first would break this.
        QCOMPARE(ui.POelmenge->text(), QStringLiteral("200 ml"));
        QCOMPARE(ui.PEuroproliter->text(), QStringLiteral("0,999 €"));
        QCOMPARE(ui.EdtBenzinpreis->text(), QStringLiteral("abc"));
        QVERIFY(form_->isVisible());
    }

    void everyInputIsNamedByItsLabel_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        // An edit box takes its label's text as its name; a combo box, whose
        // name is its text on this platform, is labelled by the relation.
        QTest::newRow("petrol") << "EdtBenzin"
                                << "Benzinmenge (in Litern):"
                                << "Benzinmenge (in Litern):";
        QTest::newRow("ratio") << "CbMix"
                               << "Mischungsverhältnis:"
                               << "";
        QTest::newRow("petrol price") << "EdtBenzinpreis"
                                      << "Spritpreis (in Euro pro Liter):"
                                      << "Spritpreis (in Euro pro Liter):";
        QTest::newRow("fuel grade") << "CbBenzin"
                                    << "Kraftstoffqualität:"
                                    << "";
        // The labels beside them are only units; the group box's caption
        // labels them, and a name of their own says what they hold.
        QTest::newRow("pack price") << "EdtOelKosten"
                                    << "Öl-Kosten"
                                    << "Preis einer Packung in Euro";
        QTest::newRow("pack size") << "EdtOelPackungMenge"
                                   << "Öl-Kosten"
                                   << "Inhalt einer Packung in Litern";
    }
    void everyInputIsNamedByItsLabel() {
        QFETCH(QString, control);
        QFETCH(QString, label);
        QFETCH(QString, name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Control(control));
        QVERIFY(accessible != nullptr);
        // An empty name in the row means that the name is not compared, not that it has to be
        // empty.
        if (!name.isEmpty()) {
            QCOMPARE(accessible->text(QAccessible::Name), name);
        }
        QStringList labels;
        // Each relation pairs an interface with a kind of link; the filter keeps the objects that
        // act as a label for this control.
        for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
            labels << other->text(QAccessible::Name);
        }
        // Compares the whole list, so a second label on the same control fails as well as a
        // missing or wrong one.
        QCOMPARE(labels, label.isEmpty() ? QStringList() : QStringList{label});
    }

private:
    // Looks up all the controls again on every call. That is fine for a single access; tests that
    // need several keep one PublishedFields as `ui`.
    PublishedFields Fields() const {
        return PublishedFields(*form_);
    }

    // For controls named in data rows. A misspelt name ends the run with a message, so callers may
    // use the result without a null check.
    QWidget* Control(const QString& name) const {
        auto* widget = form_->findChild<QWidget*>(name);
        if (widget == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return widget;
    }

    static QString FocusName() {
        // Null when the window is not active, and then the message says "nothing"; in a failure
        // this points to a lost activation and not to a wrong tab order.
        const QWidget* focus = QApplication::focusWidget();
        return QStringLiteral("focus is on ") +
               (focus ? focus->objectName() + QLatin1Char(' ') + focus->metaObject()->className()
                      : QStringLiteral("nothing"));
    }

    // A key with the text it types, as the keyboard gives it: a capital
    // letter with Shift.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
        // Stays empty for anything but A to Z. Alt does not remove the letter, because the
        // accelerator tests need the key to arrive with text that a field could type.
        QString text;
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            // Qt's key codes for the letters run on without gaps, so the distance from Key_A is
            // the place in the alphabet: Key_K is 10 further, giving 'k', or 'K' with Shift.
            const char letter = static_cast<char>('a' + (key - Qt::Key_A));
            text = QChar::fromLatin1((modifiers & Qt::ShiftModifier) ? letter - 'a' + 'A' : letter);
        }
        QTest::sendKeyEvent(QTest::Click, window_, key, text, modifiers);
    }

    // A wheel turn by `angle` eighths of a degree at `at` on `widget`, as the
    // window system delivers it, which lets Qt move the focus on a turn.
    static void TurnWheel(QWidget& widget, const QPoint& at, int angle) {
        QWheelEvent turn(at, widget.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        // Marks the event as coming from the window system. Qt moves the focus on a wheel turn
        // only for such events, so without the mark the rows on an unfocused box would pass
        // without testing anything.
        QSpontaneKeyEvent::setSpontaneous(&turn);
        // Calls notify directly because sendEvent would clear the mark set above.
        QApplication::instance()->notify(&widget, &turn);
        QCoreApplication::processEvents();
    }

    void Type(const char* text) const {
        // Each character is a full press and release, handled before the next one, and goes to
        // whatever has the focus at that moment. Plain ASCII only, since a char is turned into a
        // single key.
        for (const char* c = text; *c != '\0'; ++c) {
            QTest::keyClick(window_, *c);
        }
    }

    // Empties the results as well as the inputs, so that no amount from an earlier test can
    // satisfy a later check. The focus and the disabled fuel grade are left alone.
    void ClearInputs() const {
        const PublishedFields ui(*form_);
        for (QLineEdit* edit :
             {ui.EdtBenzin, ui.EdtBenzinpreis, ui.EdtOelKosten, ui.EdtOelPackungMenge}) {
            edit->clear();
        }
        ui.CbMix->setEditText(QString());
        ui.POelmenge->SetCaption(QString());
        ui.PEuroproliter->SetCaption(QString());
    }

    // 10 l at 1:50, 1,40 € a litre, a 1-litre pack for 5 €: 200 ml, 1,471 €.
    void FillValidInputs() const {
        // The price follows from 10 × 1,40 = 14 € of petrol and 0,2 litres of oil at 5 € a litre =
        // 1 €: 15 € over 10,2 litres of mixture is 1,4706, shown as 1,471. Changing a value here
        // changes the results expected in many tests.
        const PublishedFields ui(*form_);
        ClearInputs();
        ui.EdtBenzin->setText(QStringLiteral("10"));
        ui.CbMix->setEditText(QStringLiteral("50"));
        ui.EdtBenzinpreis->setText(QStringLiteral("1,40"));
        ui.EdtOelKosten->setText(QStringLiteral("5"));
        ui.EdtOelPackungMenge->setText(QStringLiteral("1"));
    }

    // The texts typed here are written with a comma.
    test_support::PinnedMark mark_{','};
    // Set in initTestCase and not deleted by this class. `window_` belongs to the form and is
    // valid only as long as the form is.
    TFrmBrennola* form_ = nullptr;
    QWindow* window_ = nullptr;
};

int main(int argc, char** argv) {
    // Receives the class as a template argument and not an object, so creating the test object is
    // left to the helper that also runs it.
    return brennola::test_support::RunInApplication<MainWindowTest>(argc, argv);
}

#include "main_window_test.moc"
