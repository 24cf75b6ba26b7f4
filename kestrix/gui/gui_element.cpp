/*
 * Keeps an element's size, place, text, colour and tooltip in its fields and, once created is set,
 * carries changes over to the native window as well. Messages come in from WindowProcedure through
 * the Handle* methods, which raise a callback where one is set; without one, their answers let
 * default processing go on. Getters read the live window back into the same fields, so a field may
 * lag behind the window until its getter runs. The constructor and destructor keep elementRegistry
 * in step with the living elements.
 */
#include "kestrix/gui/gui_element.h"

#include <commctrl.h>

#include <algorithm>

#include "kestrix/gui/text_conversion.h"

namespace Kestrix {

namespace {

// Counts the terminating zero, so a tooltip shows at most 2023 code units and the rest is cut off.
const size_t kTooltipBufferUnits = 2024;

// A tool record and the text buffer it points into, filled for one owner.
struct TooltipRecord {
    wchar_t buffer[kTooltipBufferUnits];
    TTTOOLINFOW info;

    // info points into this object's own buffer, so the record must stay alive until the message
    // that carries it has returned. A copy of the record would still point at the first one's
    // text.
    TooltipRecord(HWND owner, const std::string& tooltip) {
        std::wstring wide = Widen(tooltip);
        size_t length = std::min(wide.size(), kTooltipBufferUnits - 1);
        wide.copy(buffer, length);
        buffer[length] = L'\0';

        info = TTTOOLINFOW{};
        // The size of the structure without its later fields, which common controls older than
        // version 6 accept too.
        info.cbSize = TTTOOLINFOW_V1_SIZE;
        // With TTF_SUBCLASS the tooltip watches the owner's mouse messages by itself. TTF_IDISHWND
        // is not set, so uId is only a key and the tool covers the rectangle read below.
        info.uFlags = TTF_SUBCLASS;
        info.hwnd = owner;
        info.uId = reinterpret_cast<UINT_PTR>(owner);
        GetClientRect(owner, &info.rect);
        info.hinst = nullptr;
        info.lpszText = buffer;
    }

    LPARAM Param() { return reinterpret_cast<LPARAM>(&info); }
};

}  // namespace

// The length test comes first, so spanEnd - length cannot fall before spanStart in the last line.
// On a span of 0 to 1920, a length of 400 starting at 1800 gives 1520 and starting at -50 gives 0;
// a length of 2000 gives 0.
LONG KeptInside(LONG start, LONG length, LONG spanStart, LONG spanEnd) {
    if (length >= spanEnd - spanStart) {
        return spanStart;
    }
    return std::min(std::max(start, spanStart), spanEnd - length);
}

RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return monitor.rcWork;
    }
    // The whole primary screen remains as the answer if SystemParametersInfoW fails as well.
    RECT primary = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0);
    return primary;
}

// The pointer is registered before the derived constructors have run, so until then a dynamic_cast
// on it sees only the part built so far.
GUIElement::GUIElement(HINSTANCE instanceHandle) : instance(instanceHandle), windowClass() {
    elementRegistry.push_back(this);
}

// Only the binding and the registry entry go; the native window is not destroyed here.
GUIElement::~GUIElement() {
    UnbindWindow(*this);
    elementRegistry.erase(std::remove(elementRegistry.begin(), elementRegistry.end(), this),
                          elementRegistry.end());
}

// width and height are the outer size of the window here, while ClientWidth stores the client
// width in the same field. The tooltip is updated because its tool rectangle is the owner's client
// area.
void GUIElement::SetSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    if (created) {
        SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOMOVE);
        UpdateTooltip();
        Redraw();
    }
}

// Before creation the colour is only stored. Afterwards it is painted at once, and backPainted
// makes HandlePaint repeat the fill at later paints.
void GUIElement::SetBackColor(int colour) {
    backColor = colour;
    if (!created) {
        return;
    }
    // BeginPaint clips to the update region, so the whole client area is made invalid first;
    // otherwise the fill would reach only the parts that were already due for painting.
    InvalidateRect(hwnd, nullptr, FALSE);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (dc != nullptr) {
        RECT client = {0, 0, 0, 0};
        GetClientRect(hwnd, &client);
        COLORREF previous = SetBkColor(dc, static_cast<COLORREF>(colour));
        // ETO_OPAQUE fills the rectangle with the background colour while no text is drawn, so
        // there is no brush to make and free.
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, L"", 0, nullptr);
        SetBkColor(dc, previous);
    }
    EndPaint(hwnd, &paint);
    backPainted = true;
}

void GUIElement::SetEnabled(bool value) {
    enabled = value;
    if (created) {
        EnableWindow(hwnd, value);
    }
}

void GUIElement::SetText(const std::wstring& value) {
    text = value;
    if (created) {
        SetWindowTextW(hwnd, text.c_str());
    }
}

void GUIElement::SetText(const std::string& value) {
    SetText(Widen(value));
}

