// What reaches the screen, and what the focus does to the key table: the
// game window must be unobscured and may take the foreground, so these run
// one at a time.
#include "kestrix/game/form_games.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Kestrix::FormGames;

const COLORREF seam = RGB(255, 255, 0);
const COLORREF blue = RGB(0, 0, 200);
const COLORREF red = RGB(200, 0, 0);
const COLORREF markerColours[3] = {0x00FF00, 0xFFFFFF, 0x0000FF};

class GameScreenTest : public testing::Test {
protected:
    GameScreenTest() : game(GetModuleHandleW(nullptr), "Prova") {
        SetForegroundWindow(game.hwnd);
        game.BeginFrame(false);
        game.EndFrame();
        // Only the buffer turns blue; the screen is left as it was.
        game.bufferDrawing->FillRectangle(0, 0, 0, 0, 800, 600, blue);
    }

    COLORREF BufferAt(int x, int y) { return GetPixel(game.bufferDrawing->dc, x, y); }

    COLORREF ScreenAt(int x, int y) {
        HDC screen = GetDC(game.hwnd);
        const COLORREF colour = GetPixel(screen, x, y);
        ReleaseDC(game.hwnd, screen);
        return colour;
    }

    // Paints the screen directly, outside any frame, so that whatever a
    // frame copies afterwards stands out against it.
    void PaintScreen(COLORREF colour, int markerPixels) {
        HDC screen = GetDC(game.hwnd);
        HBRUSH brush = CreateSolidBrush(colour);
        const RECT all = {0, 0, 800, 600};
        FillRect(screen, &all, brush);
        DeleteObject(brush);
        for (int i = 0; i < 3; ++i) {
            if (markerPixels & (1 << i)) {
                SetPixel(screen, i, 0, markerColours[i]);
            }
        }
        ReleaseDC(game.hwnd, screen);
    }

    FormGames game;
};

