// Waiting for the X server in the tests that run on it.
#pragma once

#include "platform/win32/Win32.h"

#include <SDL.h>
#include <functional>

namespace TestSupport {

// The X server answers in its own time: pump its events until the condition holds or two seconds have passed.
inline bool Eventually(const std::function<bool()>& condition)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        if (condition())
            return true;
        SDL_Delay(10);
    }
    return false;
}

} // namespace TestSupport
