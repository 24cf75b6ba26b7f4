#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "kestrix/gui/gui_element.h"

namespace Kestrix {

class Form;

typedef void (*HotKeyHandler)(Form* form, unsigned int modifiers, unsigned int key);

struct HotKey {
    unsigned int modifiers = 0;
    unsigned int key = 0;
    HotKeyHandler handler = nullptr;
};

// A top-level window with a window class of its own.
class Form : public GUIElement {
public:
    // The plain window.
    explicit Form(HINSTANCE instance);
    // The dialog variant: the same with dialogMode set.
    Form(HINSTANCE instance, bool dialog);
    ~Form() override;

    Form* companion = nullptr;
    bool topmost = true;
    bool minimizeBox = true;
    bool resizable = true;
    bool caption = true;
    bool dialogMode = false;
    bool modalFrameStyle = false;
    std::vector<HotKey> hotKeys;
    HICON smallIcon = nullptr;
    unsigned int iconId = 0;
    // A window that keeps its device context for its whole life gets a
    // context of its own (CS_OWNDC) rather than one of the system's common
    // contexts, which are meant to be handed back at once.
    bool ownContext = false;
    // Name of the window class registered by Create ("Window" + number).
    std::wstring className;

    void Create() override;
    virtual void BeforeDelete() {}

    void RegisterHotKeys();
    void UnregisterHotKeys();

private:
    DWORD WindowStyle() const;
    DWORD WindowExStyle() const;
};

// Window of the first form ever created; its destruction ends the loop.
extern HWND mainWindow;
// The form that last took the activation, written by WindowProcedure (in
// whose file it lives); ~Form clears it when that form goes.
extern Form* activeForm;
// Elements deleted once the message loop has ended.
extern std::vector<GUIElement*> deferredDeletes;

// Pumps messages until WM_QUIT, then deletes the deferred elements.
void RunMessageLoop(Form* mainForm);

}  // namespace Kestrix
