// How the game window shows its picture: the zoom of the window, the full
// screen in its two ways, and the DPI of the monitor it is on. Every copy
// to the window goes through `screen` (screen_scale.cpp); this file only
// decides its layout and the window's place and size.
#include <algorithm>

#include "kestrix/game/form_games.h"
#include "kestrix/game/zoom_choice.h"
#include "kestrix/gui/dpi.h"

namespace Kestrix {

namespace {

const LONG frameStyles = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

SIZE SizeOf(const RECT& area) {
    return SIZE{area.right - area.left, area.bottom - area.top};
}

bool SameLayout(const ScreenLayout& a, const ScreenLayout& b) {
    return a.zoom == b.zoom && a.filling == b.filling && a.origin.x == b.origin.x &&
           a.origin.y == b.origin.y && a.shown.cx == b.shown.cx && a.shown.cy == b.shown.cy;
}

RECT MonitorAreaOf(HWND window) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return monitor.rcMonitor;
    }
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

SIZE FormGames::PictureSize() {
    return screen.Plain() ? WindowSize() : screen.picture;
}

HBRUSH FormGames::BorderBrush() const {
    return reinterpret_cast<HBRUSH>(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND));
}

int FormGames::WindowDpi() const {
    return Kestrix::WindowDpi(hwnd);
}

