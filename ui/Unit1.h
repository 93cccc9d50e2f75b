#pragma once

// The main window of Brennola: the form that Unit1.ui describes, and the six
// handlers bound to its events. The form holds no arithmetic; the commands
// run the calculations of calc/mixture.h over the window's field texts.

#include <QAction>
#include <QObject>
#include <memory>

#include "app/form.h"
#include "ui/widget_field_texts.h"

class QShowEvent;

// The form as uic makes it from Unit1.ui; known in full to Unit1.cpp alone.
namespace Ui {
class TFrmBrennola;
}  // namespace Ui

namespace brennola {

class TFrmBrennola : public TForm {
    Q_OBJECT

public:
    // Builds the window from its description, fits it to the screen's text
    // size, and binds the handlers. Not yet shown.
    explicit TFrmBrennola(QWidget* parent = nullptr);
    ~TFrmBrennola() override;

    // The separator of the menu "Berechnung", which Designer leaves unnamed.
    QAction* N1 = nullptr;

    // The handlers. What a calculation raises passes out of them to the
    // application's error display; what it wrote before that stays.

    // "Ölmenge ausrechnen": the oil amount into POelmenge.
    void BtnMixRechnenClick(QObject* Sender);
    // "Kosten ausrechnen": the oil amount, then the price of a litre of
    // mixture into PEuroproliter.
    void BtnKostenClick(QObject* Sender);
    // OnCreate: nothing to do.
    void FormCreate(QObject* Sender);
    // OnClose: leaves the close action as the close sequence set it.
    void FormClose(QObject* Sender, TCloseAction& Action);
    // "Neu": empties the petrol amount and both results.
    void Neu1Click(QObject* Sender);
    // "Beenden": the close sequence, as the close box runs it.
    void Beenden1Click(QObject* Sender);

protected:
    // Centres the window on the primary screen the first time it is shown.
    void showEvent(QShowEvent* event) override;

private:
    // The published fields: every control and menu item of the description,
    // under its name (ui->EdtBenzin, ui->Neu1, ...), filled in by setupUi.
    // Elsewhere the controls are found by those names, as objects of the
    // window.
    std::unique_ptr<Ui::TFrmBrennola> ui;
    WidgetFieldTexts fields_{*this};
    bool placed_ = false;
};

// The one instance, created through the application at start-up.
extern TFrmBrennola* FrmBrennola;

}  // namespace brennola
