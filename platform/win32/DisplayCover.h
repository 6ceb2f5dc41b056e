// A full-screen window over its whole display, with or without a window manager (used inside the stand-in only).
//
// SDL shows a window full screen by asking the window manager for it, waits a moment for it to act, and reports
// the display's size at once either way. On an X server without a window manager (or with one that does not take
// the request) a shown window keeps its place and size, and a hidden one keeps its size when it is shown, so the
// picture drawn for the display's size would show cropped in it. So after the request a window that does not
// cover its display is moved and sized over it on the X server directly; where the window manager has done it,
// nothing more happens. The way back needs nothing of the kind: the windowed size and place are set explicitly,
// which the X server carries out with or without a window manager.
#pragma once

#include <SDL_video.h>

namespace Win32Host {

// After SDL's full-screen request for the window; nothing outside SDL's X11 driver.
void CoverDisplay(SDL_Window* window);

} // namespace Win32Host