SIZE FormGames::OuterSizeFor(SIZE client, int dpi) const {
    const DWORD style =
        static_cast<DWORD>(screenMode.fullScreen ? windowedStyle : GetWindowLongW(hwnd, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    const bool withMenu = GetMenu(hwnd) != nullptr || menuHandleKept != nullptr;
    RECT outer = {0, 0, client.cx, client.cy};
    if (!WindowRectForDpi(outer, style, withMenu, exStyle, dpi)) return client;
    return SizeOf(outer);
}

bool FormGames::ZoomFits(int zoom) {
    const SIZE picture = screen.picture;
    const SIZE client = {picture.cx * zoom, picture.cy * zoom};
    const SIZE outer = OuterSizeFor(client, WindowDpi());
    const SIZE frame = {outer.cx - client.cx, outer.cy - client.cy};
    return ZoomFitsArea(zoom, picture, frame, SizeOf(WorkAreaOf(hwnd)));
}

int FormGames::ChosenWindowZoom() {
    const SIZE picture = screen.picture;
    const SIZE outer = OuterSizeFor(picture, WindowDpi());
    const SIZE frame = {outer.cx - picture.cx, outer.cy - picture.cy};
    return ChosenZoom(WindowDpi(), picture, frame, SizeOf(WorkAreaOf(hwnd)));
}

void FormGames::LayOutScreen() {
    if (hwnd == nullptr || IsIconic(hwnd)) return;
    const SIZE client = WindowSize();
    if (client.cx <= 0 || client.cy <= 0) return;
    const SIZE picture = screen.picture;
    ScreenLayout layout;
    if (!screenMode.fullScreen) {
        layout = WholeZoomLayout(picture, client, screenMode.zoom);
    } else if (screenMode.way == FullScreenWay::WholePixels) {
        layout = WholeZoomLayout(picture, client, LargestWholeZoom(picture, client));
    } else {
        layout = FillingLayout(picture, client);
    }
    if (SameLayout(layout, screen.layout)) return;
    screen.layout = layout;
    // The paint this asks for shows the picture at its new place, on black.
    InvalidateRect(hwnd, nullptr, FALSE);
}

void FormGames::HandleResize() {
    Form::HandleResize();
    if (firstFrameEnded) LayOutScreen();
}

void FormGames::SetWindowZoom(int zoom) {
    zoom = std::min(std::max(zoom, 1), largestZoom);
    const bool changed = zoom != screenMode.zoom;
    screenMode.zoom = zoom;
    if (hwnd != nullptr && !screenMode.fullScreen) {
        const SIZE client = {screen.picture.cx * zoom, screen.picture.cy * zoom};
        SIZE outer = OuterSizeFor(client, WindowDpi());
        const RECT work = WorkAreaOf(hwnd);
        RECT now = {};
        GetWindowRect(hwnd, &now);
        // The top-left corner stays where it is unless the window would then
        // leave the work area; a window too big keeps its caption on it.
        const LONG left = KeptInside(now.left, outer.cx, work.left, work.right);
        const LONG top = KeptInside(now.top, outer.cy, work.top, work.bottom);
        SetWindowPos(hwnd, nullptr, left, top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        // A menu bar that wraps, or a frame drawn to other metrics than the
        // ones asked, leaves another client size: it is made good once.
        const SIZE got = WindowSize();
        if (got.cx != client.cx || got.cy != client.cy) {
            outer.cx += client.cx - got.cx;
            outer.cy += client.cy - got.cy;
            SetWindowPos(hwnd, nullptr, left, top, outer.cx, outer.cy,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        }
        GetPosition();
        LayOutScreen();
    }
    if (changed) OnScreenModeChanged(!systemChangesMode);
}

void FormGames::SetFullScreen(bool on) {
    if (hwnd == nullptr || on == screenMode.fullScreen) return;
    if (on) {
        GetWindowRect(hwnd, &windowedPlace);
        windowedStyle = GetWindowLongW(hwnd, GWL_STYLE);
        menuHandleKept = GetMenu(hwnd);
        const RECT monitor = MonitorAreaOf(hwnd);
        screenMode.fullScreen = true;
        // No display mode changes: a borderless window covers the monitor,
        // and other windows still come in front of it.
        SetMenu(hwnd, nullptr);
        const DWORD borderless =
            (static_cast<DWORD>(windowedStyle) & ~static_cast<DWORD>(frameStyles)) | WS_POPUP;
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(borderless));
        SetWindowPos(hwnd, HWND_TOP, monitor.left, monitor.top, monitor.right - monitor.left,
                     monitor.bottom - monitor.top, SWP_FRAMECHANGED);
    } else {
        screenMode.fullScreen = false;
        menuShownInFullScreen = false;
        SetWindowLongW(hwnd, GWL_STYLE, windowedStyle);
        SetMenu(hwnd, menuHandleKept);
        menuHandleKept = nullptr;
        SetWindowPos(hwnd, nullptr, windowedPlace.left, windowedPlace.top,
                     windowedPlace.right - windowedPlace.left,
                     windowedPlace.bottom - windowedPlace.top, SWP_NOZORDER | SWP_FRAMECHANGED);
        const SIZE client = WindowSize();
        // The zoom may have been chosen while the screen was full.
        if (client.cx != screen.picture.cx * screenMode.zoom ||
            client.cy != screen.picture.cy * screenMode.zoom) {
            SetWindowZoom(screenMode.zoom);
        }
        GetPosition();
    }
    LayOutScreen();
    InvalidateRect(hwnd, nullptr, FALSE);
    OnScreenModeChanged(!systemChangesMode);
}

void FormGames::SetFullScreenWay(FullScreenWay way) {
    if (way == screenMode.way) return;
    screenMode.way = way;
    LayOutScreen();
    OnScreenModeChanged(!systemChangesMode);
}

// The window takes the place the system suggests for the new DPI, then the
// zoom closest to the new scale that fits the monitor it is now on, so that
// the picture keeps about its size and stays sharp.
void FormGames::HandleDpiChanged(int dpi, const RECT& suggested) {
    systemChangesMode = true;
    if (screenMode.fullScreen) {
        SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT monitor = MonitorAreaOf(hwnd);
        SetWindowPos(hwnd, nullptr, monitor.left, monitor.top, monitor.right - monitor.left,
                     monitor.bottom - monitor.top, SWP_NOZORDER | SWP_NOACTIVATE);
        LayOutScreen();
    } else {
        Form::HandleDpiChanged(dpi, suggested);
        const SIZE picture = screen.picture;
        const SIZE outer = OuterSizeFor(picture, dpi);
        const SIZE frame = {outer.cx - picture.cx, outer.cy - picture.cy};
        SetWindowZoom(ChosenZoom(dpi, picture, frame, SizeOf(WorkAreaOf(hwnd))));
    }
    systemChangesMode = false;
}

// Alt+Enter switches the full screen; in a full screen Alt shows the menu
// bar for as long as the menu is open.
bool FormGames::HandleSystemKey(int key, bool character, bool altHeld) {
    if (key == VK_RETURN && altHeld) {
        // The character that follows is swallowed too, or the system beeps.
        if (!character) SetFullScreen(!screenMode.fullScreen);
        return true;
    }
    if (!character && (key == VK_MENU || key == VK_F10) && screenMode.fullScreen &&
        !menuShownInFullScreen && menuHandleKept != nullptr) {
        menuShownInFullScreen = true;
        SetMenu(hwnd, menuHandleKept);
    }
    return false;
}

void FormGames::HandleMenuLoop(bool entering) {
    if (!entering && menuShownInFullScreen && screenMode.fullScreen) {
        menuShownInFullScreen = false;
        SetMenu(hwnd, nullptr);
    }
}

}  // namespace Kestrix
