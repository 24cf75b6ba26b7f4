/*
 * Checks focus handling on a form with three edit boxes: the order of the callbacks when a box
 * loses the focus, and the movement by Tab and Shift+Tab. The callbacks capture nothing, so they
 * record into vectors of static lifetime, which are cleared before the step under test.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrix/gui/form.h"
#include "tests/support/window_fixture.h"

using namespace Kestrix;
using VelmoTest::MakeForm;
using VelmoTest::PumpMessages;
using VelmoTest::WindowEditProbe;

namespace {

std::vector<std::string> events;

// Changes the key table of the calling thread only, which is what GetKeyState reads; the high bit
// means held down. Call it with false afterwards, or Shift stays down for the tests that follow.
void HoldShift(bool held) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

// A foreground form holding three edit boxes, each a tab stop.
struct EditRow {
    std::unique_ptr<Form> form = MakeForm();
    WindowEditProbe first{form.get()};
    WindowEditProbe second{form.get()};
    WindowEditProbe third{form.get()};

    // Creation order sets the tab order here: first, second, third.
    EditRow() {
        second.y = 40;
        third.y = 70;
        first.Create();
        second.Create();
        third.Create();
        SetForegroundWindow(form->hwnd);
        PumpMessages(50);
    }
};

}  // namespace

TEST(CoreFocus, TextChangeIsReportedWhenTheFocusLeaves) {
    EditRow row;
    row.first.onLostFocus = [](GUIElement*) { events.push_back("lostFocus"); };
    row.first.onTextChanged = [](GUIElement*) { events.push_back("textChanged"); };

    SetFocus(row.first.hwnd);
    ASSERT_EQ(GetFocus(), row.first.hwnd);
    SetWindowTextW(row.first.hwnd, L"MARIO");
    events.clear();
    SetFocus(row.second.hwnd);
    // The change is reported once, on leaving the box, and after the loss of focus.
    EXPECT_EQ(events, (std::vector<std::string>{"lostFocus", "textChanged"}));

    // Typed and then put back before leaving: no change.
    SetFocus(row.first.hwnd);
    SetWindowTextW(row.first.hwnd, L"LUIGI");
    SetWindowTextW(row.first.hwnd, L"MARIO");
    events.clear();
    SetFocus(row.second.hwnd);
    // What counts is the text on entry against the text on leaving, not whether it was modified in
    // between.
    EXPECT_EQ(events, std::vector<std::string>{"lostFocus"});
}

TEST(CoreFocus, TabMovesToTheNextTabStopAndStillReachesKeyDown) {
    struct Case {
        const char* name;
        bool shift;
        int expected;  // 0 first, 2 third
    };
    for (const Case& step : {Case{"tab", false, 2}, Case{"shift tab", true, 0}}) {
        SCOPED_TRACE(step.name);
        EditRow row;
        static std::vector<int> keys;
        keys.clear();
        row.second.onKeyDown = [](GUIElement*, int key) { keys.push_back(key); };
        // Starting in the middle box gives each direction a different target.
        SetFocus(row.second.hwnd);
        HoldShift(step.shift);
        SendMessageW(row.second.hwnd, WM_KEYDOWN, VK_TAB, 1);
        HoldShift(false);
        HWND expected = step.expected == 0 ? row.first.hwnd : row.third.hwnd;
        EXPECT_EQ(GetFocus(), expected);
        EXPECT_EQ(keys, std::vector<int>{VK_TAB});
    }
}
