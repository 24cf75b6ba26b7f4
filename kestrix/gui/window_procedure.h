#pragma once
#include <windows.h>

#include "kestrix/gui/gui_element.h"

namespace Kestrix {

class Form;
class SubMenu;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The element a window of this process is bound to, or none. A form's window
// is bound when it is created, a control's when it is subclassed; nothing is
// guessed for a window that was never bound.
GUIElement* FindByHandle(HWND window);
// Sends the control window of the element through WindowProcedure first,
// keeping the control's own procedure in previousProc, and binds the window
// to the element.
void SubclassControl(GUIElement& element);
// Drops the binding of the element's window, so a window that outlives its
// element reaches no freed memory.
void UnbindWindow(GUIElement& element);
GUIElement* FindById(unsigned int id);
SubMenu* FindMenuItem(unsigned int id);

// Process-wide state of the procedure, written by WindowProcedure; ~Form
// also clears activeForm when that form goes.
extern HCURSOR waitCursorHandle;
extern HCURSOR handCursorHandle;
extern bool trackingMouse;
extern Form* activeForm;

}  // namespace Kestrix
