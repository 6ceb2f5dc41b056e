#include "tests/engine/foundation/x11/ServerTypist.h"

#include "platform/testing.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <thread>

namespace TestSupport {
namespace {

struct Place
{
    KeyCode key = 0; // 0: no key of the map holds the letter
    bool shifted = false;
};

// The key whose first or second level of the first group holds the letter; Latin-1 letters have keysyms of their
// own code.
Place KeyOf(Display* display, char32_t letter)
{
    const KeySym keysym = letter;
    const KeyCode key = letter < 0x100 ? XKeysymToKeycode(display, keysym) : 0;
    for (const int level : {0, 1}) {
        if (key && XkbKeycodeToKeysym(display, key, 0, level) == keysym)
            return {key, level == 1};
    }
    return {};
}

void Bind(Display* display, KeyCode key, KeySym keysym)
{
    XChangeKeyboardMapping(display, key, 1, &keysym, 1);
    XSync(display, False);
}

} // namespace

struct ServerTypist::Server
{
    Display* display = XOpenDisplay(nullptr);
    KeyCode spare = 0; // the highest key without any keysym
    KeyCode shift = 0;

    ~Server()
    {
        if (!display)
            return;
        XkbLockModifiers(display, XkbUseCoreKbd, LockMask, 0);
        XCloseDisplay(display);
    }
};

ServerTypist::ServerTypist() : m_server(std::make_unique<Server>())
{
    Display* display = m_server->display;
    int unused = 0;
    if (!display || !XTestQueryExtension(display, &unused, &unused, &unused, &unused))
        return;
    int first = 0, last = 0, perKeycode = 0;
    XDisplayKeycodes(display, &first, &last);
    KeySym* keysyms = XGetKeyboardMapping(display, KeyCode(first), last - first + 1, &perKeycode);
    for (int keycode = last; keycode >= first && !m_server->spare; --keycode) {
        const KeySym* bound = keysyms + (keycode - first) * perKeycode;
        if (std::all_of(bound, bound + perKeycode, [](KeySym keysym) { return keysym == NoSymbol; }))
            m_server->spare = KeyCode(keycode);
    }
    XFree(keysyms);
    m_server->shift = XKeysymToKeycode(display, XK_Shift_L);
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

ServerTypist::~ServerTypist() = default;

bool ServerTypist::Ready() const
{
    return m_server->spare && m_server->shift;
}

bool ServerTypist::Type(char32_t letter)
{
    const auto& [display, spare, shift] = *m_server;
    const Place held = KeyOf(display, letter);
    const KeyCode key = held.key ? held.key : spare;
    const std::size_t presses = PlatformTesting::KeyPressesReadFromTheServer() + (held.shifted ? 2 : 1);
    if (!held.key)
        Bind(display, spare, 0x01000000 | letter);
    for (const auto& [pressed, down] : {std::pair{shift, true}, {key, true}, {key, false}, {shift, false}}) {
        if (pressed != shift || held.shifted)
            XTestFakeKeyEvent(display, pressed, down, CurrentTime);
    }
    XSync(display, False);
    bool read = false;
    for (int attempt = 0; attempt < 2000 && !read; ++attempt) {
        read = PlatformTesting::KeyPressesReadFromTheServer() >= presses;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!held.key)
        Bind(display, spare, NoSymbol);
    return read;
}

void ServerTypist::LockCapitals(bool locked)
{
    XkbLockModifiers(m_server->display, XkbUseCoreKbd, LockMask, locked ? LockMask : 0);
    XSync(m_server->display, False);
}

} // namespace TestSupport
