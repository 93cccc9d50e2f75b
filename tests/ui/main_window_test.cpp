// The main window as a user meets it: what it shows at the start, how the
// keyboard moves through it, its menu, and whole calculations typed in.
#include <QAbstractItemView>
#include <QAccessible>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "app/application.h"
#include "calc/regional_settings.h"
#include "support/application_test_main.h"
#include "ui/Unit1.h"
#include "ui/form_layout.h"
#include "ui/left_line_bevel.h"
#include "ui/window_font.h"
#include "ui/window_placement.h"

using namespace brennola;

namespace {

// Watches for modal message boxes, whenever they come up (a click by
// accelerator comes later than the key), and answers each with OK.
class BoxAnswerer {
public:
    BoxAnswerer() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll_.start(20);
    }

    QStringList texts;

private:
    QTimer poll_;
};

// What a control covers on screen. A bevel line paints only its two left
// pixel columns; the rest of its rectangle may lie under its neighbours.
QRect Covered(const QWidget& widget) {
    QRect covered = widget.geometry();
    if (qobject_cast<const LeftLineBevel*>(&widget) != nullptr) {
        covered.setWidth(2);
    }
    return covered;
}

// Names the first control among `widgets` that runs into another child of
// `parent` or out of it; empty when there is none.
QString FirstCollision(const QWidget& parent, const std::vector<QWidget*>& widgets) {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (widgets[i]->parentWidget() != &parent) {
            continue;
        }
        const QRect a = Covered(*widgets[i]);
        if (!parent.rect().contains(a)) {
            return widgets[i]->objectName() + QStringLiteral(" leaves its parent");
        }
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            if (widgets[j]->parentWidget() == &parent && a.intersects(Covered(*widgets[j]))) {
                return widgets[i]->objectName() + QStringLiteral(" runs into ") +
                       widgets[j]->objectName();
            }
        }
    }
    return {};
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        RegionalDecimalMark = ',';
        TApplication::Instance()->CreateForm(FrmBrennola);
        form_ = FrmBrennola;
        QVERIFY(form_ != nullptr);
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
        window_ = form_->windowHandle();
    }

    void init() {
        // The offscreen platform activates a popup when it opens and hands
        // the activation back to no one when it closes.
        if (QGuiApplication::focusWindow() != window_) {
            form_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form_));
        }
    }

    // The start is looked at before any other test touches the window.
    void startState() {
        const Ui::TFrmBrennola& ui = form_->ui;
        QCOMPARE(QApplication::focusWidget(), ui.EdtBenzin);
        QCOMPARE(form_->windowTitle(), QStringLiteral("Brennola"));
        for (const QLineEdit* edit :
             {ui.EdtBenzin, ui.EdtBenzinpreis, ui.EdtOelKosten, ui.EdtOelPackungMenge}) {
            QCOMPARE(edit->text(), QString());
        }
        QCOMPARE(ui.POelmenge->text(), QString());
        QCOMPARE(ui.PEuroproliter->text(), QString());

        QCOMPARE(ui.CbMix->currentText(), QStringLiteral("50"));
        QCOMPARE(ui.CbMix->currentIndex(), -1);
        QStringList items;
        for (int i = 0; i < ui.CbMix->count(); ++i) {
            items << ui.CbMix->itemText(i);
        }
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
        QCOMPARE(form_->centralWidget()->size(), QSize(495, 244));
        // Fixed: the outer size is the menu bar and the client area, and the
        // user cannot change it.
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        QCOMPARE(form_->height(), form_->menuBar()->height() + 244);
        const Qt::WindowFlags flags = form_->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        const QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(form_->frameGeometry().topLeft(),
                 CentredOrigin(screen->geometry(), form_->frameGeometry().size()));
    }

    void fontAndTextHeight() {
        // The family asked for is the one the description names; where it is
        // missing the substitute must give the text height the layout was
        // made for, or the window would be scaled on every screen.
        QCOMPARE(form_->font().family(), QString::fromLatin1(kWindowFontFamily));
        QCOMPARE(form_->font().pixelSize(), 11);
        QCOMPARE(TextHeight(form_->font()), 13);
        QCOMPARE(form_->ui.POelmenge->font().pixelSize(), 13);
        QVERIFY(form_->ui.POelmenge->font().bold());
        QCOMPARE(form_->ui.Label4->font().pixelSize(), 11);
        QVERIFY(!form_->ui.Label4->font().bold());
    }

    void everyCaptionFitsAndNothingOverlaps() {
        QWidget& client = *form_->centralWidget();
        const FormControls controls = CaptureControls(client);
        QCOMPARE(FirstCollision(client, controls.widgets), QString());
        QCOMPARE(FirstCollision(*form_->ui.GroupBox1, controls.widgets), QString());
    }

    void largerTextKeepsEveryCaptionClear_data() {
        QTest::addColumn<int>("pixels");
        for (int pixels = 12; pixels <= 22; ++pixels) {
            QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(pixels))) << pixels;
        }
    }
    void largerTextKeepsEveryCaptionClear() {
        // A window built as on a screen with larger text: the window font is
        // larger and everything scales by its text height.
        QFETCH(int, pixels);
        TFrmBrennola form;
        QWidget& client = *form.centralWidget();
        const FormControls stored = CaptureControls(client);
        QFont font = form.font();
        font.setPixelSize(pixels);
        form.setFont(font);
        const int height = TextHeight(font);
        ApplyControls(client, stored, ScaleForm(stored.box, height, 13));
        QCOMPARE(client.size(),
                 QSize(MulDivRounded(495, height, 13), MulDivRounded(244, height, 13)));
        QCOMPARE(FirstCollision(client, stored.widgets), QString());
        QCOMPARE(FirstCollision(*form.ui.GroupBox1, stored.widgets), QString());
    }

    void tabCycle() {
        const Ui::TFrmBrennola& ui = form_->ui;
        const QList<QWidget*> cycle = {ui.EdtBenzin,     ui.CbMix,        ui.BtnMixRechnen,
                                       ui.BtnKosten,     ui.EdtOelKosten, ui.EdtOelPackungMenge,
                                       ui.EdtBenzinpreis};
        ui.EdtBenzin->setFocus(Qt::OtherFocusReason);
        for (int i = 1; i <= cycle.size(); ++i) {
            QTest::keyClick(window_, Qt::Key_Tab);
            QVERIFY2(cycle[i % cycle.size()]->hasFocus(), qPrintable(FocusName()));
        }
        for (int i = cycle.size() - 1; i >= 0; --i) {
            QTest::keyClick(window_, Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY2(cycle[i]->hasFocus(), qPrintable(FocusName()));
        }
        // Tab with Ctrl or Alt held moves nothing.
        QTest::keyClick(window_, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(ui.EdtBenzin->hasFocus());
    }

    void tabSelectsTheWholeField() {
        form_->ui.EdtOelKosten->setText(QStringLiteral("4,99"));
        form_->ui.BtnKosten->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window_, Qt::Key_Tab);
        QCOMPARE(form_->ui.EdtOelKosten->selectedText(), QStringLiteral("4,99"));
        form_->ui.EdtOelKosten->clear();
    }

    void arrowKeys_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        const int none = Qt::NoModifier;
        QTest::newRow("Left on a button: previous control")
            << "BtnMixRechnen" << int(Qt::Key_Left) << none << "CbMix";
        QTest::newRow("Up as Left") << "BtnMixRechnen" << int(Qt::Key_Up) << none << "CbMix";
        QTest::newRow("Right on a button")
            << "BtnMixRechnen" << int(Qt::Key_Right) << none << "BtnKosten";
        QTest::newRow("Down as Right")
            << "BtnMixRechnen" << int(Qt::Key_Down) << none << "BtnKosten";
        QTest::newRow("onto the group box")
            << "BtnKosten" << int(Qt::Key_Right) << none << "GroupBox1";
        QTest::newRow("past the disabled fuel grade")
            << "GroupBox1" << int(Qt::Key_Right) << none << "EdtBenzinpreis";
        QTest::newRow("back from the group box")
            << "GroupBox1" << int(Qt::Key_Up) << none << "BtnKosten";
        // QPushButton would move along the tab order by itself.
        QTest::newRow("Ctrl+Right on a button moves nothing")
            << "BtnKosten" << int(Qt::Key_Right) << int(Qt::ControlModifier) << "BtnKosten";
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
        FillValidInputs();
        QSignalSpy mix(form_->ui.BtnMixRechnen, &QPushButton::clicked);
        QSignalSpy cost(form_->ui.BtnKosten, &QPushButton::clicked);
        Control(focus)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window_, Qt::Key(key));
        QTest::qWait(150);  // an animated click would have come by now
        QCOMPARE(mix.count(), mixClicks);
        QCOMPARE(cost.count(), costClicks);
        QVERIFY(Control(focus)->hasFocus());
        QVERIFY(form_->isVisible());
        QCOMPARE(form_->ui.EdtBenzin->text(), QStringLiteral("10"));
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
        QTest::newRow("a alone in a field is typed")
            << "EdtOelKosten" << int(Qt::Key_A) << int(Qt::NoModifier) << "";
        QTest::newRow("a letter no button claims")
            << "BtnKosten" << int(Qt::Key_X) << int(Qt::NoModifier) << "";
    }
    void accelerators() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, pressed);
        FillValidInputs();
        QSignalSpy mix(form_->ui.BtnMixRechnen, &QPushButton::clicked);
        QSignalSpy cost(form_->ui.BtnKosten, &QPushButton::clicked);
        Control(focus)->setFocus(Qt::OtherFocusReason);
        const QString fieldBefore = form_->ui.EdtOelKosten->text();
        QTest::keyClick(window_, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::qWait(300);  // the click is animated
        QCOMPARE(mix.count(), pressed == QLatin1String("BtnMixRechnen") ? 1 : 0);
        QCOMPARE(cost.count(), pressed == QLatin1String("BtnKosten") ? 1 : 0);
        QVERIFY2(Control(focus)->hasFocus(), qPrintable(FocusName()));
        if (focus == QLatin1String("EdtOelKosten")) {
            QCOMPARE(form_->ui.EdtOelKosten->text(), fieldBefore + QLatin1Char('a'));
        }
        if (!pressed.isEmpty()) {
            QCOMPARE(form_->ui.POelmenge->text(), QStringLiteral("200 ml"));
        }
    }

    void menuBarOffersOnlyBerechnung() {
        const Ui::TFrmBrennola& ui = form_->ui;
        QList<QAction*> shown;
        for (QAction* action : ui.MainMenu1->actions()) {
            if (action->isVisible()) {
                shown << action;
            }
        }
        QCOMPARE(shown, QList<QAction*>({ui.Berechnung1->menuAction()}));
        QCOMPARE(ui.Berechnung1->actions(), QList<QAction*>({ui.Neu1, form_->N1, ui.Beenden1}));
        QVERIFY(form_->N1->isSeparator());
        QCOMPARE(form_->N1->objectName(), QStringLiteral("N1"));
        QCOMPARE(ui.Hilfe1->actions(), QList<QAction*>({ui.Hilfe2, ui.Info1}));

        ui.EdtBenzin->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window_, Qt::Key_H, Qt::AltModifier);
        QTest::qWait(50);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QVERIFY2(ui.EdtBenzin->hasFocus(), qPrintable(FocusName()));
    }

    void menuNeuClearsThePetrolAmountAndBothResults() {
        const Ui::TFrmBrennola& ui = form_->ui;
        FillValidInputs();
        ui.BtnKosten->click();
        QCOMPARE(ui.PEuroproliter->text(), QStringLiteral("1,471 €"));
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
        QTRY_VERIFY(ui.EdtBenzinpreis->hasFocus());
    }

    void menuBeendenRunsTheCloseSequence() {
        // The close action "none" stops the sequence before it would end the
        // test's own event loop.
        int closes = 0;
        const TForm::TCloseEvent kept = form_->OnClose;
        form_->OnClose = [&closes](QObject*, TCloseAction& action) {
            ++closes;
            QCOMPARE(action, TCloseAction::caHide);
            action = TCloseAction::caNone;
        };
        QTest::keyClick(window_, Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), form_->ui.Berechnung1);
        QTest::keyClick(window_, Qt::Key_E);
        QTRY_COMPARE(closes, 1);
        form_->OnClose = kept;
        QVERIFY(form_->isVisible());
    }

    void ratioTakesAtMostThreeTypedCharacters() {
        QComboBox& ratio = *form_->ui.CbMix;
        ratio.setFocus(Qt::TabFocusReason);  // selects the field, as by Tab
        Type("1234");
        QCOMPARE(ratio.currentText(), QStringLiteral("123"));
        ratio.lineEdit()->selectAll();
        Type("2");
        QCOMPARE(ratio.currentText(), QStringLiteral("2"));
        ratio.setEditText(QStringLiteral("50"));
    }

    void pickingAnItemPutsItIntoTheField() {
        const Ui::TFrmBrennola& ui = form_->ui;
        FillValidInputs();
        ui.CbMix->showPopup();
        QAbstractItemView* list = ui.CbMix->view();
        // The list is a window of its own; it takes the activation first.
        QTRY_COMPARE(QGuiApplication::focusWindow(), list->window()->windowHandle());
        const QRect item = list->visualRect(list->model()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(ui.CbMix->currentText(), QStringLiteral("33"));
        ui.BtnMixRechnen->click();
        QCOMPARE(ui.POelmenge->text(), QStringLiteral("303 ml"));  // 10000 div 33
        ui.CbMix->setEditText(QStringLiteral("50"));
    }

    void priceCalculationTypedAsAUserWould() {
        const Ui::TFrmBrennola& ui = form_->ui;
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
        QVERIFY(ui.EdtBenzinpreis->hasFocus());
        const auto name = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        QCOMPARE(name(ui.POelmenge), QStringLiteral("200 ml Zweitaktöl werden benötigt"));
        QCOMPARE(name(ui.PEuroproliter), QStringLiteral("1,471 € kostet der Liter Gemisch"));
    }

    void badInputShowsAnErrorAndKeepsTheOilAmount() {
        const Ui::TFrmBrennola& ui = form_->ui;
        FillValidInputs();
        ui.PEuroproliter->SetCaption(QStringLiteral("0,999 €"));
        ui.EdtBenzinpreis->setFocus(Qt::OtherFocusReason);
        ui.EdtBenzinpreis->selectAll();
        Type("abc");
        BoxAnswerer boxes;
        QTest::keyClick(window_, Qt::Key_K, Qt::AltModifier);
        QTRY_COMPARE(boxes.texts, QStringList{"'abc' ist kein gültiger Fließkommawert."});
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
        if (!name.isEmpty()) {
            QCOMPARE(accessible->text(QAccessible::Name), name);
        }
        QStringList labels;
        for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
            labels << other->text(QAccessible::Name);
        }
        QCOMPARE(labels, label.isEmpty() ? QStringList() : QStringList{label});
    }

