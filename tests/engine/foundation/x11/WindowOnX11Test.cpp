// The window on a real X server (Xvfb, 1920x1080, no window manager).
#include "engine/foundation/Window.h"
#include "platform/testing.h"
#include "tests/engine/foundation/EngineServices.h"
#include "tests/engine/foundation/x11/Eventually.h"
#include "tests/engine/foundation/x11/ServerTypist.h"
#include "tests/engine/foundation/x11/ServerView.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>

using KeystrelEngine::Window;
using TestSupport::Eventually;
using TestSupport::ServerPlace;

namespace {

class WindowOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // `make test` runs these against its Xvfb; a bare ctest without a display has nothing to test against.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display (DISPLAY is not set)";
        Make(false);
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    }

    // The program's one window: 640x480 centred, or full screen at 1024x768.
    void Make(bool fullScreen)
    {
        window.reset();
        window = std::make_unique<Window>(&services.log, &services.config, "Quellhaven", nullptr, 0, false,
                                          fullScreen ? 1024 : 640, fullScreen ? 768 : 480, fullScreen, true, 0, 0);
    }

    PlatformTesting::WindowState State() const { return PlatformTesting::GetWindowState(window->m_handle); }
    ServerPlace OnServer() const { return TestSupport::PlaceOnServer(State().serverWindow); }

    TestSupport::EngineServices services;
    std::unique_ptr<Window> window;
};

// The X server shows the window over the whole screen when it is made full screen and after each switch to full
// screen, and centred at its windowed size after each switch back; SDL reports the size the server shows.
TEST_F(WindowOnX11, SwitchesToTheWholeScreenAndBack)
{
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop.right, 1920);
    EXPECT_EQ(desktop.bottom, 1080);

    const ServerPlace wholeScreen{true, 0, 0, 1920, 1080};
    const struct
    {
        int width, height;
        bool fullScreen;
        ServerPlace shown;
        int screenWidth = 1920, screenHeight = 1080; // a window is centred on this
    } switches[] = {
        {1024, 768, true, wholeScreen},
        {800, 600, false, {true, 560, 240, 800, 600}},
        {640, 480, true, wholeScreen},
        {1024, 768, false, {true, 448, 156, 1024, 768}},
        // A window of the screen's size elsewhere is moved over the screen too.
        {1920, 1080, false, {true, 60, 40, 1920, 1080}, 2040, 1160},
        {1024, 768, true, wholeScreen},
    };
    for (const bool madeFullScreen : {false, true}) {
        SCOPED_TRACE(madeFullScreen ? "made full screen" : "made windowed");
        Make(madeFullScreen);
        const ServerPlace made = madeFullScreen ? wholeScreen : ServerPlace{true, 640, 300, 640, 480};
        Eventually([&] { return OnServer() == made; });
        EXPECT_EQ(OnServer(), made);
        for (const auto& to : switches) {
            SCOPED_TRACE(testing::Message() << "to " << to.width << "x" << to.height << (to.fullScreen ? " full" : ""));
            window->SetWindowedMode(to.width, to.height, to.fullScreen, to.screenWidth, to.screenHeight);
            Eventually([&] { return OnServer() == to.shown; });
            EXPECT_EQ(OnServer(), to.shown);
            EXPECT_EQ(State().width, to.shown.width);
            EXPECT_EQ(State().height, to.shown.height);
            EXPECT_EQ(State().fullScreen, to.fullScreen);
            EXPECT_TRUE(to.fullScreen || State().bordered);
        }
    }
}

// The cursor calls and the X server's pointer agree: in a window at the client area's place, and full screen at
// 1024x768 through the picture's place on the screen (1440x1080 from x 240).
TEST_F(WindowOnX11, CursorCallsMoveTheRealPointer)
{
    RECT rect;
    GetWindowRect(window->m_handle, &rect);
    ASSERT_TRUE(Eventually([&] { return State().visible; }));
    SetCursorPos(rect.left + 100, rect.top + 50);
    int x = 0, y = 0;
    EXPECT_TRUE(Eventually([&] {
        SDL_GetGlobalMouseState(&x, &y);
        return x == rect.left + 100 && y == rect.top + 50;
    })) << x
        << "," << y;
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, rect.left + 100);

    window->SetWindowedMode(1024, 768, true, 1920, 1080);
    Eventually([&] { return OnServer() == ServerPlace{true, 0, 0, 1920, 1080}; });
    const struct
    {
        POINT cursor;
        int x, y; // on the screen
    } points[] = {{{0, 0}, 240, 0}, {{512, 384}, 960, 540}, {{992, 736}, 1635, 1035}};
    for (const auto& point : points) {
        TestSupport::MovePointerOnScreen(point.x, point.y);
        EXPECT_TRUE(Eventually([&] {
            GetCursorPos(&cursor);
            return cursor.x == point.cursor.x && cursor.y == point.cursor.y;
        })) << "from the pointer at "
            << point.x << "," << point.y << ": " << cursor.x << "," << cursor.y;
    }
    for (const auto& point : points) {
        SetCursorPos(point.cursor.x, point.cursor.y);
        EXPECT_TRUE(Eventually([&] {
            SDL_GetGlobalMouseState(&x, &y);
            return x == point.x && y == point.y;
        })) << "to "
            << point.cursor.x << "," << point.cursor.y << ": " << x << "," << y;
    }
}

