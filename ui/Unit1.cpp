#include "Unit1.h"

namespace brennola {

TFrmBrennola* FrmBrennola = nullptr;

TFrmBrennola::TFrmBrennola(QWidget* parent) : TForm(parent) {
    setObjectName(QStringLiteral("FrmBrennola"));
    setWindowTitle(QStringLiteral("Brennola"));
    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnClose = [this](QObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TFrmBrennola::FormCreate(QObject* /*Sender*/) {}

void TFrmBrennola::FormClose(QObject* /*Sender*/, TCloseAction& /*Action*/) {}

}  // namespace brennola
