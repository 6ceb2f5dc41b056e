// The first start's welcome window as a player meets it: the mouse held on OK while the name is erased, so that
// OK turns disabled under it, and released there. That press has ended: the next letter typed makes OK usable
// again, but only a new click on it makes the profile, and only while a name stands in the box: a release in the
// frame whose Backspace erases the last letter makes no nameless player. Alt+Enter over a name switches the screen
// mode and nothing else; a plain ENTER then takes the name.
#include "tests/game/app/AppFixture.h"
#include "tests/game/app/game/GameFixture.h"

#include "engine/foundation/Config.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIEditBox.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"
#include "game/app/GUIControl.h"
#include "game/app/GUIWelcomeWindow.h"
#include "platform/testing.h"

#include <SDL_mouse.h>
#include <SDL_scancode.h>

#include <utility>

namespace {

using namespace GameTesting;

const Wispfold::GUIWelcomeWindow* Welcome(TestedGame& game)
{
    return static_cast<const Wispfold::GUIWelcomeWindow*>(game.m_welcomeWindow.get());
}

using GameFirstStart = GameFixture;

TEST_F(GameFirstStart, OnlyAClickOrAPlainEnterOverANameMakesThePlayer)
{
    const auto ok = [](TestedGame & game) -> auto&
    {
        return *Welcome(game)->GetEntry().GetOkButton()->GetButton();
    };
    const auto mouse = [](bool down) {
        return [down](TestedGame&) { PlatformTesting::InjectMouseButton(SDL_BUTTON_LEFT, down); };
    };
    const auto key = [](SDL_Scancode code, bool down) { PlatformTesting::InjectKey(code, down); };
    const auto welcomeShown = Shown(&TestedGame::m_welcomeWindow);
    const auto nobodyMade = [&](TestedGame& game) {
        EXPECT_TRUE(welcomeShown(game)) << "the welcome stays";
        EXPECT_TRUE(game.m_profileManager->GetProfiles().empty());
    };
    bool fullScreen = false;
    std::u16string current;
    EXPECT_EQ(
        Play({
            {"welcome", welcomeShown, [](TestedGame&) { PlatformTesting::InjectText("A"); }},
            {"A typed", Frames(3), [&](TestedGame& game) { AppTesting::PointAt(game.Window(), ok(game)); }},
            {"on OK", NextFrame(), mouse(true)},
            {"OK held", NextFrame(), [](TestedGame&) { PlatformTesting::InjectKey(SDL_SCANCODE_BACKSPACE, true); }},
            {"A erased", NextFrame(),
             [&](TestedGame& game) {
                 EXPECT_FALSE(ok(game).IsEnabled());
                 PlatformTesting::InjectKey(SDL_SCANCODE_BACKSPACE, false);
                 PlatformTesting::InjectMouseButton(SDL_BUTTON_LEFT, false);
             }},
            {"released on the disabled OK", Frames(3), [](TestedGame&) { PlatformTesting::InjectText("B"); }},
            {"B typed", Frames(11),
             [&](TestedGame& game) {
                 EXPECT_TRUE(ok(game).IsEnabled());
                 nobodyMade(game);
                 EXPECT_EQ(Welcome(game)->GetEntry().GetEditBox()->GetEditBox()->GetText(), u"B");
             }},
            {"pressed anew", Always, mouse(true)},
            {"released as B is erased", NextFrame(),
             [&](TestedGame& game) {
                 key(SDL_SCANCODE_BACKSPACE, true);
                 mouse(false)(game);
             }},
            {"nothing made of no name", Frames(3),
             [&](TestedGame& game) {
                 nobodyMade(game);
                 key(SDL_SCANCODE_BACKSPACE, false);
                 PlatformTesting::InjectText("Bo");
             }},
            {"Alt+Enter on Bo", Frames(3),
             [&](TestedGame& game) {
                 fullScreen = game.Config().v_fullscreen;
                 for (auto [code, down] : {std::pair{SDL_SCANCODE_LALT, true},
                                           {SDL_SCANCODE_RETURN, true},
                                           {SDL_SCANCODE_RETURN, false},
                                           {SDL_SCANCODE_LALT, false}})
                     key(code, down);
             }},
            {"the screen switched", [&](TestedGame& game) { return game.Config().v_fullscreen != fullScreen; },
             nobodyMade},
            {"the switch done", Frames(60),
             [&](TestedGame& game) {
                 nobodyMade(game);
                 EXPECT_EQ(Welcome(game)->GetEntry().GetName(), u"Bo");
                 key(SDL_SCANCODE_RETURN, true);
             }},
            {"ENTER", NextFrame(), [&](TestedGame&) { key(SDL_SCANCODE_RETURN, false); }},
            {"main menu", MainMenuShown,
             [&](TestedGame& game) { current = game.m_profileManager->m_current->GetName(); }},
        }),
        0);
    EXPECT_EQ(current, u"Bo");
}

} // namespace