private:
    QWidget* Control(const QString& name) const {
        auto* widget = form_->findChild<QWidget*>(name);
        if (widget == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return widget;
    }

    static QString FocusName() {
        const QWidget* focus = QApplication::focusWidget();
        return QStringLiteral("focus is on ") +
               (focus ? focus->objectName() + QLatin1Char(' ') + focus->metaObject()->className()
                      : QStringLiteral("nothing"));
    }

    void Type(const char* text) const {
        for (const char* c = text; *c != '\0'; ++c) {
            QTest::keyClick(window_, *c);
        }
    }

    void ClearInputs() const {
        const Ui::TFrmBrennola& ui = form_->ui;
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
        const Ui::TFrmBrennola& ui = form_->ui;
        ClearInputs();
        ui.EdtBenzin->setText(QStringLiteral("10"));
        ui.CbMix->setEditText(QStringLiteral("50"));
        ui.EdtBenzinpreis->setText(QStringLiteral("1,40"));
        ui.EdtOelKosten->setText(QStringLiteral("5"));
        ui.EdtOelPackungMenge->setText(QStringLiteral("1"));
    }

    TFrmBrennola* form_ = nullptr;
    QWindow* window_ = nullptr;
};

int main(int argc, char** argv) {
    return brennola::test_support::RunInApplication<MainWindowTest>(argc, argv);
}

#include "main_window_test.moc"
