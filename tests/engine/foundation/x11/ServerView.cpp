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

void MovePointerOnScreen(int x, int y)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

void PressKeyOnServer(const char* keysymName, bool down)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XStringToKeysym(keysymName)), down, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

void FocusOnServer(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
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
