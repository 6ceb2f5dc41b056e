#include "platform/win32/ServerKeyState.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace Win32Host {

// The keys SDL reports as Alt: left and right Alt, and the right one where the keyboard layout makes it AltGr.
std::optional<bool> AltDownAtKeyEvent(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& event = message.msg.x11.event;
    if (event.type != KeyPress && event.type != KeyRelease)
        return std::nullopt;
    unsigned altModifiers = 0;
    for (const KeySym alt : {XK_Alt_L, XK_Alt_R, XK_ISO_Level3_Shift})
        altModifiers |= XkbKeysymToModifiers(event.xkey.display, alt);
    return (event.xkey.state & altModifiers) != 0;
}

} // namespace Win32Host
