#pragma once

// The main window of Brennola.

#include <QObject>

#include "app/form.h"

namespace brennola {

class TFrmBrennola : public TForm {
    Q_OBJECT

public:
    explicit TFrmBrennola(QWidget* parent = nullptr);

    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender, TCloseAction& Action);
};

// The one instance, created through the application at start-up.
extern TFrmBrennola* FrmBrennola;

}  // namespace brennola
