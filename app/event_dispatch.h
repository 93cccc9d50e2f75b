#pragma once

// The one place where a handler of the program is called from the toolkit.
// An error it raises must never unwind through the toolkit's frames (Qt does
// not support exceptions through its event dispatch); it is caught here and
// handed to the application's error display.

#include <QObject>
#include <exception>
#include <utility>

namespace brennola {

// Shows the error that escaped a handler (TApplication::HandleException).
void HandleHandlerError(QObject* sender, std::exception_ptr error) noexcept;

// Runs `handler`; whatever it raises goes to the error display.
template <typename Handler>
void Dispatch(QObject* sender, Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        HandleHandlerError(sender, std::current_exception());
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
