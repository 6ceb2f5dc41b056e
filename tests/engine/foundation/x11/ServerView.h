// What the X server shows, asked on a connection of its own. Apart from the tests, so that Xlib's names stay out
// of the engine's.
#pragma once

#include <ostream>

namespace TestSupport {

struct ServerPlace
{
    bool viewable = false; // mapped, with every window above it mapped
    int x = 0, y = 0;      // on the screen
    int width = 0, height = 0;

    bool operator==(const ServerPlace&) const = default;
};

inline void PrintTo(const ServerPlace& place, std::ostream* out)
{
    *out << (place.viewable ? "shown " : "not shown ") << place.width << "x" << place.height << " at " << place.x << ","
         << place.y;
}

// Where a window lies on the screen; nothing viewable when the server has no such window.
ServerPlace PlaceOnServer(unsigned long window);

// Moves the server's pointer to a place on the screen as a mouse moves it (the test extension).
void MovePointerOnScreen(int x, int y);

// Presses or releases the key of a keysym's name ("Alt_L", "Return") as a keyboard does (the test extension).
void PressKeyOnServer(const char* keysymName, bool down);

// Gives the window the server's keyboard focus, as a window manager does when the player picks the window.
void FocusOnServer(unsigned long window);

// The screen's pixel as 0xRRGGBB; 0 without a server.
unsigned long PixelOnScreen(int x, int y);

} // namespace TestSupport
