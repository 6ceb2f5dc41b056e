// Whether an Alt key was down at a key event of the X server, as the server says in the event (used inside the
// stand-in only).
//
// SDL brings its own key state up to the X server's whenever the pointer or the focus comes to the window, with the
// keys as they are when SDL reads that notice, not as they were when the server sent it. After a slow frame (a
// switch of the screen mode takes one, and moves the window under the pointer) a key released since then, Alt, is
// released ahead of the key events still waiting from the time it was down: a second Enter pressed with Alt held
// would arrive as a plain Enter. The server's own key event carries the modifiers as they were at that moment.
#pragma once

#include <SDL_syswm.h>

#include <optional>

namespace Win32Host {

// For SDL's copy of an X event: whether an Alt key was down at it when it is a key press or release; nothing for
// any other event.
std::optional<bool> AltDownAtKeyEvent(const SDL_SysWMmsg& message);

} // namespace Win32Host
