/*
 * Finds the element bound to the window a message is for, calls its matching Handle* method, and
 * then passes most messages on to the control's former procedure or to DefWindowProcW. Commands,
 * timer ticks and owner-drawn buttons concern another element than the receiving window's, so they
 * are looked up by identifier or by the handle in the message. Hot keys and activeForm follow the
 * foreground window as forms are activated. Destroying mainWindow posts the quit message that ends
 * RunMessageLoop.
 */
#include "kestrix/gui/window_procedure.h"

#include <windowsx.h>

#include "kestrix/gui/controls.h"
#include "kestrix/gui/form.h"
#include "kestrix/gui/menus.h"

namespace Kestrix {

// All four are written by WindowProcedure on the one UI thread, and
// activeForm (declared in form.h) also by ~Form, so no lookup reaches a
// deleted form.
HCURSOR waitCursorHandle = nullptr;
HCURSOR handCursorHandle = nullptr;
// True from a successful tracking request until WM_MOUSELEAVE. One flag serves all windows, as the
// mouse is over one at a time.
bool trackingMouse = false;
Form* activeForm = nullptr;

namespace {

void RunHotKey(Form* form, const HotKey& entry) {
    if (entry.handler != nullptr) {
        entry.handler(form, entry.modifiers, entry.key);
    }
}

// Posted by a form's activation: its companion takes over once that
// activation has finished. Inside WM_ACTIVATE the companion's activation would
// send this form a WA_INACTIVE while it is still the foreground window, which
// reads as a new activation and hands over again, nested until Wine cuts the
// recursion; an enabled owner then wins the focus back round after round.
constexpr UINT kCompanionHandOver = WM_APP + 1;

// WM_ACTIVATE comes both when a form gains and when it loses the activation; the foreground
// window, not wParam, tells the two apart here.
void Activate(Form* form, HWND window) {
    if (GetForegroundWindow() != window) {
        form->UnregisterHotKeys();
        form->HandleDeactivate();
        return;
    }
    // activeForm is not cleared when a form is deactivated, so HandleDeactivate may reach the same
    // form twice in a row. If the form activated is still activeForm, this also drops its hot keys
    // before they are registered again.
    if (activeForm != nullptr) {
        activeForm->UnregisterHotKeys();
        activeForm->HandleDeactivate();
    }
    form->RegisterHotKeys();
    form->HandleActivate();
    // Set after HandleActivate, so code called from there still finds the previous form in
    // activeForm.
    activeForm = form;
    Form* companion = form->companion;
    if (companion != nullptr && companion->created && form->hwnd != nullptr) {
        PostMessageW(window, kCompanionHandOver, 0, 0);
    }
}

void HandOverToCompanion(Form* form, HWND window) {
    // Whatever took the foreground since the activation keeps it; so does a
    // companion that already has it.
    if (GetForegroundWindow() != window) {
        return;
    }
    // The companion is read and tested again because it may have changed between the posting of
    // the message and its arrival.
    Form* companion = form->companion;
    if (companion != nullptr && companion->created && form->hwnd != nullptr) {
        // Without SWP_NOACTIVATE the companion takes the activation, and with
        // it the top of the z-order.
        SetWindowPos(companion->hwnd, form->hwnd, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
}

// Identifiers count from 1 while the list counts from 0, so identifier 3 means hotKeys[2], and 0
// or anything past the end is dropped. A hot key reaches the window that registered it even when
// another is in front. If that is another form of this process, its own entry for the same keys
// runs instead; otherwise nothing does.
void DispatchHotKey(Form* form, HWND window, WPARAM hotKeyId) {
    if (hotKeyId < 1 || hotKeyId > form->hotKeys.size()) {
        return;
    }
    HotKey entry = form->hotKeys[hotKeyId - 1];
    HWND foreground = GetForegroundWindow();
    if (foreground == window) {
        RunHotKey(form, entry);
        return;
    }
    Form* other = dynamic_cast<Form*>(FindByHandle(foreground));
    if (other == nullptr) {
        return;
    }
    for (const HotKey& candidate : other->hotKeys) {
        if (candidate.modifiers == entry.modifiers && candidate.key == entry.key) {
            RunHotKey(other, candidate);
            // The handler may have changed the list being walked, so the loop must not go on after
            // it.
            return;
        }
    }
}

// A control asks its parent's window for the next tab stop, and any other window asks itself. A
// null element is allowed: the casts then fail and the window is used. A next window that is bound
// to no element gets no focus.
void MoveTabFocus(GUIElement* element, HWND window) {
    HWND dialog = window;
    if (dynamic_cast<Child*>(element) != nullptr && element->parent != nullptr) {
        dialog = element->parent->hwnd;
    }
    // The high bit of GetKeyState tells whether the key is down; the low bit is only its toggle
    // state.
    bool backwards = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    HWND next = GetNextDlgTabItem(dialog, window, backwards);
    if (next == nullptr) {
        return;
    }
    if (GUIElement* target = FindByHandle(next)) {
        target->Focus();
    }
}

// lParam is the control's handle, or zero for a menu or an accelerator, which the high word of
// wParam tells apart as 0 and 1. A control's onCommand runs whatever the notification code is.
void DispatchCommand(WPARAM wParam, LPARAM lParam) {
    unsigned int identifier = LOWORD(wParam);
    unsigned int code = HIWORD(wParam);
    if (lParam == 0 && code == 0) {
        SubMenu* item = FindMenuItem(identifier);
        if (item == nullptr) {
            return;
        }
        // The new check state must be in place before onCommand looks at it.
        if (item->checkable) {
            // Windows does not toggle the mark by itself. For a checked item IsChecked gives true,
            // checkState becomes false, and ApplyCheck then clears the native mark.
            item->checkState = !item->IsChecked();
            if (item->created) {
                item->ApplyCheck();
            }
        }
        if (item->onCommand != nullptr) {
            item->onCommand(item);
        }
        return;
    }
    if (lParam == 0 && code == 1) {
        // A command from an accelerator runs no handler here.
        return;
    }
    GUIElement* control = FindByHandle(reinterpret_cast<HWND>(lParam));
    CommandElement* command = dynamic_cast<CommandElement*>(control);
    if (command != nullptr && command->onCommand != nullptr) {
        command->onCommand(control);
    }
}

// WM_DRAWITEM goes to the button's parent, so the button is found by the control identifier in
// wParam. False leaves the message to default processing.
bool PaintOwnerDrawnButton(WPARAM wParam, LPARAM lParam) {
    Button* button = dynamic_cast<Button*>(FindById(static_cast<unsigned int>(wParam)));
    const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (button == nullptr || item == nullptr || item->CtlType != ODT_BUTTON) {
        return false;
    }
    button->PaintOwnerDrawn(*item);
    return true;
}

// The timer's identifier in wParam is the id of its element. A tick for an element that is gone
// finds nothing and is dropped.
void DeliverTick(WPARAM wParam) {
    Timer* timer = dynamic_cast<Timer*>(FindById(static_cast<unsigned int>(wParam)));
    if (timer != nullptr && timer->onTick != nullptr) {
        timer->onTick(timer);
    }
}

// Returns true when the character must not reach default processing.
bool DeliverChar(GUIElement* element, int ch) {
    // The element answers true to go on, the reverse of what this function returns. The parent
    // then gets the character too if it asked for it, but its answer is ignored. The element is
    // used again after its handler, so the handler must not delete it.
    bool goOn = element->HandleChar(ch);
    if (dynamic_cast<Child*>(element) != nullptr && element->parent != nullptr &&
        element->parent->forwardChars) {
        element->parent->HandleChar(ch);
    }
    return !goOn;
}

bool SetElementCursor(GUIElement* element, LPARAM lParam) {
    // Outside the client area default processing chooses the cursor, such as the sizing arrows on
    // a border.
    if (LOWORD(lParam) != HTCLIENT) {
        return false;
    }
    // The hand wins when both cursors are asked for.
    if (element->HasHandCursor()) {
        SetCursor(handCursorHandle);
        return true;
    }
    if (element->HasWaitCursor()) {
        SetCursor(waitCursorHandle);
        return true;
    }
    return false;
}

void MouseMoved(GUIElement* element, HWND window, LPARAM lParam) {
    element->HandleMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    // Windows ends hover tracking once it has sent WM_MOUSEHOVER, and no new request is made until
    // the mouse leaves, so an element gets one hover for each visit.
    if (trackingMouse) {
        return;
    }
    TRACKMOUSEEVENT request;
    request.cbSize = sizeof(request);
    request.dwFlags = TME_HOVER | TME_LEAVE;
    request.hwndTrack = window;
    request.dwHoverTime = HOVER_DEFAULT;
    trackingMouse = TrackMouseEvent(&request) != FALSE;
}

}  // namespace

// A case that breaks lets the control's own procedure or the default one handle the message as
// well; a case that returns keeps it from them.
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_GETMINMAXINFO comes before WM_NCCREATE and reaches no element.
    if (message == WM_NCCREATE) {
        const CREATESTRUCTW* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // lpCreateParams is an untyped pointer, so whoever creates the window must pass a
        // GUIElement pointer there. Binding at this early message lets WM_CREATE and later ones
        // find the element.
        BindWindow(window, static_cast<GUIElement*>(creation->lpCreateParams));
    }
    GUIElement* element = FindByHandle(window);
    if (waitCursorHandle == nullptr) {
        // These are shared system cursors, loaded once and never destroyed.
        waitCursorHandle = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT));
    }
    if (handCursorHandle == nullptr) {
        handCursorHandle = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND));
    }
    // Taken now: the element may be deleted by what its operation calls.
    WNDPROC previous = element != nullptr ? element->previousProc : nullptr;
    // Null for a control or an unbound window, so the cases that need a form skip those.
    Form* form = dynamic_cast<Form*>(element);
    // These macros keep the sign, which matters left of or above the client area: a low word of
    // 0xFFF6 gives -10, where LOWORD would give 65526. The values mean a position only in the
    // mouse button cases.
    int px = GET_X_LPARAM(lParam);
    int py = GET_Y_LPARAM(lParam);

    switch (message) {
    case WM_CREATE:
        if (form != nullptr) form->HandleCreated(window);
        break;
    case WM_DESTROY:
        // Hot keys go first, while the form is still whole and its window still exists.
        if (form != nullptr) form->UnregisterHotKeys();
        if (element != nullptr) element->HandleDestroy();
        // GetMessageW returns 0 for the quit message, which ends RunMessageLoop and starts its
        // deferred deletions.
        if (window == mainWindow) PostQuitMessage(0);
        break;
    case WM_MOVE:
        if (element != nullptr) element->HandleMove();
        break;
    case WM_SIZE:
        if (element != nullptr) element->HandleResize();
        break;
    case WM_ACTIVATE:
        if (form != nullptr) Activate(form, window);
        break;
    case kCompanionHandOver:
        if (form != nullptr) HandOverToCompanion(form, window);
        break;
    case WM_SETFOCUS:
        if (element != nullptr) element->HandleGotFocus();
        break;
    case WM_KILLFOCUS:
        if (element != nullptr) element->HandleLostFocus();
        break;
    case WM_PAINT:
        if (element != nullptr) element->HandlePaint();
        break;
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
        // A menu's loop is a modal loop too: play holds while it is open.
        if (element != nullptr) {
            element->HandleModalLoop(message == WM_ENTERMENULOOP);
            element->HandleMenuLoop(message == WM_ENTERMENULOOP);
        }
        break;
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
        if (element != nullptr) element->HandleModalLoop(message == WM_ENTERSIZEMOVE);
        break;
    case WM_CLOSE:
        // A closing hook that says no keeps the window.
        if (element != nullptr && !element->HandleClosing()) return 1;
        // DefWindowProcW answers WM_CLOSE by destroying the window.
        break;
    case WM_SHOWWINDOW:
        if (element != nullptr) {
            element->HandleShow();
            // A resize is reported as well, so layout done in onResize also runs when the window
            // is shown or hidden without a change of size.
            element->HandleResize();
        }
        break;
    case WM_SETCURSOR:
        if (element != nullptr && SetElementCursor(element, lParam)) return 1;
        break;
    case WM_DRAWITEM:
        if (PaintOwnerDrawnButton(wParam, lParam)) return 1;
        break;
    case WM_KEYDOWN:
        // Tab moves the focus and still reaches the element as an ordinary key.
        if (wParam == VK_TAB) MoveTabFocus(element, window);
        if (element != nullptr) element->HandleKeyDown(static_cast<int>(wParam));
        break;
    case WM_KEYUP:
        if (element != nullptr) element->HandleKeyUp(static_cast<int>(wParam));
        break;
    case WM_CHAR:
        if (element != nullptr && DeliverChar(element, static_cast<int>(wParam))) return 1;
        break;
    case WM_COMMAND:
        DispatchCommand(wParam, lParam);
        break;
    case WM_TIMER:
        DeliverTick(wParam);
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        if (element != nullptr) {
            // These messages go to the parent of the control being painted, so the element asked
            // is usually the form. The brush returned paints the control's background; null leaves
            // the choice to default processing.
            HBRUSH brush = element->HandleControlColor(reinterpret_cast<HDC>(wParam));
            if (brush != nullptr) return reinterpret_cast<LRESULT>(brush);
        }
        break;
    case WM_MOUSEMOVE:
        if (element != nullptr) MouseMoved(element, window, lParam);
        break;
    case WM_LBUTTONDOWN:
        if (element != nullptr) element->HandleLeftDown(px, py);
        break;
    case WM_LBUTTONUP:
        if (element != nullptr) element->HandleLeftUp(px, py);
        break;
    case WM_LBUTTONDBLCLK:
        if (element != nullptr) element->HandleLeftDoubleClick(px, py);
        break;
    case WM_RBUTTONDOWN:
        if (element != nullptr) element->HandleRightDown(px, py);
        break;
    case WM_RBUTTONUP:
        if (element != nullptr) element->HandleRightUp(px, py);
        break;
    case WM_RBUTTONDBLCLK:
        if (element != nullptr) element->HandleRightDoubleClick(px, py);
        break;
    case WM_MOUSEHOVER:
        if (element != nullptr) element->HandleMouseHover();
        break;
    case WM_MOUSELEAVE:
        // Cleared even without an element, so that the next move asks for tracking again.
        trackingMouse = false;
        if (element != nullptr) element->HandleMouseLeave();
        break;
    case WM_DPICHANGED:
        if (element != nullptr) {
            // wParam holds the new DPI, for example 144 at 150 percent, and lParam points to the
            // window rectangle the system suggests.
            element->HandleDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        }
        break;
    case WM_SYSKEYDOWN:
        // KF_ALTDOWN is clear for F10 pressed alone, which also arrives as a system key. Returning
        // 0 for a swallowed key keeps default processing from opening the menu.
        if (element != nullptr && element->HandleSystemKey(static_cast<int>(wParam), false,
                                                           (HIWORD(lParam) & KF_ALTDOWN) != 0)) {
            return 0;
        }
        break;
    case WM_SYSCHAR:
        if (element != nullptr && element->HandleSystemKey(static_cast<int>(wParam), true,
                                                           (HIWORD(lParam) & KF_ALTDOWN) != 0)) {
            return 0;
        }
        break;
    case WM_HOTKEY:
        if (form != nullptr) DispatchHotKey(form, window, wParam);
        break;
    default:
        break;
    }

    // A subclassed control still needs its own procedure to draw and edit, and CallWindowProcW is
    // the way to call one. Only locals are used here, so an element deleted by its handler is not
    // touched again.
    if (previous != nullptr) {
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace Kestrix
