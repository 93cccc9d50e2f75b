#pragma once

// A small form for the application's tests: one field, one button bound to a
// handler that runs whatever the test gives it.

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "app/event_dispatch.h"
#include "app/form.h"

class ProbeForm : public brennola::TForm {
    Q_OBJECT

public:
    ProbeForm() {
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        field = new QLineEdit(central);
        button = new QPushButton(QStringLiteral("&Los"), central);
        layout->addWidget(field);
        layout->addWidget(button);
        setCentralWidget(central);
        setWindowTitle(QStringLiteral("Brennola"));
        brennola::BindEvent(button, &QPushButton::clicked, this, &ProbeForm::ButtonClick);
        OnClose = [this](QObject*, brennola::TCloseAction&) { ++closeHandlerRuns; };
    }

    void ButtonClick(QObject* /*Sender*/) {
        ++clicks;
        if (onClick) {
            onClick();
        }
    }

    QLineEdit* field = nullptr;
    QPushButton* button = nullptr;
    std::function<void()> onClick;
    int clicks = 0;
    int closeHandlerRuns = 0;
};
