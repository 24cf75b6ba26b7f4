// The game window zoomed and full screen: what reaches the window, how it is
// repaired, and where the window goes. The window must be unobscured, so
// these run one at a time.
#include <gtest/gtest.h>

#include "kestrix/game/form_games.h"

namespace {

using Kestrix::FormGames;
using Kestrix::FullScreenWay;

// The buffer never holds this colour, so wherever the window still shows it, nothing has been
// copied there.
const COLORREF seam = RGB(255, 255, 0);
const COLORREF blue = RGB(0, 0, 200);
const COLORREF red = RGB(200, 0, 0);
const COLORREF black = RGB(0, 0, 0);

// Each test starts at zoom 2 with a known picture that is in the buffer only. The fills bypass the
// window, so it shows them only after ShowBuffer or a repair has copied them over.
class ZoomedGameTest : public testing::Test {
protected:
    ZoomedGameTest() : game(GetModuleHandleW(nullptr), "Prova") {
        game.FitClientArea();
        SetForegroundWindow(game.hwnd);
        game.SetWindowZoom(2);
        { const Kestrix::FrameScope first(game); }
        // A blue buffer with a red patch and the marker.
        game.bufferDrawing->FillRectangle(0, 0, 0, 0, 800, 640, blue);
        game.bufferDrawing->FillRectangle(0, 0, 0, 0, 40, 20, red);
        game.bufferDrawing->FillRectangle(0, 0, 100, 100, 40, 20, red);
        // Comes last, because the red patch at the origin covers the pixels the marker needs.
        Kestrix::StampMarker(*game.bufferDrawing);
    }

    SIZE Client() {
        RECT client = {};
        GetClientRect(game.hwnd, &client);
        return SIZE{client.right, client.bottom};
    }

    // GetPixel gives CLR_INVALID outside the clipping region, so the place asked for must be
    // visible.
    COLORREF ScreenAt(int x, int y) {
        HDC screen = GetDC(game.hwnd);
        const COLORREF colour = GetPixel(screen, x, y);
        ReleaseDC(game.hwnd, screen);
        return colour;
    }

    // Draws on the window behind the game's back: the buffer stays as it was, and the window loses
    // its picture together with the marker.
    void PaintScreen(COLORREF colour) {
        HDC screen = GetDC(game.hwnd);
        HBRUSH brush = CreateSolidBrush(colour);
        const SIZE size = Client();
        const RECT all = {0, 0, size.cx, size.cy};
        FillRect(screen, &all, brush);
        DeleteObject(brush);
        ReleaseDC(game.hwnd, screen);
    }

    // Whether the window shows the buffer in ZOOM x ZOOM blocks from ORIGIN,
    // read at a spread of the picture's pixels, each block at its four corners.
    testing::AssertionResult ShowsBufferZoomed(int zoom, POINT origin) {
        HDC screen = GetDC(game.hwnd);
        testing::AssertionResult result = testing::AssertionSuccess();
        // Steps of 7 and 9 read 92 x 89 picture pixels instead of all 512,000, which keeps the
        // number of slow GetPixel calls down.
        for (int y = 0; y < 640 && result; y += 7) {
            for (int x = 0; x < 800 && result; x += 9) {
                const COLORREF wanted = GetPixel(game.bufferDrawing->dc, x, y);
                // Bit 0 of corner picks the left or right column of the block and bit 1 the top or
                // bottom row. At zoom 2 from origin (0, 0), picture pixel (9, 7) is read from (18,
                // 14) to (19, 15); at zoom 1 all four corners are the same pixel.
                for (int corner = 0; corner < 4; ++corner) {
                    const int sx = origin.x + x * zoom + (corner & 1) * (zoom - 1);
                    const int sy = origin.y + y * zoom + (corner >> 1) * (zoom - 1);
                    if (GetPixel(screen, sx, sy) != wanted) {
                        result = testing::AssertionFailure()
                                 << "picture pixel (" << x << ", " << y << ") at screen (" << sx
                                 << ", " << sy << ")";
                        // Leaves only the corner loop. The failed result then ends the two outer
                        // loops, so the context is still released.
                        break;
                    }
                }
            }
        }
        ReleaseDC(game.hwnd, screen);
        return result;
    }

