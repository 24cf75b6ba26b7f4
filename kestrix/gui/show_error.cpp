#include "kestrix/gui/show_error.h"

#include <windows.h>

namespace Kestrix {

ErrorBoxHook errorBoxHook = ShowRealErrorBox;

int ShowRealErrorBox(const char* text, const char* caption) {
    return MessageBoxA(nullptr, text, caption, MB_ICONERROR | MB_TASKMODAL);
}

void ShowError(const std::string& text, const std::string& caption) {
    if (errorBoxHook != nullptr) {
        errorBoxHook(text.c_str(), caption.c_str());
    }
}

}  // namespace Kestrix
