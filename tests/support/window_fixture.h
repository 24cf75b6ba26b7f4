#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrix/gui/form.h"
#include "kestrix/gui/gui_element.h"

namespace VelmoTest {

// Dispatches every message already queued for this thread, then keeps doing
// so for the given time (never waiting on an empty queue longer than that).
void PumpMessages(DWORD milliseconds = 0);

HINSTANCE ProgramInstance();
std::wstring WindowTextOf(HWND window);
std::wstring ClassNameOf(HWND window);
RECT ClientRectOf(HWND window);

// A created form at a known place and size, deleted when the pointer goes.
std::unique_ptr<Kestrix::Form> MakeForm(int x = 50, int y = 50, int width = 320, int height = 240);

// A real edit control inside a form, subclassed onto the toolkit's window
// procedure the way the toolkit's own controls are.
class WindowEditProbe : public Kestrix::Child {
public:
    explicit WindowEditProbe(Kestrix::GUIElement* parentElement);
    void Create() override;
};

// The texts of an error box that a test caught instead of showing it.
struct WindowErrorBox {
    std::string text;
    std::string caption;
    // Null for a box that belongs to no window.
    HWND owner = nullptr;
};

// Replaces the error box while it lives; the boxes asked for are kept.
class WindowErrorBoxCatcher {
public:
    WindowErrorBoxCatcher();
    ~WindowErrorBoxCatcher();
    WindowErrorBoxCatcher(const WindowErrorBoxCatcher&) = delete;
    WindowErrorBoxCatcher& operator=(const WindowErrorBoxCatcher&) = delete;

    static std::vector<WindowErrorBox> boxes;

private:
    int (*previousHook)(const char*, const char*);
    int (*previousOwnedHook)(HWND, const char*, const char*);
};

}  // namespace VelmoTest
