#include "kestrix/gui/controls.h"

#include <mmsystem.h>

#include "kestrix/gui/drawing.h"
#include "kestrix/gui/text_conversion.h"

namespace Kestrix {

namespace {

// The system's calls have its calling convention; the seams have the
// language's, so they go through these adapters.
unsigned int SystemBeginTimerPeriod(unsigned int milliseconds) {
    return timeBeginPeriod(milliseconds);
}

unsigned int SystemEndTimerPeriod(unsigned int milliseconds) {
    return timeEndPeriod(milliseconds);
}

// Windows runs its timers on a clock of 15.625 ms unless a program asks for
// a finer one: a 20 ms timer would fire every 31.25 ms, and every speed of
// the game would drop by a third.
const unsigned int timerPeriodMilliseconds = 1;

HWND ParentWindow(const GUIElement& element) {
    return element.parent != nullptr ? element.parent->hwnd : nullptr;
}

DWORD DisabledBit(const GUIElement& element) {
    return element.enabled ? 0 : WS_DISABLED;
}

// The steps every control shares up to `created`: a fresh identifier, the
// window with that identifier as control id, and the subclassing that sends
// its messages through the toolkit first.
void CreateControlWindow(GUIElement& element, DWORD extendedStyle, const wchar_t* className,
                         DWORD style) {
    element.id = ++nextElementId;
    element.hwnd = CreateWindowExW(extendedStyle, className, element.text.c_str(), style, element.x,
                                   element.y, element.width, element.height, ParentWindow(element),
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(element.id)),
                                   nullptr, nullptr);
    if (element.hwnd != nullptr) {
        SubclassControl(element);
    }
    element.created = true;
}

// Tooltip and font come last, once the window and its settings exist.
void FinishControl(GUIElement& element) {
    element.CreateTooltip(element.hwnd);
    if (element.font != nullptr && element.hwnd != nullptr) {
        SendMessageW(element.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(element.font->Handle()),
                     TRUE);
    }
}

// A shown control of the class made once, with the style bits of its own
// beside those every shown control has.
void CreateShownControl(GUIElement& element, DWORD extendedStyle, const wchar_t* className,
                        DWORD ownStyle) {
    if (element.created) return;
    CreateControlWindow(element, extendedStyle, className,
                        WS_CHILD | WS_VISIBLE | DisabledBit(element) | ownStyle);
    FinishControl(element);
}

void SetUpCaptioned(GUIElement& element, GUIElement* parentElement, const std::string& caption,
                    const char* kindName) {
    element.parent = parentElement;
    element.width = 80;
    element.height = 30;
    element.text = Widen(caption);
    element.kind = kindName;
}

}  // namespace

TimerPeriodCall beginTimerPeriod = SystemBeginTimerPeriod;
TimerPeriodCall endTimerPeriod = SystemEndTimerPeriod;

Button::Button(GUIElement* parentElement, const std::string& caption) : Child(nullptr) {
    SetUpCaptioned(*this, parentElement, caption, "button");
}

Button::~Button() = default;

void Button::Create() {
    CreateShownControl(*this, 0, L"Button",
                       WS_TABSTOP | (ownerDrawn ? BS_OWNERDRAW : BS_PUSHBUTTON));
}

int Button::DrawImage(Drawing& drawing, const RECT& itemRect, bool) {
    const int itemHeight = itemRect.bottom - itemRect.top;
    HBITMAP bitmap = enabled ? enabledBitmap : disabledBitmap;
    if (bitmap != nullptr) {
        BITMAP size{};
        GetObjectW(bitmap, sizeof(size), &size);
        drawing.DrawBitmapTransparent(itemRect.left + 5, (itemHeight - size.bmHeight) / 2, 0, 0,
                                      bitmap);
        return size.bmWidth + 8;
    }
    HICON icon = enabled ? enabledIcon : disabledIcon;
    if (icon == nullptr) return 0;
    if (drawing.dc != nullptr) {
        DrawIconEx(drawing.dc, itemRect.left + 5, (itemHeight - 32) / 2, icon, 32, 32, 0, nullptr,
                   DI_NORMAL | DI_COMPAT);
    }
    return 40;
}

