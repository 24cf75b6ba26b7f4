#pragma once
#include <windows.h>

namespace Kestrix {

class GUIElement;

// Event callbacks are plain function pointers, called with the element first.
typedef void (*MouseButtonCallback)(GUIElement* element, HWND window, int x, int y);
typedef void (*KeyCallback)(GUIElement* element, int key);
typedef bool (*CharCallback)(GUIElement* element, int ch);
typedef void (*ElementCallback)(GUIElement* element);
typedef bool (*ClosingCallback)(GUIElement* element);
typedef void (*MouseMoveCallback)(GUIElement* element, int x, int y);
typedef void (*CreatedCallback)(GUIElement* element, HWND window);

}  // namespace Kestrix
