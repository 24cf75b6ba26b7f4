#pragma once
#include <windows.h>

namespace Kestrix {

// The dots per inch of the monitor a window is on: the window's own DPI
// where Windows has one per monitor (Windows 10), else the session's.
int WindowDpi(HWND window);

// A length of 96-DPI pixels at DPI, rounded.
int Scaled(int length, int dpi);

// Grows CLIENT (a client rectangle) to the whole window of that style, menu
// and DPI: the frame, caption and menu bar at that DPI where Windows can say
// (Windows 10), else at the system's metrics. False when nothing was done.
bool WindowRectForDpi(RECT& client, DWORD style, bool withMenu, DWORD exStyle, int dpi);

}  // namespace Kestrix