    // Empties the queue without waiting for more. Windows hands out WM_PAINT when nothing else is
    // queued, so pending paints are handled here too.
    void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    FormGames game;
};

TEST_F(ZoomedGameTest, TheWindowIsThePictureTwiceAndSpritesArriveInBlocks) {
    const SIZE client = Client();
    EXPECT_EQ(client.cx, 1600);
    EXPECT_EQ(client.cy, 1280);
    EXPECT_EQ(game.PictureSize().cx, 800) << "the game still draws 800 x 640";
    {
        const Kestrix::FrameScope frame(game);
        // The constructor filled the buffer directly, so the whole of it has to be shown once.
        game.ShowBuffer();
    }
    EXPECT_TRUE(ShowsBufferZoomed(2, {0, 0}));
    PaintScreen(seam);
    // Stamped back: the window keeps no marker, the repair must not run.
    HDC screen = GetDC(game.hwnd);
    // Writes the marker as zoom 2 shows it: each of its three pixels is a 2 x 2 block, so green
    // takes columns 0 and 1, white 2 and 3, red 4 and 5, on rows 0 and 1.
    for (int i = 0; i < 6; ++i) {
        SetPixel(screen, i, 0, i < 2 ? 0x00FF00 : i < 4 ? 0xFFFFFF : 0x0000FF);
        SetPixel(screen, i, 1, i < 2 ? 0x00FF00 : i < 4 ? 0xFFFFFF : 0x0000FF);
    }
    ReleaseDC(game.hwnd, screen);
    {
        const Kestrix::FrameScope frame(game);
        // Picture columns and rows 300 to 309 become 600 to 619 on the screen.
        game.PaintRectangle(300, 300, 10, 10, red);
    }
    EXPECT_EQ(ScreenAt(400, 400), seam) << "a window that keeps the marker is not repainted";
    EXPECT_EQ(ScreenAt(600, 600), red);
    EXPECT_EQ(ScreenAt(619, 619), red);
    EXPECT_EQ(ScreenAt(620, 620), seam) << "a 10-pixel rectangle is 20 screen pixels";
}

// The marker is read where the window shows it, in its blocks' middles: one
// read at the picture's own places would find the zoom-1 marker below.
TEST_F(ZoomedGameTest, AWindowThatLostThePictureIsRepairedWhole) {
    PaintScreen(seam);
    HDC screen = GetDC(game.hwnd);
    // At zoom 2 this is no whole marker: column 1 is white where the green block should go on, and
    // column 2 is red where the white block should begin.
    SetPixel(screen, 0, 0, 0x00FF00);
    SetPixel(screen, 1, 0, 0xFFFFFF);
    SetPixel(screen, 2, 0, 0x0000FF);
    ReleaseDC(game.hwnd, screen);
    { const Kestrix::FrameScope frame(game); }
    // The frame painted nothing itself, so only the repair can have brought the picture back.
    EXPECT_TRUE(ShowsBufferZoomed(2, {0, 0}));
}

TEST_F(ZoomedGameTest, ACoveredAndUncoveredWindowIsRepaired) {
    {
        const Kestrix::FrameScope frame(game);
        game.ShowBuffer();
    }
    RECT place = {};
    GetWindowRect(game.hwnd, &place);
    // At 900 x 700 from the window's top left corner, the cover hides the marker but not the whole
    // 1600 x 1280 client area.
    HWND cover = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, place.left,
                                 place.top, 900, 700, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(cover, nullptr);
    Pump();
    DestroyWindow(cover);
    // Lets the window handle the paint messages that uncovering it may have caused before the next
    // frame looks at it.
    Pump();
    { const Kestrix::FrameScope frame(game); }
    EXPECT_TRUE(ShowsBufferZoomed(2, {0, 0}));
}

TEST_F(ZoomedGameTest, FullScreenBothWaysAndBackToTheSameWindow) {
    RECT before = {};
    GetWindowRect(game.hwnd, &before);
    const HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_STRING, 1, L"&File");
    SetMenu(game.hwnd, menu);
    // A menu bar takes its height from the client area, so the zoom is set again with the menu in
    // place. Only the rectangle read after that is the one to come back to.
    game.SetWindowZoom(2);
    GetWindowRect(game.hwnd, &before);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);

    SendMessageW(game.hwnd, WM_KEYDOWN, VK_F11, 0);
    ASSERT_TRUE(game.Mode().fullScreen);
    RECT full = {};
    GetWindowRect(game.hwnd, &full);
    EXPECT_EQ(full.left, 0);
    EXPECT_EQ(full.top, 0);
    EXPECT_EQ(full.right, screenWidth);
    EXPECT_EQ(full.bottom, screenHeight);
    EXPECT_EQ(GetMenu(game.hwnd), nullptr) << "the menu bar is hidden";
    EXPECT_EQ(GetWindowLongW(game.hwnd, GWL_STYLE) & WS_CAPTION, 0);
    Pump();
    const int zoom = Kestrix::LargestWholeZoom({800, 640}, {screenWidth, screenHeight});
    // On a 1920 x 1080 screen the zoom is 1 and the origin (560, 220).
    const POINT origin = {(screenWidth - 800 * zoom) / 2, (screenHeight - 640 * zoom) / 2};
    EXPECT_TRUE(ShowsBufferZoomed(zoom, origin));
    // These are the columns that touch the picture on its left and right, so a picture one pixel
    // too far to either side would show here.
    EXPECT_EQ(ScreenAt(origin.x - 1, screenHeight / 2), black);
    EXPECT_EQ(ScreenAt(origin.x + 800 * zoom, screenHeight / 2), black);

    game.SetFullScreenWay(FullScreenWay::FillHeight);
    Pump();
    const Kestrix::ScreenLayout& filled = game.screen.layout;
    // Holds on a screen at least as wide in proportion as the picture, 5 to 4; an upright one is
    // filled across instead.
    EXPECT_EQ(filled.shown.cy, screenHeight);
    // Every picture pixel's centre shows its colour.
    HDC screen = GetDC(game.hwnd);
    // Filling rarely gives a whole zoom: 1080 rows for 640 are 1.6875 each, and pixels on a
    // boundary are mixed. That is why only centres are compared here, not the corners of blocks.
    for (int y = 0; y < 640; y += 13) {
        for (int x = 0; x < 800; x += 11) {
            ASSERT_EQ(game.screen.ShownPixel(screen, x, y), GetPixel(game.bufferDrawing->dc, x, y))
                << x << ", " << y;
        }
    }
    ReleaseDC(game.hwnd, screen);

    // Alt+Enter: the key comes with Alt held.
    SendMessageW(game.hwnd, WM_SYSKEYDOWN, VK_RETURN, static_cast<LPARAM>(KF_ALTDOWN) << 16);
    EXPECT_FALSE(game.Mode().fullScreen);
    RECT after = {};
    GetWindowRect(game.hwnd, &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "the window is back where it was";
    EXPECT_EQ(Client().cx, 1600);
    EXPECT_EQ(GetMenu(game.hwnd), menu);
    Pump();
    EXPECT_TRUE(ShowsBufferZoomed(2, {0, 0}));
    // Windows destroys a menu together with the window it is attached to, so it is detached first
    // and then freed once.
    SetMenu(game.hwnd, nullptr);
    DestroyMenu(menu);
}

