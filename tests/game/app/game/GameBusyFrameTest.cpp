// What a fast hand does within one frame reaches the game whole: a click after many motions, a drag's every
// motion, and a name with its ENTER among the letters typed around it.
#include "tests/game/app/game/GameFixture.h"

#include "engine/foundation/Window.h"
#include "framework/GUIHighScoresWindowBase.h"
#include "framework/GUIWelcomeWindowBase.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"
#include "framework/WindowRequest.h"
#include "game/app/GUIMainMenuWindow.h"
#include "game/play/CameraControl.h"
#include "game/play/GameLogic.h"
#include "platform/testing.h"

#include <SDL_mouse.h>
#include <SDL_scancode.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace GameTesting;

using GameBusyFrame = GameFixture;

float TurnAngle(const TestedGame& game)
{
    return dynamic_cast<const Wispfold::GameLogic&>(*game.m_gameLogic).GetCameraControl().GetTurnAngle();
}

// Ten motions onto High Scores and the click after them open the high scores. A drag of thirty motions within one
// frame turns the board as far as one motion of their sum does.
TEST_F(GameBusyFrame, AClickAfterManyMotionsAndAFastDragAreTakenWhole)
{
    std::vector<float> turns;
    float before = 0.0f;
    // A right-button drag within one frame in the middle of the window: the button down, then the motions.
    const auto drag = [&before](int motions, int step) {
        return [&before, motions, step](TestedGame& game) {
            const KeystrelEngine::Window& window = game.Window();
            before = TurnAngle(game);
            PlatformTesting::InjectMouseButton(SDL_BUTTON_RIGHT, true);
            for (int i = 0; i < motions; ++i)
                PlatformTesting::InjectMouseMotion(window.m_handle, window.m_width / 2, window.m_height / 2, step, 0);
        };
    };
    const auto turned = [&](TestedGame& game) {
        turns.push_back(TurnAngle(game) - before);
        PlatformTesting::InjectMouseButton(SDL_BUTTON_RIGHT, false);
    };
    const auto clickHighScores = [](TestedGame& game) {
        const auto& menu = dynamic_cast<const Wispfold::GUIMainMenuWindow&>(*game.m_mainMenuWindow);
        ClickInOneFrame(game, *menu.GetButton(Wispfold::GUIMainMenuWindow::HighScores), 10);
    };
    EXPECT_EQ(Play(Join({{NewPlayer(true),
                          {"main menu", MainMenuShown, clickHighScores},
                          Request("high scores", &TestedGame::m_highScoresWindow, GameFramework::RequestBack)},
                         StartLevel("level", {}),
                         {{"thirty motions", LevelTakesKeys, drag(30, 3)},
                          {"turned by thirty", NextFrame(), turned},
                          {"one motion", Frames(2), drag(1, 90)},
                          {"turned by one", NextFrame(), turned}}})),
              0);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_NE(turns[1], 0.0f);
    EXPECT_NEAR(turns[0], turns[1], 1e-4f);
}

// Each row types, within one frame, a name whose letters are tapped around an ENTER: the profile made at first
// start has the name as it stood at the ENTER.
TEST_F(GameBusyFrame, ANameTypedWithItsEnterWithinOneFrameMakesTheProfile)
{
    for (const auto& [typed, expected] : {std::pair{"abcd\n", u"abcd"}, {"ab\ncd", u"ab"}}) {
        std::filesystem::remove_all(UserFolder() + "profiles");
        std::u16string made;
        const auto type = [typed](TestedGame&) {
            for (const char* c = typed; *c; ++c) {
                const bool enter = *c == '\n';
                const auto key = enter ? SDL_SCANCODE_RETURN : static_cast<SDL_Scancode>(SDL_SCANCODE_A + (*c - 'a'));
                PlatformTesting::InjectKey(key, true);
                if (!enter)
                    PlatformTesting::InjectText(std::string(1, *c));
                PlatformTesting::InjectKey(key, false);
            }
        };
        EXPECT_EQ(Play({{"welcome", Shown(&TestedGame::m_welcomeWindow), type},
                        {"main menu", MainMenuShown,
                         [&made](TestedGame& game) { made = game.m_profileManager->m_current->GetName(); }, 150}}),
                  0)
            << typed;
        EXPECT_EQ(made, expected) << typed;
    }
}

} // namespace
