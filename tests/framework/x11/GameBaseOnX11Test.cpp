// The game base's window-mode change on a real X server (Xvfb, 1920x1080, no window manager): the request that
// the window raises reaches the render system in the third frame, which then runs full screen on the desktop; on
// GL its picture covers the screen.
#include "engine/foundation/Config.h"
#include "engine/foundation/Window.h"
#include "engine/render/RenderSystem_D3D7.h"
#include "tests/engine/foundation/x11/Eventually.h"
#include "tests/engine/foundation/x11/ServerView.h"
#include "tests/framework/ShellGame.h"

#include <SDL.h>

#ifdef KEYSTREL_X11_GL
#define X11_SUITE GameBaseOnX11OnGL
constexpr bool kOnGL = true;
#else
#define X11_SUITE GameBaseOnX11
constexpr bool kOnGL = false;
#endif

using KeystrelEngine::Config;
using TestSupport::Eventually;

namespace {

class X11_SUITE : public FrameworkTesting::ShellFixture
{
protected:
    X11_SUITE() : ShellFixture(kOnGL) {}

    void SetUp() override
    {
        // The fixture's game was made on `make test`'s Xvfb.
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        PlatformTesting::SetDesktopSize(0, 0); // the X server's own desktop
    }

    PlatformTesting::WindowState State() const { return PlatformTesting::GetWindowState(game->m_window->m_handle); }

    // Without a window manager the focus comes and goes as the X server pleases; with the focus pause off every
    // frame runs in full.
    void Frame()
    {
        game->m_window->m_minimiseWhenInactive = false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        game->Frame();
    }
};

TEST_F(X11_SUITE, WindowedToFullScreenAfterTheThirdFrame)
{
    auto& render = static_cast<KeystrelEngine::RenderSystem_D3D7&>(*game->m_renderSystem);
    ASSERT_FALSE(render.GetCurrentDevice()->fullScreen);
    const int windowedWidth = State().width;
    EXPECT_LT(windowedWidth, 1920);

    // What the window's Alt+Enter does: the setting flips and the change is requested.
    game->m_config->SetValue("v_fullscreen", "1");
    game->m_config->SetCommandState("v_window_change_mode", Config::kCommandRaised);
    Frame();
    Frame();
    EXPECT_FALSE(render.GetCurrentDevice()->fullScreen) << "two frames keep the mode";
    EXPECT_EQ(State().width, windowedWidth);
    Frame();
    EXPECT_TRUE(render.GetCurrentDevice()->fullScreen);
    EXPECT_FALSE(render.IsModeChangePending());
    EXPECT_TRUE(game->m_window->m_fullScreen);
    EXPECT_TRUE(Eventually([&] { return State().width == 1920 && State().height == 1080; }))
        << State().width << "x" << State().height;
    EXPECT_TRUE(State().fullScreen);
    if (!kOnGL)
        return; // the recording device draws nothing

    // The frame, cleared magenta, is 800x600 shown as 1440x1080 from x 240, black beside it.
    ASSERT_EQ(game->m_config->GetValue("v_mode"), "800x600x32");
    constexpr unsigned long kMagenta = 0xff00ff;
    const struct
    {
        int x, y;
        unsigned long pixel;
    } screen[] = {{240, 0, kMagenta},     {1679, 0, kMagenta}, {240, 1079, kMagenta},
                  {1679, 1079, kMagenta}, {239, 540, 0},       {1680, 540, 0}};
    game->m_renderSystem->m_clearColor = {1.0f, 0.0f, 1.0f, 1.0f};
    Frame();
    Eventually([&] { return TestSupport::PixelOnScreen(240, 0) == kMagenta; });
    for (const auto& at : screen)
        EXPECT_EQ(TestSupport::PixelOnScreen(at.x, at.y), at.pixel) << "at " << at.x << "," << at.y;
}

} // namespace