struct MoveCase {
    const char* name;
    int toX;
    std::vector<std::pair<int, int>> copiedColumns;  // [first, end)
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class SpriteCopyTest : public GameScreenTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(SpriteCopyTest, OnlyTheChangedColumnsReachTheScreen) {
    const MoveCase& c = GetParam();
    // The sheet is a red patch cut from the buffer, which is then blue again.
    game.bufferDrawing->FillRectangle(0, 0, 0, 0, 40, 20, red);
    HBITMAP sheet = game.bufferDrawing->CopyRegion(0, 0, 40, 20);
    game.bufferDrawing->FillRectangle(0, 0, 0, 0, 40, 20, blue);
    {
        Kestrix::Sprite sprite(40, 20, sheet);
        sprite.transparent = false;
        sprite.x = 10;
        sprite.y = 100;
        game.DrawSprite(&sprite);  // outside a frame: the buffer only
        PaintScreen(seam, 0);

        game.BeginFrame(false);
        sprite.x = c.toX;
        game.DrawSprite(&sprite);
        game.EndFrame();

        for (int column = 0; column < 300; ++column) {
            bool copied = false;
            for (const auto& range : c.copiedColumns) {
                copied = copied || (column >= range.first && column < range.second);
            }
            const COLORREF expected = copied ? BufferAt(column, 110) : seam;
            ASSERT_EQ(ScreenAt(column, 110), expected) << "column " << column;
        }
        EXPECT_EQ(ScreenAt(30, 99), seam);
        EXPECT_EQ(ScreenAt(30, 120), seam);
    }
    Kestrix::ReleasePicture(sheet);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SpriteCopyTest,
    testing::Values(MoveCase{"NearMoveIsOneUnion", 12, {{10, 52}}},
                    MoveCase{"FarMoveIsTwoRectangles", 200, {{10, 50}, {200, 240}}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// -1 is a real column: a sprite leaving it has its old place copied too.
TEST_F(GameScreenTest, ASpriteLeavingColumnMinusOneIsCopiedFromThere) {
    game.bufferDrawing->FillRectangle(0, 0, 0, 0, 40, 20, red);
    HBITMAP sheet = game.bufferDrawing->CopyRegion(0, 0, 40, 20);
    game.bufferDrawing->FillRectangle(0, 0, 0, 0, 40, 20, blue);
    {
        Kestrix::Sprite sprite(40, 20, sheet);
        sprite.transparent = false;
        sprite.x = -1;
        sprite.y = 100;
        game.BeginFrame(false);
        game.DrawSprite(&sprite);
        game.EndFrame();
        ASSERT_EQ(ScreenAt(5, 110), red);

        game.BeginFrame(false);
        sprite.x = 30;
        game.DrawSprite(&sprite);
        game.EndFrame();
        EXPECT_EQ(BufferAt(5, 110), blue);
        EXPECT_EQ(ScreenAt(5, 110), blue) << "the old place stayed on the screen";
        EXPECT_EQ(ScreenAt(35, 110), red);
    }
    Kestrix::ReleasePicture(sheet);
}

struct RepairCase {
    const char* name;
    int screenMarkerPixels;  // bit i: marker pixel i is on the screen
    bool bufferHasMarker;
    bool repaired;
};

void PrintTo(const RepairCase& c, std::ostream* out) {
    *out << c.name;
}

class ScreenRepairTest : public GameScreenTest, public testing::WithParamInterface<RepairCase> {};

TEST_P(ScreenRepairTest, WholeBufferOnlyWhenTheScreenLostTheMarker) {
    const RepairCase& c = GetParam();
    if (c.bufferHasMarker) {
        Kestrix::StampMarker(*game.bufferDrawing);
    }
    PaintScreen(seam, c.screenMarkerPixels);
    game.BeginFrame(false);
    game.EndFrame();
    EXPECT_EQ(ScreenAt(400, 300), c.repaired ? blue : seam);
}

INSTANTIATE_TEST_SUITE_P(ScreenStates, ScreenRepairTest,
                         testing::Values(RepairCase{"MarkerGone", 0, true, true},
                                         RepairCase{"GreenLeft", 1, true, false},
                                         RepairCase{"RedLeft", 4, true, false},
                                         RepairCase{"WholeMarker", 7, true, false},
                                         RepairCase{"BufferWithoutMarker", 0, false, false}),
                         [](const testing::TestParamInfo<RepairCase>& info) {
                             return info.param.name;
                         });

// Gathered sprites reach the screen at the flush, in one copy of the union
// of their places, which the game starts at the window's corner.
TEST_F(GameScreenTest, CollectedSpritesReachTheScreenOnlyAtTheFlush) {
    game.bufferDrawing->FillRectangle(0, 0, 0, 0, 40, 20, red);
    HBITMAP sheet = game.bufferDrawing->CopyRegion(0, 0, 40, 20);
    game.bufferDrawing->FillRectangle(0, 0, 0, 0, 40, 20, blue);
    PaintScreen(seam, 7);
    {
        Kestrix::Sprite sprite(40, 20, sheet);
        sprite.transparent = false;
        const Kestrix::FrameScope frame(game);
        game.dirty = RECT{0, 0, 0, 0};
        game.collectDirty = true;
        sprite.x = 100;
        sprite.y = 50;
        game.DrawSprite(&sprite);
        sprite.x = 120;
        sprite.y = 60;
        game.DrawSprite(&sprite);
        EXPECT_EQ(ScreenAt(150, 75), seam);
        EXPECT_EQ(ScreenAt(5, 5), seam);

        game.FlushDirty();
        EXPECT_FALSE(game.collectDirty);
        EXPECT_EQ(ScreenAt(150, 75), red);   // where the sprite now stands
        EXPECT_EQ(ScreenAt(105, 55), blue);  // its first place, put back
        EXPECT_EQ(ScreenAt(5, 5), blue);     // the union starts at the corner
        EXPECT_EQ(ScreenAt(165, 75), seam);  // beyond the union, nothing
        EXPECT_EQ(ScreenAt(150, 85), seam);
    }
    DeleteObject(sheet);
}

// A frame's drawing reaches the screen for as long as the frame is open;
// after it the buffer alone, however the scope was left.
TEST_F(GameScreenTest, FrameScopeHoldsTheScreenForItsScopeAlone) {
    PaintScreen(seam, 7);
    const auto paintIn = [this](int left, bool leaveEarly) {
        const Kestrix::FrameScope frame(game);
        EXPECT_TRUE(game.FrameOpen());
        game.PaintRectangle(left, 200, 10, 10, red);
        if (leaveEarly) {
            return;
        }
    };
    paintIn(100, true);
    EXPECT_FALSE(game.FrameOpen());
    paintIn(200, false);
    EXPECT_FALSE(game.FrameOpen());
    game.PaintRectangle(300, 200, 10, 10, red);
    EXPECT_EQ(ScreenAt(105, 205), red);
    EXPECT_EQ(ScreenAt(205, 205), red);
    EXPECT_EQ(ScreenAt(305, 205), seam);
    EXPECT_EQ(BufferAt(305, 205), red);
}

TEST_F(GameScreenTest, PaintRequestAfterErasingRedrawsTheBuffer) {
    Kestrix::StampMarker(*game.bufferDrawing);
    PaintScreen(seam, 7);
    InvalidateRect(game.hwnd, nullptr, TRUE);
    UpdateWindow(game.hwnd);
    EXPECT_EQ(ScreenAt(400, 300), blue);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ScreenAt(i, 0), markerColours[i]);
    }
    EXPECT_FALSE(game.FrameOpen());
}

class GameFocusTest : public testing::Test {
protected:
    GameFocusTest() : game(GetModuleHandleW(nullptr), "Prova") {
        SetForegroundWindow(game.hwnd);
        SetFocus(game.hwnd);
        box = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, game.hwnd,
                              nullptr, nullptr, nullptr);
    }

    int HeldKeys() {
        int held = 0;
        for (unsigned char key : game.keys) {
            held += key;
        }
        return held;
    }

    FormGames game;
    HWND box = nullptr;
};

TEST_F(GameFocusTest, TabAndAltTakeTheFocusBack) {
    for (int code : {VK_TAB, VK_MENU, VK_LMENU, VK_RMENU}) {
        SetFocus(box);
        ASSERT_EQ(GetFocus(), box);
        SendMessageW(game.hwnd, WM_KEYDOWN, code, 0);
        EXPECT_EQ(GetFocus(), game.hwnd) << code;
        EXPECT_EQ(game.keys[code], 1) << code;
    }
}

TEST_F(GameFocusTest, LosingTheFocusReleasesEveryKey) {
    game.singleKey = false;
    ASSERT_EQ(GetFocus(), game.hwnd);
    SendMessageW(game.hwnd, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageW(game.hwnd, WM_KEYDOWN, VK_UP, 0);
    ASSERT_EQ(HeldKeys(), 2);
    SetFocus(box);
    EXPECT_EQ(HeldKeys(), 0);

    SetFocus(game.hwnd);
    SendMessageW(game.hwnd, WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_EQ(HeldKeys(), 1);
    HWND other = CreateWindowExW(0, L"STATIC", L"altra", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 200, 100, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    EXPECT_EQ(GetForegroundWindow(), other);
    EXPECT_EQ(HeldKeys(), 0);
    DestroyWindow(other);
}

}  // namespace
