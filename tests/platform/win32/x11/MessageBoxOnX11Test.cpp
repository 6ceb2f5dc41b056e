// The message box on a real X server (the test runner's Xvfb, its fonts from installed packages): every word of the
// text is drawn in each language the game has, whatever the program's locale (the tests run without LANG, as "C").
#include "platform/win32/Win32.h"
#include "tests/platform/win32/x11/ModalWindowCamera.h"
#include "tests/support/ImageFiles.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using TestSupport::Picture;

// The width of the first band of rows that hold anything but the background (the corner's colour): the text's line,
// above the button.
int WidthOfFirstLine(const Picture& picture)
{
    int left = picture.width, right = -1;
    for (int y = 0; y < picture.height; ++y) {
        bool ink = false;
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y) != picture.At(0, 0)) {
                ink = true;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        if (!ink && right >= 0)
            break;
    }
    return right - left + 1;
}

void Save(const Picture& picture, const std::string& name)
{
    TestSupport::Bytes pixels;
    for (const unsigned long pixel : picture.pixels)
        for (int shift : {0, 8, 16})
            pixels.push_back(std::uint8_t(pixel >> shift));
    TestSupport::WriteFile(std::string(KEYSTREL_TEST_OUTPUT) + "/MessageBoxOnX11/" + name + ".bmp",
                           TestSupport::BMPFile(picture.width, -picture.height,
                                                TestSupport::PadRows(pixels, std::size_t(picture.width) * 3))
                               .Build());
}

// The warning that saves are off, as the game passes it (ANSI text of the language's code page): German and Russian
// take as much width for their letters as English does. Before, the box stopped at "Der Ordner f", at the first
// letter outside ASCII, and showed nothing of Russian.
TEST(MessageBoxOnX11, DrawsEveryWordInEachLanguage)
{
    const struct
    {
        const char* language;
        int codePage;
        std::u16string text;
    } rows[] = {
        {"en", 1252,
         u"The folder for your saved games could not be made. You can play, but your progress will not be kept."},
        {"ge", 1252,
         u"Der Ordner für deine Spielstände konnte nicht angelegt werden. Du kannst spielen, aber dein Fortschritt "
         u"wird nicht gespeichert."},
        {"ru", 1251, u"Не удалось создать папку для сохранений. Играть можно, но ваши успехи не будут сохранены."}};
    double englishPerLetter = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        _setmbcp(row.codePage);
        std::string ansi(row.text.size(), '\0');
        WideCharToMultiByte(CP_ACP, 0, row.text.data(), int(row.text.size()), ansi.data(), int(ansi.size()), nullptr,
                            nullptr);
        const Picture box = TestSupport::PictureOfModalWindow(
            [&] { MessageBoxA(nullptr, ansi.c_str(), "Quellhaven", MB_ICONWARNING); });
        ASSERT_FALSE(box.pixels.empty()) << "no box was shown";
        Save(box, row.language);
        const double perLetter = double(WidthOfFirstLine(box)) / double(row.text.size());
        if (englishPerLetter == 0)
            englishPerLetter = perLetter;
        EXPECT_NEAR(perLetter, englishPerLetter, englishPerLetter / 4) << WidthOfFirstLine(box) << " pixels wide";
    }
    _setmbcp(1252);
}

// A session's end while the fatal-error box waits (SIGTERM), or a Ctrl+C (SIGINT), ends the program at once with
// exit code 1, and the box with it. Before, the program waited in its box for SIGKILL.
TEST(MessageBoxOnX11, ASignalToEndWhileTheBoxWaitsEndsTheProgramAndItsBox)
{
    const int before = TestSupport::ShownTopLevelWindows();
    const auto soon = [](const auto& done) {
        for (int wait = 0; wait < 500 && !done(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    };
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        pid_t program = 0;
        int status = 0;
        const Picture box = TestSupport::PictureOfModalWindow(
            [&] {
                program = fork();
                if (program == 0) {
                    MessageBoxA(nullptr, "Unhandled exception!", "Fatal Error", MB_ICONERROR);
                    _exit(0);
                }
                waitpid(program, &status, 0);
            },
            [&] {
                kill(program, signal);
                if (!soon([&] { return kill(program, 0) != 0; }))
                    kill(program, SIGKILL); // still waiting: the failure below says so
            });
        ASSERT_FALSE(box.pixels.empty()) << "no box was shown; wait status " << status;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
        EXPECT_TRUE(soon([&] { return TestSupport::ShownTopLevelWindows() == before; })) << "the box stays";
    }
}

} // namespace
