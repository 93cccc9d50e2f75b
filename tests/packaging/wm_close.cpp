// Closes a program's top-level window the way a window manager does: waits
// for a viewable window with the given title, prints where it is on the
// screen, and sends it the ICCCM WM_DELETE_WINDOW message. With --wait-only
// it only waits for the window.
//
// Usage: brennola_wm_close TITLE SECONDS [--wait-only]
// Exit status: 0 the message was sent (or the window is there); 1 no such
// window appeared in time; 2 the window does not take WM_DELETE_WINDOW (a
// window manager would have to kill its client); 3 wrong usage or no
// display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

// The title as a window manager shows it: the UTF-8 _NET_WM_NAME if the
// window has one, else the ICCCM WM_NAME.
std::optional<std::string> TitleOf(Display* display, Window window) {
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                           &remaining, &data) == Success &&
        data != nullptr) {
        std::string title(reinterpret_cast<const char*>(data), count);
        XFree(data);
        if (type == utf8) {
            return title;
        }
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        std::string title(name);
        XFree(name);
        return title;
    }
    return std::nullopt;
}

// Depth first, so that a window inside a window manager's frame is found too.
std::optional<Window> FindViewable(Display* display, Window parent, const std::string& title) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        if (TitleOf(display, children[i]) == title) {
            found = children[i];
        } else {
            found = FindViewable(display, children[i], title);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

bool TakesDeleteWindow(Display* display, Window window, Atom deleteWindow) {
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0) {
        return false;
    }
    bool takes = false;
    for (int i = 0; i < count; ++i) {
        takes = takes || protocols[i] == deleteWindow;
    }
    XFree(protocols);
    return takes;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool waitOnly = argc == 4 && std::string(argv[3]) == "--wait-only";
    if (argc != 3 && !waitOnly) {
        std::fprintf(stderr, "usage: %s TITLE SECONDS [--wait-only]\n", argv[0]);
        return 3;
    }
    const std::string title = argv[1];
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 3;
    }

    std::optional<Window> window;
    // Errors of windows that vanish while the tree is walked are not ours.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    while (!(window = FindViewable(display, DefaultRootWindow(display), title))) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "no viewable window titled \"%s\"\n", title.c_str());
            XCloseDisplay(display);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, *window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, *window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    std::printf("window 0x%lx titled \"%s\" at %dx%d+%d+%d\n", *window, title.c_str(),
                attributes.width, attributes.height, x, y);
    if (waitOnly) {
        XCloseDisplay(display);
        return 0;
    }

    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!TakesDeleteWindow(display, *window, deleteWindow)) {
        std::fprintf(stderr, "the window does not take WM_DELETE_WINDOW\n");
        XCloseDisplay(display);
        return 2;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = *window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, *window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
