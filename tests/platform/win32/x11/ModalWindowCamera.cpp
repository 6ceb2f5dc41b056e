#include "tests/platform/win32/x11/ModalWindowCamera.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace TestSupport {
namespace {

std::vector<Window> TopLevelWindows(Display* display)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    std::vector<Window> windows(children, children + count);
    XFree(children);
    return windows;
}

// An empty picture while the window is not shown or has gone.
Picture Read(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return {};
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return {};
    Picture picture{attributes.width, attributes.height, {}};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return picture;
}

void Close(Display* display, Window window)
{
    XEvent close{};
    close.xclient = {ClientMessage, 0, True, display, window, XInternAtom(display, "WM_PROTOCOLS", False), 32, {}};
    close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
}

} // namespace

Picture PictureOfModalWindow(const std::function<void()>& show, const std::function<void()>& taken)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    // A window may go while it is read.
    const auto previousHandler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const std::vector<Window> before = TopLevelWindows(display);
    std::atomic<bool> returned{false};
    Picture picture;
    std::thread watch([&] {
        Picture last;
        while (!returned && picture.pixels.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            for (Window window : TopLevelWindows(display)) {
                if (std::ranges::find(before, window) != before.end())
                    continue;
                const Picture now = Read(display, window);
                const bool drawn = std::ranges::any_of(now.pixels, [&](auto pixel) { return pixel != now.pixels[0]; });
                if (drawn && now == last) {
                    picture = now;
                    taken ? taken() : Close(display, window);
                    break;
                }
                last = now;
            }
        }
    });
    show();
    returned = true;
    watch.join();
    XCloseDisplay(display);
    XSetErrorHandler(previousHandler);
    return picture;
}

// On a connection kept for the rest of the run: a server without clients resets when the last one leaves, and
// refuses connections meanwhile, those of the box and the camera that come next among them.
int ShownTopLevelWindows()
{
    static Display* const display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    const std::vector<Window> windows = TopLevelWindows(display);
    return int(std::ranges::count_if(windows, [&](Window window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    }));
}

} // namespace TestSupport
