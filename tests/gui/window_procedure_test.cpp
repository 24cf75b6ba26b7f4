/*
 * Sends messages to real windows and checks which element WindowProcedure hands them to and what
 * it answers. SendMessageW runs the procedure before it returns, so callbacks have left their
 * notes in events by the next line; a posted quit has to be fetched from the queue with
 * QuitPosted. Tests clear the shared list right before the messages they judge, so earlier notes
 * do not count. Other tests cover the lookups by handle and id, and windows without a living
 * element.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrix/gui/controls.h"
#include "kestrix/gui/form.h"
#include "kestrix/gui/menus.h"
#include "kestrix/gui/window_procedure.h"
#include "tests/support/window_fixture.h"

using namespace Kestrix;
using VelmoTest::MakeForm;
using VelmoTest::ProgramInstance;
using VelmoTest::WindowEditProbe;
using VelmoTest::WindowTextOf;

namespace {

std::vector<std::string> events;

void Note(const std::string& what) {
    events.push_back(what);
}
// Starts with a blank, so a name and its numbers join up as in "leftDown -5 7".
std::string Numbers(int a, int b) {
    return " " + std::to_string(a) + " " + std::to_string(b);
}

// Every event callback of an element, each noting its name and arguments.
void WireAll(GUIElement& element) {
    element.onLeftUp = [](GUIElement*, HWND, int x, int y) { Note("leftUp" + Numbers(x, y)); };
    element.onLeftDown = [](GUIElement*, HWND, int x, int y) { Note("leftDown" + Numbers(x, y)); };
    element.onLeftDoubleClick = [](GUIElement*, HWND, int x, int y) {
        Note("leftDouble" + Numbers(x, y));
    };
    element.onRightUp = [](GUIElement*, HWND, int x, int y) { Note("rightUp" + Numbers(x, y)); };
    element.onRightDown = [](GUIElement*, HWND, int x, int y) {
        Note("rightDown" + Numbers(x, y));
    };
    element.onRightDoubleClick = [](GUIElement*, HWND, int x, int y) {
        Note("rightDouble" + Numbers(x, y));
    };
    element.onKeyUp = [](GUIElement*, int key) { Note("keyUp " + std::to_string(key)); };
    element.onKeyDown = [](GUIElement*, int key) { Note("keyDown " + std::to_string(key)); };
    // True lets the character go on to default processing; false would swallow it.
    element.onChar = [](GUIElement*, int ch) {
        Note("char " + std::to_string(ch));
        return true;
    };
    element.onMove = [](GUIElement*) { Note("move"); };
    element.onResize = [](GUIElement*) { Note("resize"); };
    element.onPaint = [](GUIElement*) { Note("paint"); };
    // Refuses every close, so a test that wants WM_CLOSE to succeed has to clear this hook first.
    element.onClosing = [](GUIElement*) {
        Note("closing");
        return false;
    };
    element.onDestroy = [](GUIElement*) { Note("destroy"); };
    element.onGotFocus = [](GUIElement*) { Note("gotFocus"); };
    element.onLostFocus = [](GUIElement*) { Note("lostFocus"); };
    element.onActivate = [](GUIElement*) { Note("activate"); };
    element.onDeactivate = [](GUIElement*) { Note("deactivate"); };
    element.onTextChanged = [](GUIElement*) { Note("textChanged"); };
    element.onMouseMove = [](GUIElement*, int x, int y) { Note("mouseMove" + Numbers(x, y)); };
    element.onMouseHover = [](GUIElement*) { Note("mouseHover"); };
    element.onMouseLeave = [](GUIElement*) { Note("mouseLeave"); };
}

// Takes the quit out of the queue, so a second call in a row returns false. A quit left behind
// would end the next message loop of the same thread.
bool QuitPosted() {
    MSG message;
    return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// This and SwallowChar are the two answers a character hook can give. Neither writes a note, so
// the character test sees only what the parent noted.
bool LetCharGo(GUIElement*, int) {
    return true;
}
bool SwallowChar(GUIElement*, int) {
    return false;
}

int ticks = 0;
void CountTick(Timer*) {
    ++ticks;
}

}  // namespace

TEST(WindowProcedureLookup, FindsByHandleByIdAndMenuItemsOnly) {
    auto first = MakeForm();
    auto second = MakeForm();
    EXPECT_EQ(FindByHandle(first->hwnd), first.get());
    EXPECT_EQ(FindByHandle(second->hwnd), second.get());
    // The handle field is no key: only the window's own binding is.
    second->hwnd = first->hwnd;
    EXPECT_EQ(FindByHandle(first->hwnd), first.get());
    EXPECT_EQ(FindByHandle(reinterpret_cast<HWND>(0x20)), nullptr);
    EXPECT_EQ(FindByHandle(nullptr), nullptr);
    // A window of the desktop is not one of this process's.
    EXPECT_EQ(FindByHandle(GetDesktopWindow()), nullptr);

    // With the same id on two forms, the one made first is found. FindMenuItem passes over both,
    // as neither is a menu item.
    first->id = 7;
    second->id = 7;
    EXPECT_EQ(FindById(7), first.get());
    EXPECT_EQ(FindById(8), nullptr);
    EXPECT_EQ(FindMenuItem(7), nullptr);

    SubMenu item(nullptr, "&Esci");
    // Form and item now share an id. FindById returns the older form, while FindMenuItem skips it
    // and still reaches the item, so menu commands need the second lookup.
    first->id = item.id;
    EXPECT_EQ(FindById(item.id), first.get());
    EXPECT_EQ(FindMenuItem(item.id), &item);
}

// A window of the toolkit's procedure that no element owns, made while the
// newest element is a form without a window yet: a guess by creation order
// would hand it this window's creation, and every message after.
TEST(WindowProcedureLookup, AWindowNoElementOwnsReachesNoElement) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = ProgramInstance();
    windowClass.lpszClassName = L"UnownedWindow";
    RegisterClassW(&windowClass);

    auto form = MakeForm();
    Form waiting(ProgramInstance());
    // Every callback is wired, so a message that went astray to this form would leave a note.
    WireAll(waiting);
    waiting.onCreated = [](GUIElement*, HWND) { Note("created"); };
    events.clear();

    HWND unowned = CreateWindowExW(0, L"UnownedWindow", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                   nullptr, nullptr, ProgramInstance(), nullptr);
    ASSERT_NE(unowned, nullptr);
    EXPECT_EQ(FindByHandle(unowned), nullptr);
    const UINT messages[] = {WM_KEYDOWN, WM_KEYUP,    WM_CHAR,      WM_MOVE,      WM_SIZE,
                             WM_PAINT,   WM_SETFOCUS, WM_KILLFOCUS, WM_MOUSEMOVE, WM_LBUTTONUP};
    for (UINT message : messages) {
        SendMessageW(unowned, message, 'x', 0);
    }
    // With no element to say no, default processing closes the window.
    SendMessageW(unowned, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(unowned));
    // The streamed part is evaluated only when the check fails, which means the list has a first
    // entry to show.
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(waiting.hwnd, nullptr);
    // Comes after the window is gone, since a class cannot be unregistered while one of its
    // windows exists.
    UnregisterClassW(L"UnownedWindow", ProgramInstance());
}

TEST(WindowProcedureDispatch, MessagesReachTheirOperationsWithSignedCoordinates) {
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<std::string> expected;
    };
    // Each coordinate is packed into 16 bits, so -5 travels as 0xFFFB. Read as unsigned it would
    // come out as 65531, which the expected text "-5 7" rules out.
    const LPARAM leftAbove = MAKELPARAM(-5, 7);
    const Case cases[] = {
        {WM_LBUTTONDOWN, 0, leftAbove, {"leftDown -5 7"}},
        {WM_LBUTTONUP, 0, leftAbove, {"leftUp -5 7"}},
        {WM_LBUTTONDBLCLK, 0, leftAbove, {"leftDouble -5 7"}},
        // Well inside the client area: a right click over the caption
        // would open the system menu, a modal loop.
        {WM_RBUTTONDOWN, 0, MAKELPARAM(30, 40), {"rightDown 30 40"}},
        {WM_RBUTTONUP, 0, MAKELPARAM(30, 40), {"rightUp 30 40"}},
        {WM_RBUTTONDBLCLK, 0, MAKELPARAM(30, 40), {"rightDouble 30 40"}},
        {WM_KEYDOWN, VK_LEFT, 0, {"keyDown 37"}},
        {WM_KEYUP, VK_RIGHT, 0, {"keyUp 39"}},
        {WM_CHAR, 'g', 0, {"char 103"}},
        {WM_MOVE, 0, 0, {"move"}},
        {WM_SIZE, 0, 0, {"resize"}},
        {WM_SHOWWINDOW, TRUE, 0, {"resize"}},
        {WM_PAINT, 0, 0, {"paint"}},
        {WM_SETFOCUS, 0, 0, {"gotFocus"}},
        {WM_KILLFOCUS, 0, 0, {"lostFocus"}},
        {WM_MOUSEMOVE, 0, MAKELPARAM(-1, 2), {"mouseMove -1 2"}},
        {WM_MOUSEHOVER, 0, 0, {"mouseHover"}},
        {WM_MOUSELEAVE, 0, 0, {"mouseLeave"}},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0, {}},
        {WM_NOTIFY, 0, 0, {}},
    };
    auto form = MakeForm();
    WireAll(*form);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.message);
        events.clear();
        SendMessageW(form->hwnd, row.message, row.wParam, row.lParam);
        // The whole list is compared, so a message that sets off a second callback fails too. The
        // wheel and notify rows expect an empty list.
        EXPECT_EQ(events, row.expected);
    }
}

TEST(WindowProcedureDispatch, MoveRefreshesThePosition) {
    auto form = MakeForm(50, 50);
    // The zero size is ignored because of SWP_NOSIZE. The position is fresh as soon as the call
    // returns, without pumping messages. WM_MOVE itself carries the corner of the client area,
    // whereas the expected 120 and 90 are the corner of the whole window.
    SetWindowPos(form->hwnd, nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(form->x, 120);
    EXPECT_EQ(form->y, 90);
}

TEST(WindowProcedureClose, ClosingHookDecidesWhetherTheWindowGoes) {
    auto form = MakeForm();
    WireAll(*form);
    events.clear();
    // The procedure answers 1 when the hook refuses, and default processing, which would destroy
    // the window, is skipped.
    EXPECT_EQ(SendMessageW(form->hwnd, WM_CLOSE, 0, 0), 1);
    EXPECT_TRUE(IsWindow(form->hwnd));
    EXPECT_EQ(events, std::vector<std::string>{"closing"});
    EXPECT_FALSE(QuitPosted());

    // Without a hook nothing objects to the close.
    form->onClosing = nullptr;
    events.clear();
    SendMessageW(form->hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(form->hwnd));
    // An active window is deactivated on the way; the destroy comes last.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "destroy");
    EXPECT_TRUE(form->destroyed);
    // This is the first form of the test and so the main window, which is why its destruction
    // posts a quit.
    EXPECT_TRUE(QuitPosted());
}

TEST(WindowProcedureDestroy, OnlyTheMainWindowPostsTheQuit) {
    auto mainForm = MakeForm();
    auto other = MakeForm();
    WireAll(*other);
    events.clear();
    DestroyWindow(other->hwnd);
    EXPECT_TRUE(other->destroyed);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "destroy");
    EXPECT_FALSE(QuitPosted());

    // Also when the main window's element is gone already.
    HWND window = mainForm->hwnd;
    // Clearing the flag lets the window outlive its element. The quit must then follow from the
    // handle in mainWindow, not from finding an element.
    mainForm->created = false;
    mainForm.reset();
    DestroyWindow(window);
    EXPECT_TRUE(QuitPosted());
}

TEST(WindowProcedureChar, SwallowedCharsSkipDefaultProcessingAndMayBeForwarded) {
    struct Case {
        const char* name;
        bool childLetsGo;
        bool parentForwarded;
        const wchar_t* editText;
        std::vector<std::string> parentSaw;
    };
    const Case cases[] = {
        {"let through", true, false, L"x", {}},
        {"swallowed", false, false, L"", {}},
        {"forwarded, parent's no ignored", true, true, L"x", {"parent 120"}},
        {"forwarded and swallowed", false, true, L"", {"parent 120"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto form = MakeForm();
        form->forwardChars = row.parentForwarded;
        form->onChar = [](GUIElement*, int ch) {
            Note("parent " + std::to_string(ch));
            return false;
        };
        WindowEditProbe edit(form.get());
        edit.Create();
        // Each row has a fresh edit control, so its text afterwards shows whether this one
        // character got through.
        edit.onChar = row.childLetsGo ? LetCharGo : SwallowChar;
        events.clear();
        // Character 'x' is 120. In the last row the parent notes "parent 120", the child's false
        // stops the character, the edit stays empty and the result is 1. In the third row the
        // parent also says false, yet the text becomes "x": only the child's answer counts.
        LRESULT result = SendMessageW(edit.hwnd, WM_CHAR, 'x', 1);
        // When the character is let through, the result is the edit control's own and is not
        // checked.
        if (!row.childLetsGo) {
            EXPECT_EQ(result, 1);
        }
        EXPECT_EQ(WindowTextOf(edit.hwnd), row.editText);
        EXPECT_EQ(events, row.parentSaw);
    }
}

TEST(WindowProcedureTimer, TickGoesOnlyToATimerWithACallback) {
    auto form = MakeForm();
    Timer timer(form.get());
    // The ids are set by hand and the messages sent directly, so no system timer has to run and
    // the count does not depend on time.
    timer.id = 40;
    timer.onTick = CountTick;
    Timer silent(form.get());
    silent.id = 41;
    form->id = 42;
    ticks = 0;
    // 40 is a timer with a callback, 41 a timer without one, 42 belongs to the form and 43 to
    // nothing. Only the first may count, and the others must pass without effect.
    for (WPARAM id : {40, 41, 42, 43}) {
        SendMessageW(form->hwnd, WM_TIMER, id, 0);
    }
    EXPECT_EQ(ticks, 1);
}

TEST(WindowProcedureCommand, CheckableItemTogglesBeforeItsCommandRuns) {
    // Static because the capturing-free command below writes to it, and cleared because it keeps
    // its content between runs.
    static std::vector<bool> seen;
    seen.clear();
    auto form = MakeForm();
    MenuBar bar(form.get());
    Menu menu("&Opzioni", &bar);
    SubMenu item(&menu, "&Abilita Joystick");
    item.checkable = true;
    bar.Create();
    item.onCommand = [](GUIElement* element) {
        seen.push_back(static_cast<SubMenu*>(element)->IsChecked());
    };
    // Asks the native menu, so the tick on screen is checked apart from the item's own checkState.
    auto menuChecked = [&]() {
        return (GetMenuState(menu.menuHandle, item.id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    };

    // The item starts unchecked. The first command ticks it and the callback already sees true;
    // the second unticks it and the callback sees false. Toggling after the callback would record
    // the two the other way round.
    SendMessageW(form->hwnd, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
    EXPECT_TRUE(item.checkState);
    EXPECT_TRUE(menuChecked());
    SendMessageW(form->hwnd, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
    EXPECT_FALSE(menuChecked());
    // An accelerator with the same identifier does nothing.
    SendMessageW(form->hwnd, WM_COMMAND, MAKEWPARAM(item.id, 1), 0);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(menuChecked());
}

TEST(WindowProcedureCommand, PlainItemRunsItsCommandUnchecked) {
    static int commands;
    commands = 0;
    auto form = MakeForm();
    MenuBar bar(form.get());
    Menu menu("&File", &bar);
    SubMenu item(&menu, "&Esci");
    bar.Create();
    item.onCommand = [](GUIElement*) { ++commands; };
    // checkable was never set on this item, so the command runs but neither checkState nor the
    // native tick may change.
    SendMessageW(form->hwnd, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
    EXPECT_EQ(commands, 1);
    EXPECT_FALSE(item.checkState);
    EXPECT_EQ(GetMenuState(menu.menuHandle, item.id, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST(WindowProcedureCommand, ControlCommandsGoToTheControlOfTheWindow) {
    static std::vector<GUIElement*> pressed;
    pressed.clear();
    auto form = MakeForm();
    Button button(form.get(), "OK");
    button.Create();
    button.onCommand = [](GUIElement* element) { pressed.push_back(element); };
    WindowEditProbe edit(form.get());
    edit.Create();

    // The button answers BM_CLICK by sending its parent a WM_COMMAND with its own handle in
    // lParam, so this goes the full way through the form's procedure and back to the button.
    SendMessageW(button.hwnd, BM_CLICK, 0, 0);
    EXPECT_EQ(pressed, std::vector<GUIElement*>{&button});
    // Not a command element, and a window of no element: nothing.
    SendMessageW(form->hwnd, WM_COMMAND, MAKEWPARAM(edit.id, EN_CHANGE),
                 reinterpret_cast<LPARAM>(edit.hwnd));
    SendMessageW(form->hwnd, WM_COMMAND, MAKEWPARAM(99, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDesktopWindow()));
    EXPECT_EQ(pressed.size(), 1u);
}

TEST(WindowProcedureDrawItem, OwnerDrawnButtonsArePaintedAndAnswered) {
    auto form = MakeForm();
    Button button(form.get(), "OK");
    button.ownerDrawn = true;
    button.Create();

    const COLORREF marker = RGB(255, 0, 255);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context on purpose: a new memory context starts with a monochrome
    // bitmap, and one made to match it could not hold the marker colour.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 80, 30);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);

    struct Case {
        const char* name;
        UINT type;
        unsigned int id;
        LRESULT result;
        bool painted;
    };
    const Case cases[] = {
        {"button", ODT_BUTTON, button.id, 1, true},
        {"menu item of the same id", ODT_MENU, button.id, 0, false},
        {"identifier of a form", ODT_BUTTON, form->id, 0, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Repainted with the marker for every row, so that drawing from an earlier row cannot pass
        // for drawing in this one.
        RECT whole = {0, 0, 80, 30};
        HBRUSH fill = CreateSolidBrush(marker);
        FillRect(dc, &whole, fill);
        DeleteObject(fill);

        DRAWITEMSTRUCT item = {};
        item.CtlType = row.type;
        item.CtlID = row.id;
        item.itemAction = ODA_DRAWENTIRE;
        // The same real button in all rows, also in those that must be turned down. The answer
        // therefore has to come from CtlType and CtlID, not from this handle.
        item.hwndItem = button.hwnd;
        item.hDC = dc;
        item.rcItem = whole;
        EXPECT_EQ(SendMessageW(form->hwnd, WM_DRAWITEM, row.id, reinterpret_cast<LPARAM>(&item)),
                  row.result);
        // The pixel lies in the middle of the 80 by 30 area. Any colour but the marker there means
        // that something was painted.
        EXPECT_EQ(GetPixel(dc, 40, 15) != marker, row.painted);
    }

    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back in
    // first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(WindowProcedureCursor, CursorFlagsRuleTheClientAreaOnly) {
    struct Case {
        const char* name;
        bool hand, wait;
        WORD hitTest;
        bool answered;
        // A pointer to the handle variable, so that the row is compared with the cursor held there
        // at the time of the check.
        HCURSOR* expected;
    };
    auto form = MakeForm();
    SendMessageW(form->hwnd, WM_NULL, 0, 0);  // the first message loads the cursors
    ASSERT_NE(waitCursorHandle, nullptr);
    ASSERT_NE(handCursorHandle, nullptr);
    HCURSOR arrow = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    const Case cases[] = {
        {"hand wins over wait", true, true, HTCLIENT, true, &handCursorHandle},
        {"wait", false, true, HTCLIENT, true, &waitCursorHandle},
        {"no flag", false, false, HTCLIENT, false, &arrow},
        {"outside the client area", true, true, HTCAPTION, false, &arrow},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        form->SetHandCursor(row.hand);
        form->SetWaitCursor(row.wait);
        // Done after the flags are set, so the cursor found below can only come from the
        // WM_SETCURSOR message.
        SetCursor(nullptr);
        LRESULT result =
            SendMessageW(form->hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(form->hwnd),
                         MAKELPARAM(row.hitTest, WM_MOUSEMOVE));
        // In the other rows default processing gives the result, so only the cursor is checked
        // there: the arrow of the window class, even with both flags set over the caption.
        if (row.answered) {
            EXPECT_EQ(result, 1);
        }
        EXPECT_EQ(GetCursor(), *row.expected);
    }
}

TEST(WindowProcedureDeletedElement, ItsWindowGetsDefaultProcessingOnly) {
    auto form = MakeForm();
    auto edit = std::make_unique<WindowEditProbe>(form.get());
    edit->Create();
    edit->onChar = [](GUIElement*, int) {
        Note("deleted element reached");
        return false;
    };
    HWND window = edit->hwnd;
    // Deleting the control's element leaves its window standing, as the assertion below requires.
    // The window must no longer lead to the dead element.
    edit.reset();
    // The newest element left has a window, so the creation fallback stays out.
    auto newest = MakeForm();
    ASSERT_TRUE(IsWindow(window));

    events.clear();
    // A swallowed character would answer 1. Here the edit control handles it by itself and returns
    // 0.
    EXPECT_EQ(SendMessageW(window, WM_CHAR, 'x', 1), 0);
    EXPECT_TRUE(events.empty());
    // Setting the text replaces whatever the character before left in the box, so the window still
    // works as a plain edit control.
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"ciao"));
    EXPECT_EQ(WindowTextOf(window), L"ciao");

    // The flag is global and not part of an element, so the leave message has to clear it even
    // when no element is found for the window.
    trackingMouse = true;
    SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(trackingMouse);
}
