#include "event_dispatch.h"

#include <cstdio>

#include "application.h"

namespace brennola {

void HandleHandlerError(QObject* sender, std::exception_ptr error) noexcept {
    if (TApplication* application = TApplication::Instance()) {
        application->HandleException(sender, std::move(error));
        return;
    }
    // Without an application there is nowhere to show it; never let it
    // unwind into the toolkit.
    std::fputs("brennola: error in a handler without an application\n", stderr);
}

}  // namespace brennola
