/* Prints what a dialog shows, for the setup program's tests to read: given
   the caption of a top-level window, one line for the window and one for
   each visible control inside it, in their order, as UTF-8:
       caption|<text>
       <class>|<text>|<state>
   where the state of a check box or a radio button is "checked" or
   "unchecked" and of any other control empty. Exits 1 when no visible window has that caption. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <stdio.h>

static void PrintUtf8(const WCHAR* text) {
    char bytes[4096];
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    if (length <= 0) {
        return;
    }
    /* One control, one line. */
    for (char* c = bytes; *c != '\0'; ++c) {
        if (*c == '\r' || *c == '\n') {
            *c = ' ';
        }
    }
    fputs(bytes, stdout);
}

static BOOL CALLBACK PrintControl(HWND control, LPARAM unused) {
    WCHAR text[2048];
    WCHAR type[64];
    (void)unused;
    if (!IsWindowVisible(control)) {
        return TRUE;
    }
    GetClassNameW(control, type, 64);
    text[0] = L'\0';
    SendMessageW(control, WM_GETTEXT, 2048, (LPARAM)text);
    PrintUtf8(type);
    fputs("|", stdout);
    PrintUtf8(text);
    fputs("|", stdout);
    if (lstrcmpiW(type, L"Button") == 0) {
        LONG style = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
        if (style == BS_CHECKBOX || style == BS_AUTOCHECKBOX || style == BS_RADIOBUTTON ||
            style == BS_AUTORADIOBUTTON) {
            fputs(SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "checked" : "unchecked",
                  stdout);
        }
    }
    fputs("\n", stdout);
    return TRUE;
}

int main(int argc, char** argv) {
    HWND window;
    WCHAR caption[256];
    if (argc != 2) {
        fputs("usage: window_texts CAPTION\n", stderr);
        return 2;
    }
    window = FindWindowA(NULL, argv[1]);
    if (window == NULL || !IsWindowVisible(window)) {
        return 1;
    }
    GetWindowTextW(window, caption, 256);
    fputs("caption|", stdout);
    PrintUtf8(caption);
    fputs("\n", stdout);
    EnumChildWindows(window, PrintControl, 0);
    return 0;
}
