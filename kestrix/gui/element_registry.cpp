#include <windows.h>

#include <vector>

#include "kestrix/gui/gui_element.h"

namespace Kestrix {

// Appended by every constructor, removed by every destructor.
std::vector<GUIElement*> elementRegistry;
// Advanced by Form::Create, the controls' Create and the SubMenu constructor.
unsigned int nextElementId = 0;

// The binding lives in the window's user data: no standard control uses it,
// and under Wine reading it stays in the process, where a window property is
// a trip to the server on every message.
void BindWindow(HWND window, GUIElement* element) {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(element));
}

GUIElement* FindByHandle(HWND window) {
    // Another process's user data would be a pointer into its memory.
    DWORD process = 0;
    if (window == nullptr || GetWindowThreadProcessId(window, &process) == 0 ||
        process != GetCurrentProcessId()) {
        return nullptr;
    }
    return reinterpret_cast<GUIElement*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void SubclassControl(GUIElement& element) {
    // SetWindowLongPtrW is SetWindowLongW in a 32-bit build.
    element.previousProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        element.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure)));
    BindWindow(element.hwnd, &element);
}

void UnbindWindow(GUIElement& element) {
    if (FindByHandle(element.hwnd) == &element) {
        BindWindow(element.hwnd, nullptr);
    }
}

GUIElement* FindById(unsigned int id) {
    for (GUIElement* element : elementRegistry) {
        if (element->id == id) {
            return element;
        }
    }
    return nullptr;
}

}  // namespace Kestrix
