#include "platform/win32/DisplayCover.h"

#include <SDL_syswm.h>
#include <cstring>

namespace Win32Host {
namespace {

// Whether the X window lies exactly over the area of the screen.
bool Covers(Display* server, Window window, const SDL_Rect& area)
{
    XWindowAttributes attributes;
    int x = 0;
    int y = 0;
    Window child = 0;
    return XGetWindowAttributes(server, window, &attributes) &&
           XTranslateCoordinates(server, window, attributes.root, 0, 0, &x, &y, &child) && x == area.x && y == area.y &&
           attributes.width == area.w && attributes.height == area.h;
}

} // namespace

void CoverDisplay(SDL_Window* window)
{
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Rect display;
    if (!SDL_GetWindowWMInfo(window, &info) || SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0)
        return;
    Display* server = info.info.x11.display;
    const Window shown = info.info.x11.window;
    if (Covers(server, shown, display))
        return;
    XMoveResizeWindow(server, shown, display.x, display.y, static_cast<unsigned>(display.w),
                      static_cast<unsigned>(display.h));
    XFlush(server);
}

} // namespace Win32Host
