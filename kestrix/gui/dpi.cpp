/*
 * Answers DPI questions through user32 functions looked up by name, with older calls as the
 * fallback when the lookup finds nothing.
 */
#include "kestrix/gui/dpi.h"

namespace Kestrix {

namespace {

// Both appeared with Windows 10 (1607); Windows 7 and 8.1 have neither, so
// they are looked up rather than imported.
typedef UINT(WINAPI* DpiForWindowFunction)(HWND);
typedef BOOL(WINAPI* AdjustForDpiFunction)(RECT*, DWORD, BOOL, DWORD, UINT);

template <typename Function>
Function User32Function(const char* name) {
    // This finds the module already loaded and takes no reference, so there is none to give back.
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    // Through a plain function type, which every function pointer converts to.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

}  // namespace

int WindowDpi(HWND window) {
    // A static local, so the lookup runs once and a null answer is remembered too.
    static const DpiForWindowFunction dpiForWindow =
        User32Function<DpiForWindowFunction>("GetDpiForWindow");
    if (dpiForWindow != nullptr && window != nullptr) {
        const UINT dpi = dpiForWindow(window);
        if (dpi != 0) return static_cast<int>(dpi);
    }
    // Also reached for a null window or a DPI of 0; 96 stands in when the screen gives none.
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// MulDiv rounds to the nearest: 7 pixels at 120 DPI are 8.75, so 9.
int Scaled(int length, int dpi) {
    return MulDiv(length, dpi, 96);
}

bool WindowRectForDpi(RECT& client, DWORD style, bool withMenu, DWORD exStyle, int dpi) {
    static const AdjustForDpiFunction adjustForDpi =
        User32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    const BOOL menu = withMenu ? TRUE : FALSE;
    return (adjustForDpi != nullptr
                ? adjustForDpi(&client, style, menu, exStyle, static_cast<UINT>(dpi))
                : AdjustWindowRectEx(&client, style, menu, exStyle)) != FALSE;
}

}  // namespace Kestrix
