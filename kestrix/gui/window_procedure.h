#pragma once
#include <windows.h>

#include "kestrix/gui/gui_element.h"

namespace Kestrix {

class Form;
class SubMenu;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

GUIElement* FindByHandle(HWND window);
GUIElement* FindById(unsigned int id);
SubMenu* FindMenuItem(unsigned int id);

// Process-wide state of the procedure; written only by WindowProcedure.
extern HCURSOR waitCursorHandle;
extern HCURSOR handCursorHandle;
extern bool trackingMouse;
extern Form* activeForm;

}  // namespace Kestrix
