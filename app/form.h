#pragma once

// The base of the program's windows: a top-level window with a menu bar and
// the close sequence every way of closing goes through.

#include <QMainWindow>
#include <functional>

class QCloseEvent;

namespace brennola {

// What closing a form does, as its OnClose handler may change it.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public QMainWindow {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;
    using TCloseQueryEvent = std::function<void(QObject* sender, bool& canClose)>;
    using TCloseEvent = std::function<void(QObject* sender, TCloseAction& action)>;

    explicit TForm(QWidget* parent = nullptr);

    // The events of the form, bound by the derived class to its handlers.
    TNotifyEvent OnCreate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

    // The close sequence: the close query, then OnClose with the action
    // "hide", then, for the main form, the request to quit. The window stays
    // on screen until the loop has ended. "Beenden", the close box, Alt+F4
    // and the window manager's close all end here.
    void Close();

    // Fires OnCreate. The application calls it once the form is built from
    // its description and the form's variable refers to it.
    void DoCreate();

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace brennola
