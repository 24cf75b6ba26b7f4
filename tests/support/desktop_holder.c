/* Keeps Wine's desktop open for a whole test run.
 *
 * Wine closes a desktop about a second after the last program on it ends,
 * and the next program that needs one starts a new desktop process
 * (explorer.exe /desktop) by forking itself: that process inherits the
 * program's standard output and error. When the program is a test, ctest's
 * pipe then stays open until the desktop closes again, which in a busy run
 * is when the machine next falls idle, and ctest waits that long for the
 * test to end. scripts/test starts this program, with its streams on
 * /dev/null, right after the desktop that wineboot opened: as long as it
 * runs, that desktop stays, and no test ever starts one. It makes no window
 * and so takes no activation or focus; the Wine server's end stops it.
 * With a number of milliseconds as its argument it leaves after that time,
 * for tests/tools/desktop_kept.sh. */
#include <windows.h>
#include <stdlib.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    (void)instance;
    (void)previous;
    (void)show;
    /* The first use of the window manager joins the process to the desktop. */
    GetDesktopWindow();
    Sleep(commandLine != NULL && *commandLine != '\0' ? (DWORD)atol(commandLine) : INFINITE);
    return 0;
}
