#pragma once

// The one place where a handler of the program is called from the toolkit.
// An error it raises must never unwind through the toolkit's frames (Qt does
// not support exceptions through its event dispatch); it is caught here and
// handed to the application's error display.

#include <QObject>
#include <exception>
#include <utility>

#include "app/application.h"
#include "calc/errors.h"

namespace brennola {

// Runs `handler`; whatever it raises goes to TApplication::ReportError. An
// error kind of the program shows its message whole (a field text may hold
// a NUL), any other standard error its what(), anything else a fixed text.
template <typename Handler>
void Dispatch(QObject* sender, Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const Exception& error) {
        TApplication::ReportError(sender, error.Message());
    } catch (const std::exception& error) {
        TApplication::ReportError(sender, error.what());
    } catch (...) {
        TApplication::ReportError(sender, "Unbekannter Fehler");
    }
}

// Binds a signal of `sender` to a handler `void Receiver::Handler(QObject*)`,
// which gets the sender as its argument, through Dispatch.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection BindEvent(Sender* sender, Signal signal, Receiver* receiver,
                                  void (Receiver::*handler)(QObject*)) {
    return QObject::connect(sender, signal, receiver, [sender, receiver, handler] {
        Dispatch(sender, [&] { (receiver->*handler)(sender); });
    });
}

}  // namespace brennola
