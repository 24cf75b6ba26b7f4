#pragma once
#include <windows.h>

// WindowProcedure itself is declared in gui_element.h, the registry's
// lookups there too, and activeForm in form.h: the files below the procedure
// reach it without including this header.

namespace Kestrix {

// Process-wide state of the procedure, written by WindowProcedure.
extern HCURSOR waitCursorHandle;
extern HCURSOR handCursorHandle;
extern bool trackingMouse;

}  // namespace Kestrix
