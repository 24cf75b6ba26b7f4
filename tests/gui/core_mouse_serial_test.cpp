/*
 * Checks that a form asks the system for hover and leave notices once per visit of the mouse,
 * guarded by a shared flag. The test sends mouse messages directly and queries the system for what
 * is really being tracked.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include "kestrix/gui/window_procedure.h"
#include "tests/support/window_fixture.h"

using namespace Kestrix;
using VelmoTest::MakeForm;
using VelmoTest::PumpMessages;

namespace {

// What the system is tracking now, for the calling thread.
TRACKMOUSEEVENT TrackingNow() {
    // With TME_QUERY the call requests nothing and fills the structure with the current tracking
    // instead.
    TRACKMOUSEEVENT query = {};
    query.cbSize = sizeof(query);
    query.dwFlags = TME_QUERY;
    TrackMouseEvent(&query);
    return query;
}

void CancelTracking(HWND window) {
    TRACKMOUSEEVENT cancel = {};
    cancel.cbSize = sizeof(cancel);
    cancel.dwFlags = TME_CANCEL | TME_HOVER | TME_LEAVE;
    cancel.hwndTrack = window;
    TrackMouseEvent(&cancel);
}

int hovers = 0;

}  // namespace

TEST(CoreMouse, OneTrackingRequestUntilTheMouseLeaves) {
    auto form = MakeForm(100, 100, 300, 200);
    form->onMouseHover = [](GUIElement*) { ++hovers; };
    SetForegroundWindow(form->hwnd);
    RECT outer;
    GetWindowRect(form->hwnd, &outer);
    // The real cursor has to rest on the window, since the system would otherwise report a leave
    // at once.
    SetCursorPos((outer.left + outer.right) / 2, (outer.top + outer.bottom) / 2);
    PumpMessages(100);
    // Moving the cursor may already have started tracking, so both the request and the flag are
    // reset to a known state.
    CancelTracking(form->hwnd);
    trackingMouse = false;

    const LPARAM inside = MAKELPARAM(100, 80);
    SendMessageW(form->hwnd, WM_MOUSEMOVE, 0, inside);
    EXPECT_TRUE(trackingMouse);
    TRACKMOUSEEVENT tracked = TrackingNow();
    EXPECT_EQ(tracked.dwFlags & (TME_HOVER | TME_LEAVE), static_cast<DWORD>(TME_HOVER | TME_LEAVE));
    EXPECT_EQ(tracked.hwndTrack, form->hwnd);

    // The flag stands for the request: no second one while it is set.
    CancelTracking(form->hwnd);
    SendMessageW(form->hwnd, WM_MOUSEMOVE, 0, inside);
    EXPECT_TRUE(trackingMouse);
    // The request was cancelled behind the form's back, so an empty answer proves that the second
    // move made no new one.
    EXPECT_EQ(TrackingNow().dwFlags & (TME_HOVER | TME_LEAVE), 0u);

    SendMessageW(form->hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(trackingMouse);
    SendMessageW(form->hwnd, WM_MOUSEMOVE, 0, inside);
    EXPECT_TRUE(trackingMouse);
    EXPECT_EQ(TrackingNow().dwFlags & TME_LEAVE, static_cast<DWORD>(TME_LEAVE));

    // Resting over the window reports one hover.
    hovers = 0;
    PumpMessages(1000);
    EXPECT_EQ(hovers, 1);
}
