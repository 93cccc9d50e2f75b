#pragma once

// The end of a session as a Unix desktop announces it: SIGHUP at a logout,
// SIGTERM at a shutdown or from `kill`, SIGINT from Ctrl+C in a terminal.
// While a TerminationSignals lives, each of them runs its action on the
// thread of the message loop instead of ending the process on the spot. The
// handler only writes a byte into a pipe, which the loop watches.
// Elsewhere it does nothing.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace brennola {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // A signal that was ignored when the process started (nohup, a
    // background job of a shell) stays ignored. Only one may live at a time;
    // the previous handlers come back when it ends.
    explicit TerminationSignals(std::function<void()> action, QObject* parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void Take();

    std::function<void()> action_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace brennola
