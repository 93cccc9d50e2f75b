#include "termination_signals.h"

#include <QSocketNotifier>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>
#endif

namespace brennola {

namespace {

#if defined(Q_OS_UNIX)
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
struct sigaction previous[std::size(kSignals)];
bool replaced[std::size(kSignals)];

// Made once and kept open for the life of the process: a handler running
// on another thread at the moment the handlers are put back must never
// write into a descriptor that is closed, or already reused.
int wakeUp[2] = {-1, -1};
volatile std::sig_atomic_t writeEnd = -1;

void OnSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a wake-up; nothing is lost by a failed write.
    [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
    errno = saved;
}

bool OpenWakeUp() {
    if (wakeUp[0] >= 0) {
        return true;
    }
    if (pipe(wakeUp) != 0) {
        return false;
    }
    for (const int end : wakeUp) {
        fcntl(end, F_SETFD, FD_CLOEXEC);
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    writeEnd = wakeUp[1];
    return true;
}

void Drain() {
    unsigned char bytes[64];
    while (read(wakeUp[0], bytes, sizeof bytes) > 0) {
    }
}
#endif

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> action, QObject* parent)
    : QObject(parent), action_(std::move(action)) {
#if defined(Q_OS_UNIX)
    if (!OpenWakeUp()) {
        return;
    }
    // What an earlier one left unread is no signal to this one.
    Drain();
    notifier_ = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Take);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction current {};
        sigaction(kSignals[i], nullptr, &current);
        replaced[i] = current.sa_handler != SIG_IGN;
        if (replaced[i]) {
            struct sigaction handler {};
            handler.sa_handler = OnSignal;
            sigemptyset(&handler.sa_mask);
            handler.sa_flags = SA_RESTART;
            sigaction(kSignals[i], &handler, &previous[i]);
        }
    }
#endif
}

TerminationSignals::~TerminationSignals() {
#if defined(Q_OS_UNIX)
    if (notifier_ == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (replaced[i]) {
            sigaction(kSignals[i], &previous[i], nullptr);
            replaced[i] = false;
        }
    }
#endif
}

void TerminationSignals::Take() {
#if defined(Q_OS_UNIX)
    Drain();
#endif
    if (action_) {
        action_();
    }
}

}  // namespace brennola
