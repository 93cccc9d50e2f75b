#include "Unit1.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "app/event_dispatch.h"
#include "calc/mixture.h"
#include "ui/form_layout.h"
#include "ui/form_scaling.h"
#include "ui/keyboard_navigation.h"
#include "ui/window_font.h"
#include "ui_Unit1.h"

namespace brennola {

TFrmBrennola* FrmBrennola = nullptr;

TFrmBrennola::TFrmBrennola(QWidget* parent)
    : TForm(parent), ui(std::make_unique<Ui::TFrmBrennola>()) {
    InstallWindowFontSubstitutes();
    // Every line edit lays out its empty text once in the application's font
    // before it takes its own; in the window's family that loads no face the
    // window does not use.
    QApplication::setFont(QFont(QString::fromLatin1(kWindowFontFamily)));
    // The bold font of the form prefers no shaping: its captions and the
    // results are Latin letters, digits and signs, drawn the same without
    // it, and so the bold face loads no shaping tables (some 170 KB).
    ui->setupUi(this);

    for (QAction* item : ui->Berechnung1->actions()) {
        if (item->isSeparator()) {
            item->setObjectName(QStringLiteral("N1"));
            N1 = item;
        }
    }
    // The help menu and its items exist but are never offered.
    ui->Hilfe1->menuAction()->setVisible(false);

    ui->POelmenge->SetSentenceEnd(ui->Label4);
    ui->PEuroproliter->SetSentenceEnd(ui->Label10);

    // A single fixed frame with a system menu, close and minimise; no
    // maximise, no resizing (FitFormToScreen fixes the size).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    FitFormToScreen(*this);
    // Menus and message boxes are windows of their own and do not inherit
    // the form's font; they read the application's.
    QApplication::setFont(font());
    new KeyboardNavigation(*this);

    BindEvent(ui->BtnMixRechnen, &QPushButton::clicked, this, &TFrmBrennola::BtnMixRechnenClick);
    BindEvent(ui->BtnKosten, &QPushButton::clicked, this, &TFrmBrennola::BtnKostenClick);
    BindEvent(ui->Neu1, &QAction::triggered, this, &TFrmBrennola::Neu1Click);
    BindEvent(ui->Beenden1, &QAction::triggered, this, &TFrmBrennola::Beenden1Click);
    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnClose = [this](QObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

TFrmBrennola::~TFrmBrennola() = default;

void TFrmBrennola::BtnMixRechnenClick(QObject* /*Sender*/) {
    brennola::BtnMixRechnenClick(fields_);
}

void TFrmBrennola::BtnKostenClick(QObject* /*Sender*/) {
    brennola::BtnKostenClick(fields_);
}

void TFrmBrennola::FormCreate(QObject* /*Sender*/) {}

void TFrmBrennola::FormClose(QObject* /*Sender*/, TCloseAction& /*Action*/) {}

void TFrmBrennola::Neu1Click(QObject* /*Sender*/) {
    brennola::Neu1Click(fields_);
}

void TFrmBrennola::Beenden1Click(QObject* /*Sender*/) {
    Close();
}

void TFrmBrennola::showEvent(QShowEvent* event) {
    if (!placed_ && !event->spontaneous()) {
        placed_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(CentredOrigin(screen->geometry(), frameGeometry().size()));
        }
    }
    TForm::showEvent(event);
}

}  // namespace brennola