void Button::PaintOwnerDrawn(const DRAWITEMSTRUCT& item) {
    Drawing drawing(this);
    drawing.dc = item.hDC;
    const RECT& area = item.rcItem;
    const int itemWidth = area.right - area.left;
    const int itemHeight = area.bottom - area.top;

    COLORREF textColour = GetTextColor(item.hDC);
    // Selecting a throwaway font hands back the one the context really uses.
    LOGFONTW currentFont{};
    {
        FontSpec probe;
        HGDIOBJ previous = SelectObject(item.hDC, probe.Handle());
        if (previous != nullptr) {
            GetObjectW(previous, sizeof(currentFont), &currentFont);
            SelectObject(item.hDC, previous);
        }
    }
    int textMargin = (itemHeight - currentFont.lfHeight) / 2;
    if (textMargin < 0) textMargin = 0;

    drawing.FillRectangle(0, 0, area.left, area.top, itemWidth, itemHeight, GetBkColor(item.hDC));

    COLORREF outline = textColour;
    if (item.itemState & ODS_DISABLED) {
        outline = 0x696969;
        textColour = 0x969696;
    } else if (item.itemState & ODS_SELECTED) {
        outline = 0xFFFFFF - textColour;
    }
    drawing.DrawRectangle(area.left, area.top, itemWidth, itemHeight, outline);

    const int imageRoom = DrawImage(drawing, area, (item.itemState & ODS_SELECTED) != 0);
    drawing.DrawString(area.left + imageRoom, area.top + textMargin, itemWidth - imageRoom,
                       itemHeight, Widen(GetTextNarrow()), textColour, nullptr,
                       imageRoom > 0 ? AlignLeft : AlignCenter);

    if (item.itemState & ODS_FOCUS) {
        RECT focus = area;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(item.hDC, &focus);
    }
    // The context is the system's: the drawing must not end or delete it.
    drawing.dc = nullptr;
}

Label::Label(GUIElement* parentElement, const std::string& caption) : Child(nullptr) {
    SetUpCaptioned(*this, parentElement, caption, "label");
}

Label::~Label() = default;

void Label::Create() {
    DWORD style = SS_NOTIFY;
    if (border) style |= WS_BORDER;
    if (alignRight) {
        style |= SS_RIGHT;
    } else if (alignCenter) {
        style |= SS_CENTER;
    }
    CreateShownControl(*this, border ? WS_EX_CLIENTEDGE : 0, L"static", style);
}

TextBox::TextBox(GUIElement* parentElement, const std::string& content) : Child(nullptr) {
    SetUpCaptioned(*this, parentElement, content, "textbox");
}

TextBox::~TextBox() = default;

DWORD TextBox::StyleBits() const {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | DisabledBit(*this);
    if (horizontalScroll) style |= WS_HSCROLL;
    if (verticalScroll) style |= WS_VSCROLL;
    if (digitsOnly) style |= ES_NUMBER;
    if (border) style |= WS_BORDER;
    if (multiline) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (!wordWrap) style |= ES_AUTOHSCROLL;
    } else {
        style |= ES_AUTOHSCROLL;
    }
    if (readOnly) style |= ES_READONLY;
    if (upperCase) {
        style |= ES_UPPERCASE;
    } else if (lowerCase) {
        style |= ES_LOWERCASE;
    }
    if (alignRight) {
        style |= ES_RIGHT;
    } else if (alignCenter) {
        style |= ES_CENTER;
    }
    return style;
}

void TextBox::Create() {
    if (created) return;
    CreateControlWindow(*this, border ? WS_EX_CLIENTEDGE : 0, L"edit", StyleBits());
    if (maxLength != -1) SendMessageW(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(maxLength), 0);
    if (password) SendMessageW(hwnd, EM_SETPASSWORDCHAR, L'*', 0);
    FinishControl(*this);
}

// The edit control reads some of its style bits only at creation, so the
// read-only state and the password character are sent as messages too.
void TextBox::ApplyStyle() {
    if (!created) return;
    if (SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(StyleBits())) == 0) return;
    SendMessageW(hwnd, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    SendMessageW(hwnd, EM_SETPASSWORDCHAR, password ? L'*' : 0, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

Timer::Timer(GUIElement* parentElement) : Child(nullptr) {
    parent = parentElement;
    width = 50;
    height = 22;
    text = L"timer";
    kind = "timer";
}

Timer::~Timer() {
    if (running) Stop();
}

// The window only lends the timer an identifier; it is never shown.
void Timer::Create() {
    if (created) return;
    CreateControlWindow(*this, 0, L"static", WS_CHILD | DisabledBit(*this));
}

void Timer::Start() {
    if (running) return;
    Create();
    SetTimer(ParentWindow(*this), id, static_cast<UINT>(interval), nullptr);
    periodHeld = beginTimerPeriod(timerPeriodMilliseconds) == TIMERR_NOERROR;
    running = true;
}

// Every way out of a running timer passes here: the window's closing stops
// it, and so does the destructor of a timer still running.
void Timer::Stop() {
    KillTimer(ParentWindow(*this), id);
    if (periodHeld) {
        endTimerPeriod(timerPeriodMilliseconds);
        periodHeld = false;
    }
    running = false;
}

}  // namespace Kestrix