void GUIElement::HandleLeftUp(int px, int py) {
    if (onLeftUp != nullptr) onLeftUp(this, hwnd, px, py);
}

void GUIElement::HandleLeftDown(int px, int py) {
    if (onLeftDown != nullptr) onLeftDown(this, hwnd, px, py);
}

void GUIElement::HandleLeftDoubleClick(int px, int py) {
    if (onLeftDoubleClick != nullptr) onLeftDoubleClick(this, hwnd, px, py);
}

void GUIElement::HandleRightUp(int px, int py) {
    if (onRightUp != nullptr) onRightUp(this, hwnd, px, py);
}

void GUIElement::HandleRightDown(int px, int py) {
    if (onRightDown != nullptr) onRightDown(this, hwnd, px, py);
}

void GUIElement::HandleRightDoubleClick(int px, int py) {
    if (onRightDoubleClick != nullptr) onRightDoubleClick(this, hwnd, px, py);
}

void GUIElement::HandleKeyUp(int key) {
    if (onKeyUp != nullptr) onKeyUp(this, key);
}

void GUIElement::HandleKeyDown(int key) {
    if (onKeyDown != nullptr) onKeyDown(this, key);
}

// True lets the character go on to default processing.
bool GUIElement::HandleChar(int ch) {
    return onChar != nullptr ? onChar(this, ch) : true;
}

void GUIElement::HandleMouseMove(int px, int py) {
    if (onMouseMove != nullptr) onMouseMove(this, px, py);
}

void GUIElement::HandleMouseHover() {
    if (onMouseHover != nullptr) onMouseHover(this);
}

void GUIElement::HandleMouseLeave() {
    if (onMouseLeave != nullptr) onMouseLeave(this);
}

void GUIElement::Focus() {
    if (created) {
        SetFocus(hwnd);
    }
}

// x and y are refreshed before the callback, so onMove sees the new place.
void GUIElement::HandleMove() {
    GetPosition();
    if (onMove != nullptr) onMove(this);
}

