#include "tests/engine/foundation/x11/ServerView.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace TestSupport {

ServerPlace PlaceOnServer(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    // The window may be gone.
    const auto previousHandler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    ServerPlace place;
    XWindowAttributes attributes{};
    Window child = 0;
    if (XGetWindowAttributes(display, window, &attributes) &&
        XTranslateCoordinates(display, window, attributes.root, 0, 0, &place.x, &place.y, &child)) {
        place.viewable = attributes.map_state == IsViewable;
        place.width = attributes.width;
        place.height = attributes.height;
    }
    XSetErrorHandler(previousHandler);
    XCloseDisplay(display);
    return place;
}

namespace {

// Does what the action asks of the server on a connection of its own, and waits until the server has done it.
template <class Action> void TellServer(const Action& action)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    action(display);
    XSync(display, False);
    XCloseDisplay(display);
}

} // namespace

void MovePointerOnScreen(int x, int y)
{
    TellServer([&](Display* display) { XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime); });
}

void PressKeyOnServer(const char* keysymName, bool down)
{
    TellServer([&](Display* display) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, XStringToKeysym(keysymName)), down, CurrentTime);
    });
}

void FocusOnServer(unsigned long window)
{
    TellServer([&](Display* display) { XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime); });
}

unsigned long PixelOnScreen(int x, int y)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = image ? XGetPixel(image, 0, 0) : 0;
    if (image)
        XDestroyImage(image);
    XCloseDisplay(display);
    return pixel;
}

} // namespace TestSupport
