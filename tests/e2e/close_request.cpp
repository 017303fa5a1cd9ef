// SPDX-License-Identifier: GPL-3.0-or-later
// Asks an X window to close the way a window manager does when the user picks Close from the
// window menu or presses Alt+F4 with the manager's own binding: a WM_DELETE_WINDOW message of
// the WM_PROTOCOLS kind sent to the window. The test sessions run without a window manager, so
// this stands in for it. Used by the end-to-end test scripts.
//
//   close_request WINDOW                      WINDOW is the decimal X window id (xdotool's)

#include <X11/Xlib.h>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: close_request WINDOW\n";
        return 2;
    }
    const Window window = std::stoul(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "cannot open the display\n";
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return sent != 0 ? 0 : 1;
}
