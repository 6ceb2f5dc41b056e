// A picture of the modal window a call shows, taken on the X server while the call waits in it. Apart from the
// tests, so that Xlib's names stay out of theirs.
#pragma once

#include <functional>
#include <vector>

namespace TestSupport {

struct Picture
{
    int width = 0, height = 0;
    std::vector<unsigned long> pixels; // rows from the top

    bool operator==(const Picture&) const = default;
    unsigned long At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// While `show` waits in its modal window, a watch on a connection of its own takes the first top-level window that
// was not there before, once two pictures of it in a row agree and hold more than one colour, and then calls
// `taken`, or without it closes the window as a window manager would (WM_DELETE_WINDOW). An empty picture when
// `show` returned without a window.
Picture PictureOfModalWindow(const std::function<void()>& show, const std::function<void()>& taken = {});

// The top-level windows the X server shows now.
int ShownTopLevelWindows();

} // namespace TestSupport
