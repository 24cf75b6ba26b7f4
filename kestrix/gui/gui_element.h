#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "kestrix/gui/callbacks.h"
#include "kestrix/gui/font_spec.h"

namespace Kestrix {

// Root of every window, control, menu item and timer. Events arrive through
// the virtual Handle* operations, whose defaults raise the callbacks.
class GUIElement {
public:
    explicit GUIElement(HINSTANCE instance);
    virtual ~GUIElement();
    GUIElement(const GUIElement&) = delete;
    GUIElement& operator=(const GUIElement&) = delete;

    bool forwardChars = false;
    bool destroyed = false;
    bool waitCursor = false;
    bool handCursor = false;
    HWND tooltipWindow = nullptr;
    HWND hwnd = nullptr;
    HINSTANCE instance = nullptr;
    WNDCLASSW windowClass;
    FontSpec* font = nullptr;
    int width = 100;
    int height = 50;
    int x = 100;
    int y = 100;
    bool created = false;
    int backColor = -1;
    std::wstring text;
    std::wstring focusText;
    bool backPainted = false;
    bool enabled = true;
    unsigned int id = 0;
    std::string kind;
    std::string tooltip;
    GUIElement* parent = nullptr;
    WNDPROC previousProc = nullptr;
    CreatedCallback onCreated = nullptr;
    bool createdFired = false;

    MouseButtonCallback onLeftUp = nullptr;
    MouseButtonCallback onLeftDown = nullptr;
    MouseButtonCallback onLeftDoubleClick = nullptr;
    MouseButtonCallback onRightUp = nullptr;
    MouseButtonCallback onRightDown = nullptr;
    MouseButtonCallback onRightDoubleClick = nullptr;
    KeyCallback onKeyUp = nullptr;
    KeyCallback onKeyDown = nullptr;
    CharCallback onChar = nullptr;
    ElementCallback onMove = nullptr;
    ElementCallback onResize = nullptr;
    ElementCallback onPaint = nullptr;
    ClosingCallback onClosing = nullptr;
    ElementCallback onDestroy = nullptr;
    ElementCallback onGotFocus = nullptr;
    ElementCallback onLostFocus = nullptr;
    ElementCallback onActivate = nullptr;
    ElementCallback onDeactivate = nullptr;
    ElementCallback onTextChanged = nullptr;
    MouseMoveCallback onMouseMove = nullptr;
    ElementCallback onMouseHover = nullptr;
    ElementCallback onMouseLeave = nullptr;

    virtual void SetSize(int newWidth, int newHeight);
    virtual void SetBackColor(int colour);
    virtual void SetEnabled(bool value);
    virtual void SetText(const std::wstring& value);
    virtual void SetText(const std::string& value);
    virtual void HandleLeftUp(int px, int py);
    virtual void HandleLeftDown(int px, int py);
    virtual void HandleLeftDoubleClick(int px, int py);
    virtual void HandleRightUp(int px, int py);
    virtual void HandleRightDown(int px, int py);
    virtual void HandleRightDoubleClick(int px, int py);
    virtual void HandleKeyUp(int key);
    virtual void HandleKeyDown(int key);
    virtual bool HandleChar(int ch);
    virtual void HandleMouseMove(int px, int py);
    virtual void HandleMouseHover();
    virtual void HandleMouseLeave();
    virtual void Focus();
    virtual void HandleMove();
    virtual void HandleResize();
    virtual void HandlePaint();
    virtual HBRUSH HandleControlColor(HDC dc);
    virtual bool HandleClosing();
    virtual void HandleDestroy();
    virtual void HandleGotFocus();
    virtual void HandleLostFocus();
    virtual void HandleActivate();
    virtual void HandleDeactivate();
    virtual void HandleCreated(HWND window);
    virtual void Redraw();
    virtual bool HasWaitCursor();
    virtual bool HasHandCursor();
    virtual void SetWaitCursor(bool value);
    virtual void SetHandCursor(bool value);
    virtual void HandleShow();
    // The window's monitor changed its DPI, or the window moved to another:
    // by default the window takes the place the system suggests.
    virtual void HandleDpiChanged(int dpi, const RECT& suggested);
    // A key pressed with Alt (ALTHELD) or F10, or the character it gives;
    // true swallows it.
    virtual bool HandleSystemKey(int key, bool character, bool altHeld);
    // The window's menu opened (entering true) or closed again.
    virtual void HandleMenuLoop(bool entering);
    // A modal loop of the system's for this window begins or ends: a menu
    // is open, or the window is being moved or sized.
    virtual void HandleModalLoop(bool entering);
    virtual void Create() = 0;

    void SetPosition(int newX, int newY);
    POINT GetPosition();
    int ClientWidth();
    // Sizes the window so that its client area is CLIENT (800 x 640 unless
    // asked), keeping it inside the work area (FittedWindowPlace).
    void FitClientArea(SIZE client = SIZE{800, 640});
    std::wstring GetText();
    std::string GetTextNarrow();
    void CreateTooltip(HWND owner);
    void UpdateTooltip();
};

// Base of everything that lives inside a form.
class Child : public GUIElement {
public:
    explicit Child(HINSTANCE instance) : GUIElement(instance) {}
};

// Where FitClientArea puts a window whose top-left corner stood at CORNER,
// with FRAME the size its frame, caption and menu add to the CLIENT area:
// left by the frame's width and up by twice its height, where the whole
// window then lies inside WORKAREA. Otherwise it is moved into the work
// area; a window wider or taller than the work area keeps its left or top
// edge on the work area's, so its caption stays on the screen.
RECT FittedWindowPlace(POINT corner, SIZE frame, SIZE client, const RECT& workArea);
// The start of a window along one axis, from where it would start: inside
// the work area's span when it fits, at the span's start when it does not.
LONG KeptInside(LONG start, LONG length, LONG spanStart, LONG spanEnd);
// The work area of the monitor the window is on (the nearest one when it is
// on none); the primary monitor's when that cannot be read.
RECT WorkAreaOf(HWND window);

// Every element ever constructed and not yet deleted, in construction order.
// Elements append themselves when constructed and leave when deleted, so a
// lookup never reaches freed memory.
extern std::vector<GUIElement*> elementRegistry;
// Last identifier handed out; forms, controls and timers take the next one
// when their window is made, submenus when they are constructed.
extern unsigned int nextElementId;

// The lookups of the registry and of the windows bound to elements
// (element_registry.cpp, beside the registry itself).
//
// The element a window of this process is bound to, or none. A form's window
// is bound when it is created, a control's when it is subclassed; nothing is
// guessed for a window that was never bound.
GUIElement* FindByHandle(HWND window);
void BindWindow(HWND window, GUIElement* element);
// Sends the control window of the element through WindowProcedure first,
// keeping the control's own procedure in previousProc, and binds the window
// to the element.
void SubclassControl(GUIElement& element);
// Drops the binding of the element's window, so a window that outlives its
// element reaches no freed memory.
void UnbindWindow(GUIElement& element);
GUIElement* FindById(unsigned int id);

// The toolkit's one window procedure (window_procedure.cpp): every form's
// window class and every subclassed control sends its messages through it.
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace Kestrix
