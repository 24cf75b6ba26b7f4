/*
 * Lets tests drive and inspect real windows: messages are pumped on the test's own thread, and
 * error boxes become records in a static list, because the toolkit's two hook pointers are swapped
 * while a catcher lives.
 */
#include "tests/support/window_fixture.h"

#include "kestrix/gui/show_error.h"

namespace VelmoTest {

void PumpMessages(DWORD milliseconds) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // Left for the loop under test, if any, to see.
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        // With a limit of 0 the queue is drained once and the function returns here.
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds) {
            return;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

HINSTANCE ProgramInstance() {
    return GetModuleHandleW(nullptr);
}

std::wstring WindowTextOf(HWND window) {
    // Longer text is cut to 255 characters; a failed read leaves the string empty.
    wchar_t buffer[256] = {};
    GetWindowTextW(window, buffer, 256);
    return buffer;
}

std::wstring ClassNameOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

RECT ClientRectOf(HWND window) {
    RECT rect = {};
    GetClientRect(window, &rect);
    return rect;
}

std::unique_ptr<Kestrix::Form> MakeForm(int x, int y, int width, int height) {
    auto form = std::make_unique<Kestrix::Form>(ProgramInstance());
    form->SetPosition(x, y);
    form->SetSize(width, height);
    form->Create();
    return form;
}

// Only sets fields; the control exists once Create has run, which needs the parent's window
// handle.
WindowEditProbe::WindowEditProbe(Kestrix::GUIElement* parentElement) : Child(nullptr) {
    parent = parentElement;
    kind = "textbox";
    x = 10;
    y = 10;
    width = 120;
    height = 24;
}

void WindowEditProbe::Create() {
    // A second call must not make another window or use up an id.
    if (created) return;
    id = ++Kestrix::nextElementId;
    hwnd = CreateWindowExW(0, L"edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, y,
                           width, height, parent->hwnd,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    Kestrix::SubclassControl(*this);
    created = true;
}

// Static because the hooks are plain functions with no catcher to refer to. The records outlast
// the catcher, until the next one clears them.
std::vector<WindowErrorBox> WindowErrorBoxCatcher::boxes;

namespace {

// Answers as if OK had been pressed, so the caller carries on without waiting for a user.
int CatchErrorBox(const char* text, const char* caption) {
    WindowErrorBoxCatcher::boxes.push_back({text, caption, nullptr});
    return IDOK;
}

int CatchOwnedErrorBox(HWND owner, const char* text, const char* caption) {
    WindowErrorBoxCatcher::boxes.push_back({text, caption, owner});
    return IDOK;
}

}  // namespace

// Nested catchers must end in reverse order for the hooks to be restored properly, and an inner
// one empties the outer one's list.
WindowErrorBoxCatcher::WindowErrorBoxCatcher()
    : previousHook(Kestrix::errorBoxHook), previousOwnedHook(Kestrix::ownedErrorBoxHook) {
    boxes.clear();
    Kestrix::errorBoxHook = CatchErrorBox;
    Kestrix::ownedErrorBoxHook = CatchOwnedErrorBox;
}

WindowErrorBoxCatcher::~WindowErrorBoxCatcher() {
    Kestrix::errorBoxHook = previousHook;
    Kestrix::ownedErrorBoxHook = previousOwnedHook;
}

}  // namespace VelmoTest
