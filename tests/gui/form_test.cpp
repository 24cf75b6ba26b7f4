/*
 * Checks forms against the real Win32 windows and classes behind them, mostly by asking the system
 * about a form's handle. The first tests cover the registered class, the style bits, creation,
 * deletion and hot keys, each on forms of its own. The last two run RunMessageLoop, where thread
 * timers and posted messages do the work while the test itself is blocked. Their callbacks can
 * reach only file-level variables, so a test must reset loopEvents, loopSteps or keysDown before
 * it starts the loop.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrix/gui/form.h"
#include "tests/support/window_fixture.h"

using namespace Kestrix;
using VelmoTest::ClassNameOf;
using VelmoTest::MakeForm;
using VelmoTest::ProgramInstance;

namespace {

// The structure is zeroed first, so a handle that is no brush reads as colour 0, which is black.
COLORREF BrushColour(HBRUSH brush) {
    LOGBRUSH look = {};
    GetObjectW(brush, sizeof(look), &look);
    return look.lbColor;
}

// The brush belongs to the window class and is shared by its windows, so callers may compare or
// inspect it but must not delete it.
HBRUSH ClassBrush(HWND window) {
    return reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
}

int closingCalls = 0;
// Answering false asks for the window to stay. The destructor test relies on this to show that a
// deleted form does not obey the answer.
bool CountAndRefuse(GUIElement*) {
    ++closingCalls;
    return false;
}

// Written by NotingForm, LoopStep and LoopGuard alike, so the order of the strings is the order in
// which things happened.
std::vector<std::string> loopEvents;

// A form that notes when it is about to go and when it has gone.
class NotingForm : public Form {
public:
    explicit NotingForm(const char* noteName) : Form(GetModuleHandleW(nullptr)), name(noteName) {}
    // Runs ahead of the base destructor, so the note is written before Form starts its own
    // cleanup.
    ~NotingForm() override { loopEvents.push_back(std::string(name) + " deleted"); }
    void BeforeDelete() override { loopEvents.push_back(std::string(name) + " before delete"); }
    // Only the pointer is kept, and the destructor still reads it, so the text must outlive the
    // form. String literals do.
    const char* name;
};

// Timer steps of the loop test, run from inside RunMessageLoop.
HWND otherWindow = nullptr;
int loopSteps = 0;
// The first tick destroys the other window and the second the main one, which ends the loop. Each
// note is pushed before its DestroyWindow call, so whatever the destruction sets off is listed
// after it. The timer repeats by itself and has to be killed at the second step.
void CALLBACK LoopStep(HWND, UINT, UINT_PTR timerId, DWORD) {
    ++loopSteps;
    if (loopSteps == 1) {
        loopEvents.push_back("other destroyed");
        DestroyWindow(otherWindow);
    } else if (loopSteps == 2) {
        loopEvents.push_back("main destroyed");
        KillTimer(nullptr, timerId);
        DestroyWindow(mainWindow);
    }
}

// Ends a loop that would otherwise never end, so a fault fails the test
// instead of hanging it.
void CALLBACK LoopGuard(HWND, UINT, UINT_PTR timerId, DWORD) {
    KillTimer(nullptr, timerId);
    loopEvents.push_back("guard fired");
    DestroyWindow(mainWindow);
}

std::vector<int> keysDown;
void RecordKeyDown(GUIElement*, int key) {
    keysDown.push_back(key);
}

}  // namespace

TEST(FormClass, EachFormRegistersAClassNamedAfterTheCounter) {
    auto first = MakeForm();
    auto second = MakeForm();
    nextElementId += 1;  // as a control or menu item made in between does
    auto third = MakeForm();
    // The class name takes the counter before it is raised and the id takes it after: the first
    // form is Window0 with id 1. After two forms the counter is 2, the extra step makes it 3, and
    // the third form becomes Window3 with id 4. The counter must therefore stand at 0 when the
    // test begins.
    EXPECT_EQ(ClassNameOf(first->hwnd), L"Window0");
    EXPECT_EQ(ClassNameOf(second->hwnd), L"Window1");
    EXPECT_EQ(ClassNameOf(third->hwnd), L"Window3");
    EXPECT_EQ(first->id, 1u);
    EXPECT_EQ(second->id, 2u);
    EXPECT_EQ(third->id, 4u);
    EXPECT_EQ(first->kind, "form");
}

TEST(FormClass, ClassRecordUsesTheToolkitProcedureAndTheFaceColour) {
    auto form = MakeForm();
    EXPECT_EQ(GetClassLongW(form->hwnd, GCL_STYLE),
              static_cast<DWORD>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    EXPECT_EQ(GetWindowLongPtrW(form->hwnd, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(&WindowProcedure));
    // GetSysColorBrush hands out one shared brush per system colour, so comparing handles is
    // enough here. The same holds for the shared arrow cursor below.
    EXPECT_EQ(ClassBrush(form->hwnd), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(form->hwnd, GCLP_HCURSOR)),
              LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
}

TEST(FormClass, ColourSetBeforeCreationBecomesTheClassBrush) {
    Form form(ProgramInstance());
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red. The form is built by hand
    // because MakeForm returns one whose window exists already, too late for the class brush.
    form.SetBackColor(0x0000FF);
    form.Create();
    HBRUSH brush = ClassBrush(form.hwnd);
    EXPECT_NE(brush, GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(BrushColour(brush), 0x0000FFu);
    EXPECT_FALSE(form.backPainted);
}

// A deleted form gives its class back, brush included, so a run that opens
// many dialogs does not pile up class objects.
TEST(FormClass, DeletedFormUnregistersItsClassAndItsBrush) {
    std::wstring className;
    HBRUSH brush = nullptr;
    {
        Form form(ProgramInstance());
        form.SetBackColor(0x00FF00);
        form.Create();
        // Name and brush are copied out while the form lives, since both are needed after the
        // scope has deleted it.
        className = form.className;
        brush = ClassBrush(form.hwnd);
    }
    WNDCLASSW record = {};
    EXPECT_FALSE(GetClassInfoW(ProgramInstance(), className.c_str(), &record));
    LOGBRUSH look = {};
    EXPECT_EQ(GetObjectW(brush, sizeof(look), &look), 0) << "the class brush was freed";
}

TEST(FormStyle, FlagsGiveTheStylesOfTheTable) {
    struct Case {
        const char* name;
        bool dialog, caption, minimizeBox, resizable, topmost, modalFrame, enabled;
        DWORD style;
        DWORD exStyle;
    };
    const DWORD framed = WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    const Case cases[] = {
        {"game window", false, true, true, false, true, false, true, framed | WS_MINIMIZEBOX, 0},
        {"resizable window", false, true, true, true, true, false, true,
         framed | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME, 0},
        {"window without minimize box", false, true, false, true, true, false, true,
         framed | WS_MAXIMIZEBOX | WS_THICKFRAME, 0},
        {"name dialog", true, true, false, false, false, false, true, framed,
         WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW},
        // Dialog mode only takes boxes away: minimizeBox adds none.
        {"topmost dialog", true, true, true, true, true, false, true, framed | WS_MAXIMIZEBOX,
         0x89},
        {"modal frame dialog", true, true, false, false, false, true, true, framed | 0x80, 0x81},
        {"modal frame ignored without dialog mode", false, true, false, false, true, true, true,
         framed, 0},
        // Visible as Create shows every form.
        {"popup whatever the boxes say", false, false, true, true, true, false, true,
         WS_POPUP | WS_VISIBLE, 0},
        {"disabled window", false, true, true, false, true, false, false,
         framed | WS_MINIMIZEBOX | WS_DISABLED, 0},
    };
    // The system adds bits of its own to what it reports (clip siblings for
    // top-level windows, the raised edge for framed ones): only the bits the
    // toolkit sets are compared.
    const DWORD addedStyle = WS_CLIPSIBLINGS;
    const DWORD addedExStyle = WS_EX_WINDOWEDGE;
    // Some flags depend on the mode. The game window has topmost set and still expects no extended
    // bits, so topmost counts only for dialogs. With a caption, resizable gives a maximize box in
    // both modes but the thick frame only outside dialog mode.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Create turns the flags into style bits, so every row needs a fresh form with its fields
        // set before that call.
        Form form(ProgramInstance(), row.dialog);
        form.caption = row.caption;
        form.minimizeBox = row.minimizeBox;
        form.resizable = row.resizable;
        form.topmost = row.topmost;
        form.modalFrameStyle = row.modalFrame;
        form.enabled = row.enabled;
        form.Create();
        ASSERT_TRUE(IsWindow(form.hwnd));
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(form.hwnd, GWL_STYLE)) & ~addedStyle,
                  row.style);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(form.hwnd, GWL_EXSTYLE)) & ~addedExStyle,
                  row.exStyle);
    }
}

TEST(FormMainWindow, TheFirstFormStaysTheMainWindow) {
    auto first = MakeForm();
    auto second = MakeForm();
    EXPECT_EQ(mainWindow, first->hwnd);
    second.reset();
    EXPECT_EQ(mainWindow, first->hwnd);
}

TEST(FormCreate, CreatedEventComesInsideWindowCreationBeforeTheFlag) {
    // The lambda captures nothing, so what it writes must have static storage. Statics outlive the
    // test body, hence the reset by hand.
    static bool createdSeen;
    static bool createdFlagThen;
    static HWND handleThen;
    createdSeen = false;
    Form form(ProgramInstance());
    form.onCreated = [](GUIElement* element, HWND window) {
        createdSeen = true;
        createdFlagThen = element->created;
        handleThen = window;
    };
    form.Create();
    EXPECT_TRUE(createdSeen);
    EXPECT_FALSE(createdFlagThen);
    EXPECT_EQ(handleThen, form.hwnd);
    EXPECT_TRUE(IsWindowVisible(form.hwnd));

    HWND window = form.hwnd;
    // A second Create must change nothing: the window stays the same and no new id is drawn.
    form.Create();
    EXPECT_EQ(form.hwnd, window);
    EXPECT_EQ(form.id, 1u);
}

TEST(FormDestructor, ClosesThroughTheClosingHookAndDestroysAnyway) {
    closingCalls = 0;
    auto form = MakeForm();
    form->onClosing = CountAndRefuse;
    HWND window = form->hwnd;
    // The handle was saved above because the form is gone after this line. The hook is asked
    // exactly once, and its refusal does not keep the window.
    form.reset();
    EXPECT_EQ(closingCalls, 1);
    EXPECT_FALSE(IsWindow(window));
}

TEST(FormHotKeys, RegisteredWhileListedAndReleasedAfterwards) {
    auto form = MakeForm();
    form->hotKeys.push_back({MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F9, nullptr});
    form->hotKeys.push_back({MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F10, nullptr});
    form->RegisterHotKeys();
    // A second registration of a taken combination fails.
    EXPECT_FALSE(RegisterHotKey(nullptr, 77, MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F10));
    form->UnregisterHotKeys();
    EXPECT_FALSE(UnregisterHotKey(form->hwnd, 1));
    EXPECT_FALSE(UnregisterHotKey(form->hwnd, 2));
    // A combination can be held only once in the whole system, so success here proves that the
    // form has let go of F10. The test then releases it again for later tests.
    ASSERT_TRUE(RegisterHotKey(nullptr, 77, MOD_CONTROL | MOD_ALT | MOD_SHIFT, VK_F10));
    UnregisterHotKey(nullptr, 77);
}

TEST(MessageLoop, EndsWithTheMainWindowThenRunsTheDeferredDeletes) {
    loopEvents.clear();
    loopSteps = 0;
    auto main = std::make_unique<NotingForm>("main");
    // Has to be created before the other form, because the first one becomes mainWindow, which
    // LoopStep destroys last.
    main->Create();
    NotingForm* other = new NotingForm("other");
    other->Create();
    otherWindow = other->hwnd;
    // From here the list owns the form, and the test must not delete it.
    deferredDeletes.push_back(other);
    // Gives the loop an ordinary message while the delete is still waiting. If deletes ran after
    // each message, "other before delete" would come ahead of "other destroyed".
    PostMessageW(main->hwnd, WM_NULL, 0, 0);
    // Without a window, SetTimer ignores the id passed in and picks one itself. LoopStep therefore
    // kills the id it receives, and the guard's id is kept from the return value.
    SetTimer(nullptr, 0, 30, LoopStep);
    UINT_PTR guard = SetTimer(nullptr, 0, 5000, LoopGuard);

    RunMessageLoop(main.get());
    // A guard left running could fire in a later test's loop and destroy that test's main window.
    KillTimer(nullptr, guard);

    // The main form is still held by its pointer, so its own notes are absent. Had the guard ended
    // the loop, "guard fired" would stand in the list.
    EXPECT_EQ(loopEvents, (std::vector<std::string>{"other destroyed", "main destroyed",
                                                    "other before delete", "other deleted"}));
    EXPECT_TRUE(deferredDeletes.empty());
}

TEST(MessageLoop, DialogModeMainFormLeavesKeysToTheDialogManager) {
    struct Case {
        const char* name;
        bool dialogMode;
        std::vector<int> keysSeen;
    };
    for (const Case& row : {Case{"window", false, {VK_ESCAPE}}, Case{"dialog", true, {}}}) {
        SCOPED_TRACE(row.name);
        keysDown.clear();
        Form form(ProgramInstance(), row.dialogMode);
        form.onKeyDown = RecordKeyDown;
        form.Create();
        // Posted messages keep their order, so the key is handled before the close ends the loop.
        PostMessageW(form.hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageW(form.hwnd, WM_CLOSE, 0, 0);
        UINT_PTR guard = SetTimer(nullptr, 0, 5000, LoopGuard);
        // The loop ends when the window in mainWindow is destroyed, so this form must be that
        // window for its WM_CLOSE, or the guard, to end it.
        mainWindow = form.hwnd;
        RunMessageLoop(&form);
        KillTimer(nullptr, guard);
        EXPECT_EQ(keysDown, row.keysSeen);
    }
}