void GUIElement::HandleDpiChanged(int, const RECT& suggested) {
    if (created) {
        SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool GUIElement::HandleSystemKey(int, bool, bool) {
    return false;
}

void GUIElement::HandleMenuLoop(bool) {}

void GUIElement::HandleResize() {
    if (onResize != nullptr) onResize(this);
}

void GUIElement::HandlePaint() {
    if (backPainted) {
        SetBackColor(backColor);
    }
    if (onPaint != nullptr) onPaint(this);
}

HBRUSH GUIElement::HandleControlColor(HDC) {
    return nullptr;
}

bool GUIElement::HandleClosing() {
    return onClosing != nullptr ? onClosing(this) : true;
}

void GUIElement::HandleDestroy() {
    if (onDestroy != nullptr) onDestroy(this);
    destroyed = true;
}

// Remembers the text that HandleLostFocus compares with.
void GUIElement::HandleGotFocus() {
    focusText = GetText();
    if (onGotFocus != nullptr) onGotFocus(this);
}

// onLostFocus runs first, so a text it corrects is compared in its corrected form. With "12" on
// entry, leaving with "123" raises onTextChanged; typing "123" and restoring "12" raises nothing.
void GUIElement::HandleLostFocus() {
    if (onLostFocus != nullptr) onLostFocus(this);
    if (GetText() != focusText && onTextChanged != nullptr) {
        onTextChanged(this);
    }
}

void GUIElement::HandleActivate() {
    if (onActivate != nullptr) onActivate(this);
}

void GUIElement::HandleDeactivate() {
    if (onDeactivate != nullptr) onDeactivate(this);
}

// WM_CREATE arrives before CreateWindowExW has returned, so the handle is taken from the message
// for onCreated to use. createdFired is set even without a callback, so one that is set later is
// not raised by a second call.
void GUIElement::HandleCreated(HWND window) {
    if (hwnd == nullptr) {
        hwnd = window;
    }
    if (!createdFired && onCreated != nullptr) {
        onCreated(this, hwnd);
    }
    createdFired = true;
}

// Only marks the frame and client area as due; the painting follows with a later WM_PAINT.
void GUIElement::Redraw() {
    if (created) {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
}

bool GUIElement::HasWaitCursor() {
    return waitCursor;
}

bool GUIElement::HasHandCursor() {
    return handCursor;
}

void GUIElement::SetWaitCursor(bool value) {
    waitCursor = value;
}

void GUIElement::SetHandCursor(bool value) {
    handCursor = value;
}

void GUIElement::HandleShow() {}

void GUIElement::HandleModalLoop(bool) {}

void GUIElement::SetPosition(int newX, int newY) {
    x = newX;
    y = newY;
    if (created) {
        SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOSIZE);
        Redraw();
    }
}

// Gives screen coordinates for an element without a parent and the parent's client coordinates for
// one with a parent. If the window cannot be read, the stored place is kept.
POINT GUIElement::GetPosition() {
    POINT corner = {x, y};
    if (!created) {
        return corner;
    }
    RECT bounds;
    if (GetWindowRect(hwnd, &bounds)) {
        corner.x = bounds.left;
        corner.y = bounds.top;
        if (parent != nullptr) {
            ScreenToClient(parent->hwnd, &corner);
        }
    }
    x = corner.x;
    y = corner.y;
    return corner;
}

int GUIElement::ClientWidth() {
    if (created) {
        RECT client;
        if (GetClientRect(hwnd, &client)) {
            width = client.right - client.left;
        }
    }
    return width;
}

// With the corner at (100, 100), a frame of 16 x 59 and a client of 800 x 640, the outer size is
// 816 x 699 and the first place is (84, -18). In a work area from (0, 0) to (1920, 1040) the top
// does not fit, so it becomes 0 while the left stays 84, giving {84, 0, 900, 699}.
RECT FittedWindowPlace(POINT corner, SIZE frame, SIZE client, const RECT& workArea) {
    const LONG outerWidth = frame.cx + client.cx;
    const LONG outerHeight = frame.cy + client.cy;
    RECT place = {corner.x - frame.cx, corner.y - 2 * frame.cy, 0, 0};
    const bool fits = place.left >= workArea.left && place.top >= workArea.top &&
                      place.left + outerWidth <= workArea.right &&
                      place.top + outerHeight <= workArea.bottom;
    if (!fits) {
        place.left = KeptInside(place.left, outerWidth, workArea.left, workArea.right);
        place.top = KeptInside(place.top, outerHeight, workArea.top, workArea.bottom);
    }
    place.right = place.left + outerWidth;
    place.bottom = place.top + outerHeight;
    return place;
}

// Windows are sized by their outer size, so the frame is measured as outer minus client and added
// to the wanted client area. An 816 x 699 window with an 800 x 640 client has a frame of 16 x 59,
// so asking for 1000 x 700 makes it 1016 x 759.
void GUIElement::FitClientArea(SIZE fitted) {
    if (!created) {
        return;
    }
    RECT outer = {0, 0, 0, 0};
    RECT client = {0, 0, 0, 0};
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    int frameWidth = std::max(0, static_cast<int>(outer.right - outer.left) - width);
    int frameHeight = std::max(0, static_cast<int>(outer.bottom - outer.top) - height);

    // A frame as tall as Windows 10's would otherwise lift the caption above
    // the screen, and a small screen hides the bottom behind the taskbar.
    const RECT place =
        FittedWindowPlace(GetPosition(), SIZE{frameWidth, frameHeight}, fitted, WorkAreaOf(hwnd));
    x = place.left;
    y = place.top;
    // This call only moves the window; SetSize below then sizes it without moving it.
    SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOSIZE);
    Redraw();
    SetSize(frameWidth + fitted.cx, frameHeight + fitted.cy);
}

std::wstring GUIElement::GetText() {
    if (created) {
        int length = GetWindowTextLengthW(hwnd);
        if (length <= 0) {
            text.clear();
        } else {
            // The length leaves out the terminator, hence the extra unit, and it may exceed the
            // real length, so the text is cut to the count that was copied. If nothing was copied,
            // the last known text stays.
            std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
            int copied = GetWindowTextW(hwnd, &buffer[0], length + 1);
            if (copied > 0) {
                text.assign(buffer.c_str(), static_cast<size_t>(copied));
            }
        }
    }
    return text;
}

std::string GUIElement::GetTextNarrow() {
    return Narrow(GetText());
}

// Does nothing while the tooltip text is empty. UpdateTooltip comes back here as long as there is
// no tooltip window, so a text set later is picked up at the next update.
void GUIElement::CreateTooltip(HWND owner) {
    if (tooltip.empty() || owner == nullptr) {
        return;
    }
    INITCOMMONCONTROLSEX controls;
    controls.dwSize = 8;
    controls.dwICC = 0xFF;
    InitCommonControlsEx(&controls);

    tooltipWindow = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, owner,
                                    nullptr, nullptr, nullptr);
    SetWindowPos(tooltipWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    TooltipRecord record(owner, tooltip);
    SendMessageW(tooltipWindow, TTM_ADDTOOLW, 0, record.Param());
}

void GUIElement::UpdateTooltip() {
    if (tooltipWindow == nullptr) {
        CreateTooltip(hwnd);
        return;
    }
    // Each message changes only its own part, the text or the rectangle. The tool is found by hwnd
    // and uId, so these must be the same as when it was added.
    TooltipRecord record(hwnd, tooltip);
    SendMessageW(tooltipWindow, TTM_UPDATETIPTEXTW, 0, record.Param());
    SendMessageW(tooltipWindow, TTM_NEWTOOLRECTW, 0, record.Param());
}

}  // namespace Kestrix