// Wine sends no WM_DPICHANGED: the message is sent as Windows would.
TEST_F(ZoomedGameTest, ANewDpiTakesTheSuggestedPlaceAndTheZoomOfItsScale) {
    // The zoom expected is the DPI divided by 96. The first row keeps the fixture's zoom of 2, the
    // others go down to 1 and up to 3.
    const struct {
        int dpi;
        int zoom;
    } cases[] = {{192, 2}, {96, 1}, {288, 3}};
    for (const auto& row : cases) {
        // Only the left and top of this rectangle are taken. Its 900 x 700 matches none of the
        // sizes expected, which come from the zoom: at 288 DPI the client area is 2400 x 1920.
        RECT suggested = {40, 30, 40 + 900, 30 + 700};
        SendMessageW(game.hwnd, WM_DPICHANGED, MAKEWPARAM(row.dpi, row.dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        RECT place = {};
        GetWindowRect(game.hwnd, &place);
        EXPECT_EQ(place.left, 40) << row.dpi;
        EXPECT_EQ(place.top, 30) << row.dpi;
        EXPECT_EQ(game.Mode().zoom, row.zoom) << row.dpi;
        EXPECT_EQ(Client().cx, 800 * row.zoom) << row.dpi;
        EXPECT_EQ(Client().cy, 640 * row.zoom) << row.dpi;
    }
}

}  // namespace
