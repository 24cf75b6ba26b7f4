#include "tests/velmo/velmo_fixture.h"

namespace {

using GameFlowSerialTest = VelmoTest::VelmoFixture;

// N arrives between two ticks, outside any frame: the picture must still
// reach the window and not only the back buffer.
TEST_F(GameFlowSerialTest, NextLevelPictureReachesTheScreenAtOnce) {
    StartGame();
    TickNow();
    SetForegroundWindow(form->hwnd);
    VelmoTest::PumpMessages();
    form->OnChar('N');
    HDC screen = GetDC(form->hwnd);
    const COLORREF shown = GetPixel(screen, 400, 320);
    ReleaseDC(form->hwnd, screen);
    EXPECT_EQ(shown, VelmoTest::PicturePixel("livello.bmp", 400, 320));
}

}  // namespace