// Enter pressed while Alt is held switches the screen mode even when the program reads the press only after Alt's
// release, in a long frame in which the pointer also came back over the window: SDL then brings its key state up to
// the server's as it is when it reads that, with Alt up, ahead of the press.
TEST_F(WindowOnX11, AltEnterSwitchesWhenAltIsReleasedBeforeTheFrameReadsIt)
{
    ASSERT_TRUE(Eventually([&] { return State().visible; }));
    TestSupport::MovePointerOnScreen(960, 540); // over the window
    TestSupport::FocusOnServer(State().serverWindow);
    ASSERT_TRUE(Eventually([] { return SDL_GetKeyboardFocus() != nullptr; }));
    const bool fullScreen = services.config.v_fullscreen;

    TestSupport::PressKeyOnServer("Alt_L", true);
    TestSupport::MovePointerOnScreen(10, 10);
    TestSupport::MovePointerOnScreen(960, 540);
    const std::pair<const char*, bool> keys[] = {
        {"Return", true}, {"Return", false}, {"Alt_L", false}, {"a", true}, {"a", false}};
    for (const auto& [key, down] : keys)
        TestSupport::PressKeyOnServer(key, down);
    // The A typed last is read after everything before it.
    ASSERT_TRUE(Eventually([&] {
        const auto typed = window->GetKeyEvents();
        return std::any_of(typed.begin(), typed.end(), [](const Window::KeyEvent& key) { return key.code == 'A'; });
    }));
    window->Update();
    EXPECT_NE(services.config.v_fullscreen, fullScreen);
}

// Letters typed through the X server as a typing tool types them (see ServerTypist.h): every letter of each language
// reaches the window's typed characters as that letter, through the language's code page, whether its key is on the
// server's keyboard map or bound to it alone for one press and unbound by the time SDL reads it.
TEST_F(WindowOnX11, EveryLanguagesLettersTypedThroughTheServerReachTheWindow)
{
    RECT rect;
    GetWindowRect(window->m_handle, &rect);
    ASSERT_TRUE(Eventually([&] { return State().visible; }));
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); // the keys go where the pointer is
    TestSupport::ServerTypist typist;
    ASSERT_TRUE(typist.Ready()) << "no X test extension or no spare key";
    Eventually([] { return true; });
    // The X server's focus follows the pointer, which SDL does not take for the window's own focus.
    PlatformTesting::InjectWindowEvent(window->m_handle, PlatformTesting::WindowEvent::FocusGained);
    // With Caps Lock on, a letter bound alone comes out a capital and a letter typed with Shift on its key a small
    // one, as the server's keyboard map gives them.
    const struct
    {
        const char* language;
        UINT codePage;
        std::u32string letters;
        std::u32string capitals = {}; // as they come out with Caps Lock on; empty to type them with it off
    } languages[] = {
        {"en", 1252, U"Ann Lee"},
        {"ru", 1251, U"Наташа Ёжикова АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
        {"ge", 1252, U"Großeß ÄÖÜäöü"},
        {"fr", 1252, U"Hélène Çàï ÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸàâæçèéêëîïôœùûüÿ"},
        {"it", 1252, U"ÀÈÉÌÍÎÒÓÙÚàèéìíîòóùú"},
        {"sp", 1252, U"¡¿ÁÉÍÑÓÚÜáéíñóúü"},
        {"ru, Caps Lock", 1251, U"Наташа Ёжикова", U"НАТАША ЁЖИКОВА"},
        {"fr, Caps Lock", 1252, U"Hélène Çàï", U"hÉLÈNE ÇÀÏ"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.language);
        PlatformTesting::SetAnsiCodePage(language.codePage);
        typist.LockCapitals(!language.capitals.empty());
        const std::u32string& seen = language.capitals.empty() ? language.letters : language.capitals;
        Eventually([] { return true; }); // whatever is still queued arrives before the letters
        window->ClearKeyEvents();
        for (const char32_t letter : language.letters)
            ASSERT_TRUE(typist.Type(letter))
                << "the stand-in did not read the press of U+" << std::hex << static_cast<unsigned>(letter);
        std::u16string typed;
        Eventually([&] {
            typed.clear();
            for (const Window::KeyEvent& key : window->GetKeyEvents()) {
                if (key.character)
                    typed += static_cast<char16_t>(key.code);
            }
            return typed.size() >= seen.size();
        });
        EXPECT_EQ(typed, std::u16string(seen.begin(), seen.end()));
    }
    PlatformTesting::SetAnsiCodePage(1252);
}

} // namespace
