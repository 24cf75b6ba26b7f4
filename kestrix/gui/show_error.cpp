/*
 * Shows error boxes through two replaceable function pointers, one for a box without an owner and
 * one for a box that belongs to a window; a null pointer shows nothing.
 */
#include "kestrix/gui/show_error.h"

#include <windows.h>

namespace Kestrix {

ErrorBoxHook errorBoxHook = ShowRealErrorBox;
OwnedErrorBoxHook ownedErrorBoxHook = ShowRealOwnedErrorBox;

int ShowRealErrorBox(const char* text, const char* caption) {
    // With no owner to disable, MB_TASKMODAL disables the thread's top-level windows instead.
    return MessageBoxA(nullptr, text, caption, MB_ICONERROR | MB_TASKMODAL);
}

int ShowRealOwnedErrorBox(HWND owner, const char* text, const char* caption) {
    return MessageBoxA(owner, text, caption, MB_ICONERROR | MB_APPLMODAL);
}

void ShowError(const std::string& text, const std::string& caption) {
    if (errorBoxHook != nullptr) {
        errorBoxHook(text.c_str(), caption.c_str());
    }
}

void ShowError(HWND owner, const std::string& text, const std::string& caption) {
    if (ownedErrorBoxHook != nullptr) {
        ownedErrorBoxHook(owner, text.c_str(), caption.c_str());
    }
}

}  // namespace Kestrix
