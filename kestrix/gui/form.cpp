#include "kestrix/gui/form.h"

#include <string>

namespace Kestrix {

// Set once, by the first form whose window is made.
HWND mainWindow = nullptr;

namespace {

const DWORD kCaptionStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX;
const DWORD kDialogStyle = kCaptionStyle;
const DWORD kModalFrameBit = 0x80;
const DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW;

}  // namespace

Form::Form(HINSTANCE instanceHandle) : GUIElement(instanceHandle) {
    kind = "form";
}

Form::Form(HINSTANCE instanceHandle, bool dialog) : GUIElement(instanceHandle) {
    kind = "form";
    dialogMode = dialog;
}

Form::~Form() {
    // The small icon comes from LoadIconW and is shared: dropped, not destroyed.
    smallIcon = nullptr;
    if (created && hwnd != nullptr) {
        // Through WM_CLOSE, so that a closing hook stops what it started.
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        created = false;
        DestroyWindow(hwnd);
    }
    hotKeys.clear();
    // The procedure would otherwise reach a freed form on the next activation.
    if (activeForm == this) {
        activeForm = nullptr;
    }
    // Every form registers a class of its own; handing it back frees the
    // brush and icon objects the class holds, which would otherwise stay for
    // the rest of the run. It fails harmlessly while the window still exists.
    if (!className.empty()) {
        UnregisterClassW(className.c_str(), instance);
    }
}

DWORD Form::WindowStyle() const {
    DWORD style = WS_POPUP;
    if (dialogMode) {
        style = modalFrameStyle ? (kDialogStyle | kModalFrameBit) : kDialogStyle;
    } else if (caption) {
        style = kCaptionStyle;
        if (minimizeBox) style |= WS_MINIMIZEBOX;
        if (resizable) style |= WS_THICKFRAME;
    }
    if (!resizable) style &= ~static_cast<DWORD>(WS_MAXIMIZEBOX);
    if (!minimizeBox) style &= ~static_cast<DWORD>(WS_MINIMIZEBOX);
    if (!enabled) style |= WS_DISABLED;
    return style;
}

DWORD Form::WindowExStyle() const {
    if (!dialogMode) {
        return 0;
    }
    return topmost ? (kDialogExStyle | WS_EX_TOPMOST) : kDialogExStyle;
}

void Form::Create() {
    if (created) {
        return;
    }
    className = L"Window" + std::to_wstring(nextElementId);
    ++nextElementId;
    id = nextElementId;

    windowClass = WNDCLASSW{};
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | (ownContext ? CS_OWNDC : 0);
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = iconId != 0
                            ? LoadIconW(instance, MAKEINTRESOURCEW(iconId & 0xFFFF))
                            : LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // The class owns a colour brush: it goes when ~Form unregisters the class.
    windowClass.hbrBackground = backColor == -1
                                    ? GetSysColorBrush(COLOR_BTNFACE)
                                    : CreateSolidBrush(static_cast<COLORREF>(backColor));
    windowClass.lpszClassName = className.c_str();
    RegisterClassW(&windowClass);

    // The form rides along as the creation parameter: the window is bound to
    // it at WM_NCCREATE, before its handle is stored here.
    hwnd =
        CreateWindowExW(WindowExStyle(), className.c_str(), text.c_str(), WindowStyle(), x, y,
                        width, height, nullptr, nullptr, instance, static_cast<GUIElement*>(this));
    if (mainWindow == nullptr) {
        mainWindow = hwnd;
    }
    HandleCreated(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);

    created = true;
    CreateTooltip(hwnd);
    if (font != nullptr) {
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font->Handle()), TRUE);
    }
}

void Form::RegisterHotKeys() {
    for (size_t i = 0; i < hotKeys.size(); ++i) {
        RegisterHotKey(hwnd, static_cast<int>(i + 1), hotKeys[i].modifiers, hotKeys[i].key);
    }
}

void Form::UnregisterHotKeys() {
    for (size_t i = 0; i < hotKeys.size(); ++i) {
        UnregisterHotKey(hwnd, static_cast<int>(i + 1));
    }
}

}  // namespace Kestrix
