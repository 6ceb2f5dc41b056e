#include "platform/win32/MessageBox.h"

#include "platform/testing.h"
#include "platform/win32/Unicode.h"
#include "platform/win32/WindowHost.h"

#include <SDL.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

bool g_recording = false;
std::vector<PlatformTesting::MessageBoxRecord> g_boxes;

bool HasDisplay()
{
    if (!Win32Host::StartVideo())
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
           SDL_GetNumVideoDisplays() > 0;
}

// SDL shows its X11 box from a child process, which first sets the C library's locale from the environment
// (setlocale(LC_ALL, "")); X then draws the box's UTF-8 text in that locale's character set. Under a locale that is
// not UTF-8, or one the machine lacks (the child stays at "C"), the text stops at its first letter outside ASCII
// ("Der Ordner f") and Russian shows nothing. The text is UTF-8 whatever the player's locale, so a process forked
// while a box is being shown names the C library's UTF-8 locale; the program's own environment, which its other
// threads read, stays untouched. That process is also made to end with the program, whatever ends it (see
// EndOnSignals), rather than leave its box behind.
std::atomic<bool> g_showing{false};
pid_t g_boxParent = 0;

void PrepareBoxProcess()
{
    if (!g_showing)
        return;
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != g_boxParent)
        ::_exit(1);
}

// SDL turns SIGTERM and SIGINT into a quit event, which nobody reads while a box waits: a session's end or a Ctrl+C
// would wait for the box's button or for SIGKILL. Every box stands where nothing is left to save (the fatal error's
// after the game is gone, the warning's with saves off, the notice of a game already running before anything was
// opened), so while one waits either signal ends the program at once with the exit code of an error, 1.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT};
struct sigaction g_previousActions[std::size(kEndingSignals)];

void EndAtOnce(int)
{
    ::_exit(1);
}

void EndOnSignals(bool on)
{
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        if (on) {
            struct sigaction action = {};
            action.sa_handler = EndAtOnce;
            ::sigaction(kEndingSignals[i], &action, &g_previousActions[i]);
        } else {
            ::sigaction(kEndingSignals[i], &g_previousActions[i], nullptr);
        }
    }
}

void ShowBox(Uint32 flags, const std::string& caption, const std::string& text)
{
    static std::once_flag watch;
    std::call_once(watch, [] { ::pthread_atfork(nullptr, nullptr, PrepareBoxProcess); });
    g_boxParent = ::getpid();
    g_showing = true;
    EndOnSignals(true);
    SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr);
    EndOnSignals(false);
    g_showing = false;
}

} // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    const std::string utf8Text = Win32Host::AnsiToUtf8(text ? text : "");
    const std::string utf8Caption = Win32Host::AnsiToUtf8(caption ? caption : "");
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    if (g_recording) {
        g_boxes.push_back({owner, text ? text : "", caption ? caption : "", type});
        return IDOK;
    }
    if (HasDisplay()) {
        const UINT icon = type & 0xF0;
        const Uint32 flags = icon == MB_ICONERROR     ? SDL_MESSAGEBOX_ERROR
                             : icon == MB_ICONWARNING ? SDL_MESSAGEBOX_WARNING
                                                      : SDL_MESSAGEBOX_INFORMATION;
        ShowBox(flags, utf8Caption, utf8Text);
    }
    return IDOK;
}

namespace PlatformTesting {

void RecordMessageBoxes(bool on)
{
    g_recording = on;
    g_boxes.clear();
}

const std::vector<MessageBoxRecord>& RecordedMessageBoxes()
{
    return g_boxes;
}

} // namespace PlatformTesting
