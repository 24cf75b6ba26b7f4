/*
 * Drives a real game window through window messages and direct calls, then checks what it leaves
 * in its back buffer, its window context and the process's GDI object count. The fixture builds a
 * new counting subclass for each of its tests, so keys, ticks and commands start afresh. The tests
 * that read the buffer's pixels run one empty frame first, because the buffer has no context until
 * then. The leak tests at the end do without the fixture and compare object counts around a whole
 * window life.
 */
#include "kestrix/game/form_games.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/gdi_counter.h"
#include "tests/support/window_fixture.h"

namespace {

using Kestrix::FormGames;

// A COLORREF keeps red in its low byte, so 0x0000FF is red and not blue. The three colours lie
// side by side in the buffer's top row, at x = 0, 1 and 2.
const COLORREF markerGreen = 0x00FF00;
const COLORREF markerWhite = 0xFFFFFF;
const COLORREF markerRed = 0x0000FF;
const COLORREF blue = RGB(0, 0, 200);

// Counts what the base hands to the game's own operations.
class CountingGame : public FormGames {
public:
    CountingGame() : FormGames(GetModuleHandleW(nullptr), "Prova") {}
    void Tick() override { ++ticks; }
    // Keeps the bare pointer, which is compared by address while the test's labels are still
    // alive.
    void OnCommand(Kestrix::GUIElement* element) override { commands.push_back(element); }

    int ticks = 0;
    std::vector<Kestrix::GUIElement*> commands;
};

// The bitmap is made to match the screen's context, because a new memory context holds a
// monochrome bitmap and one made to match that would have no colours. The caller owns the result.
HBITMAP SolidBitmap(int width, int height, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT area = {0, 0, width, height};
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    // A bitmap can be selected into only one context at a time, so it must leave this one before
    // the caller can draw from it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return bitmap;
}

class FormGamesTest : public testing::Test {
protected:
    FormGamesTest() : game(new CountingGame) {}

    // The first frame makes the back buffer.
    void FirstFrame() {
        game->BeginFrame(false);
        game->EndFrame();
        ASSERT_NE(game->bufferDrawing->dc, nullptr);
    }

    // Needs a frame to have run: before that the context is null and no pixel can be read.
    COLORREF BufferAt(int x, int y) { return GetPixel(game->bufferDrawing->dc, x, y); }

    void ExpectMarkerInBuffer() {
        EXPECT_EQ(BufferAt(0, 0), markerGreen);
        EXPECT_EQ(BufferAt(1, 0), markerWhite);
        EXPECT_EQ(BufferAt(2, 0), markerRed);
    }

    std::unique_ptr<CountingGame> game;
};

TEST_F(FormGamesTest, WindowIsAFixedBlackGameSurface) {
    ASSERT_TRUE(game->created);
    ASSERT_NE(game->hwnd, nullptr);
    const LONG style = GetWindowLongW(game->hwnd, GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    RECT outer;
    GetWindowRect(game->hwnd, &outer);
    // GetWindowRect measures the window with its frame, so this fixes the outer size and not that
    // of the client area.
    EXPECT_EQ(outer.right - outer.left, 800);
    EXPECT_EQ(outer.bottom - outer.top, 600);
    EXPECT_EQ(game->backColor, 0);
    EXPECT_FALSE(game->backPainted);
    wchar_t title[32] = {};
    GetWindowTextW(game->hwnd, title, 32);
    EXPECT_STREQ(title, L"Prova");

    ASSERT_NE(game->font, nullptr);
    EXPECT_EQ(game->font->face, L"Lucida Console");
    EXPECT_EQ(game->font->height, 16);
    EXPECT_FALSE(game->font->bold || game->font->italic || game->font->underline ||
                 game->font->fixedPitch);

    // Start ran from the create hook.
    ASSERT_NE(game->timer, nullptr);
    EXPECT_TRUE(game->timer->running);
    EXPECT_EQ(game->timer->interval, 20);
    EXPECT_EQ(game->timer->parent, game.get());
    ASSERT_NE(game->windowDrawing, nullptr);
    ASSERT_NE(game->bufferDrawing, nullptr);
    EXPECT_EQ(game->bufferDrawing->dc, nullptr);
}

TEST_F(FormGamesTest, ClosingStopsTheTicks) {
    // Pumps at most 100 rounds of 20 and stops at the second tick, so a slow machine gets time and
    // a quick one does not use up the limit.
    for (int waited = 0; game->ticks < 2 && waited < 2000; waited += 20) {
        VelmoTest::PumpMessages(20);
    }
    // Without ticks before the close, an unchanged count after it would prove nothing.
    ASSERT_GE(game->ticks, 2);
    SendMessageW(game->hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(game->timer->running);
    const int ticksAtClose = game->ticks;
    // Gives a tick that is still queued, or a timer that is still running, the chance to show up
    // in the count.
    VelmoTest::PumpMessages(200);
    EXPECT_EQ(game->ticks, ticksAtClose);
    EXPECT_FALSE(IsWindow(game->hwnd));
}

TEST_F(FormGamesTest, OnlyEscapeClosesThroughCloseOnEscape) {
    // Return goes first, since after Escape there is no window left that could survive it.
    game->CloseOnEscape(0, VK_RETURN);
    EXPECT_TRUE(IsWindow(game->hwnd));
    EXPECT_TRUE(game->created);
    game->CloseOnEscape(0, VK_ESCAPE);
    EXPECT_FALSE(IsWindow(game->hwnd));
    EXPECT_FALSE(game->created);
    EXPECT_FALSE(game->timer->running);  // the close went through Stop
}

// The sum is the number of held keys as long as a held entry is 1; an entry of 2 would look like
// one key too many.
int HeldKeys(const FormGames& game) {
    int held = 0;
    for (unsigned char key : game.keys) {
        held += key;
    }
    return held;
}

// singleKey is not set here, so the test also relies on it being on by default. A sum of 1 with
// VK_UP at 1 leaves nothing for VK_LEFT.
TEST_F(FormGamesTest, SingleKeyKeepsOnlyTheLastPress) {
    SendMessageW(game->hwnd, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageW(game->hwnd, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(HeldKeys(*game), 1);
    EXPECT_EQ(game->keys[VK_UP], 1);
    SendMessageW(game->hwnd, WM_KEYUP, VK_UP, 0);
    EXPECT_EQ(HeldKeys(*game), 0);
}

TEST_F(FormGamesTest, WithoutSingleKeyEveryKeyIsHeldAndReleasedAlone) {
    game->singleKey = false;
    SendMessageW(game->hwnd, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageW(game->hwnd, WM_KEYDOWN, VK_UP, 0);
    // Neither value is a virtual-key code. Cut to a byte, 256 would become 0, and so would 0x10000
    // cut to 16 bits; the sum must stay at 2, for Left and Up alone.
    SendMessageW(game->hwnd, WM_KEYDOWN, 256, 0);
    SendMessageW(game->hwnd, WM_KEYDOWN, 0x10000, 0);
    EXPECT_EQ(HeldKeys(*game), 2);
    SendMessageW(game->hwnd, WM_KEYUP, VK_LEFT, 0);
    SendMessageW(game->hwnd, WM_KEYUP, 300, 0);
    EXPECT_EQ(HeldKeys(*game), 1);
    EXPECT_EQ(game->keys[VK_UP], 1);
}

TEST_F(FormGamesTest, SpriteAtTheCornerKeepsTheMarkerInTheBuffer) {
    FirstFrame();
    HBITMAP sheet = SolidBitmap(10, 10, blue);
    Kestrix::Sprite sprite(10, 10, sheet);
    sprite.transparent = false;
    // At x = 1 the sprite covers columns 1 to 10, and so two of the marker's three pixels. Column
    // 3 is the first where the sprite must show.
    sprite.x = 1;
    game->BeginFrame(false);
    game->DrawSprite(&sprite);
    game->EndFrame();
    ExpectMarkerInBuffer();
    EXPECT_EQ(BufferAt(3, 0), blue);
    EXPECT_EQ(BufferAt(5, 5), blue);
    DeleteObject(sheet);
}

TEST_F(FormGamesTest, MissingBackgroundIsReportedAndTheMarkerStillDrawn) {
    VelmoTest::WindowErrorBoxCatcher catcher;
    FirstFrame();
    game->BeginFrame(false);
    HBITMAP picture = SolidBitmap(800, 600, blue);
    game->SetBackground(picture);
    EXPECT_TRUE(VelmoTest::WindowErrorBoxCatcher::boxes.empty());
    EXPECT_EQ(BufferAt(400, 300), blue);
    ExpectMarkerInBuffer();

    // Paints straight into the buffer, past the game's own operations, so the marker is really
    // gone and has to be stamped again before the last check.
    game->bufferDrawing->FillRectangle(0, 0, 0, 0, 50, 50, RGB(200, 0, 0));
    // ERROR_FILE_NOT_FOUND is 2, the number at the end of the expected text. It is set right
    // before the call, since another system call in between could replace it.
    SetLastError(ERROR_FILE_NOT_FOUND);
    game->SetBackground(nullptr);
    game->EndFrame();
    ASSERT_EQ(VelmoTest::WindowErrorBoxCatcher::boxes.size(), 1u);
    EXPECT_EQ(VelmoTest::WindowErrorBoxCatcher::boxes[0].text,
              "Errore caricamento immagine - codice errore: 2");
    EXPECT_EQ(VelmoTest::WindowErrorBoxCatcher::boxes[0].caption, "Errore");
    EXPECT_EQ(game->background, nullptr);
    ExpectMarkerInBuffer();
    DeleteObject(picture);
}

TEST_F(FormGamesTest, CornerPaintingPutsTheMarkerBack) {
    FirstFrame();
    HBITMAP picture = SolidBitmap(20, 20, blue);
    const RECT source = {0, 0, 20, 20};
    game->PaintRectangle(0, 0, 30, 30, RGB(200, 0, 0));
    ExpectMarkerInBuffer();
    // Placed at x = 2, the picture covers only the marker's last pixel, and column 3 shows its
    // blue.
    game->PaintPicturePart(source, picture, 2, 0);
    ExpectMarkerInBuffer();
    EXPECT_EQ(BufferAt(3, 0), blue);
    game->PaintText(0, 0, "WWWW", RGB(255, 255, 0));
    ExpectMarkerInBuffer();
    DeleteObject(picture);
}

// The context the frames draw through is the window's own: a paint gets the
// same one, with nothing the frames used left selected in it.
TEST_F(FormGamesTest, WindowOwnsTheContextItKeepsAndPaintsThroughIt) {
    // With CS_OWNDC the window keeps one context, and whatever is selected into it lasts from one
    // GetDC to the next.
    EXPECT_TRUE(GetClassLongW(game->hwnd, GCL_STYLE) & CS_OWNDC);
    HDC kept = nullptr;
    HBITMAP picture = SolidBitmap(20, 20, blue);
    {
        const Kestrix::FrameScope frame(*game);
        kept = game->windowDrawing->dc;
        ASSERT_NE(kept, nullptr);
        game->SetBackground(SolidBitmap(800, 600, RGB(0, 90, 0)));
        game->PaintRectangle(100, 100, 30, 30, RGB(200, 0, 0));
        game->PaintPicturePart(RECT{0, 0, 20, 20}, picture, 200, 100);
        game->PaintText(10, 10, "Punti", RGB(255, 255, 255));
        game->PaintTextBox(300, 20, "Livello", RGB(255, 255, 0), Kestrix::AlignCenter);
    }
    HDC again = GetDC(game->hwnd);
    EXPECT_EQ(again, kept);
    ReleaseDC(game->hwnd, again);
    PAINTSTRUCT paint;
    HDC painted = BeginPaint(game->hwnd, &paint);
    EXPECT_EQ(painted, kept);
    EndPaint(game->hwnd, &paint);

    // A new context starts with these stock objects and black text, so finding them again shows
    // that the frame put back what it replaced.
    EXPECT_EQ(GetCurrentObject(kept, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetCurrentObject(kept, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(kept, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetTextColor(kept), RGB(0, 0, 0));

    // A paint of the whole window shows the buffer.
    SetPixel(kept, 110, 110, RGB(1, 2, 3));
    InvalidateRect(game->hwnd, nullptr, TRUE);
    // UpdateWindow sends the paint message directly, so the pixels can be read as soon as it
    // returns.
    UpdateWindow(game->hwnd);
    EXPECT_EQ(GetPixel(kept, 110, 110), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(kept, 205, 105), blue);
    DeleteObject(picture);
}

TEST_F(FormGamesTest, SceneSnapshotHoldsTheWholeClientArea) {
    FirstFrame();
    // The second call finds an earlier snapshot to replace.
    game->TakeSceneSnapshot();
    game->TakeSceneSnapshot();
    ASSERT_NE(game->sceneSnapshot, nullptr);
    BITMAP info;
    ASSERT_NE(GetObjectW(game->sceneSnapshot, sizeof info, &info), 0);
    RECT client;
    GetClientRect(game->hwnd, &client);
    EXPECT_EQ(info.bmWidth, client.right);
    EXPECT_EQ(info.bmHeight, client.bottom);
}

TEST_F(FormGamesTest, CommandsReachTheNearestGameWindow) {
    // The command has to climb two levels, from item through inner to the game.
    Kestrix::Label inner(game.get(), "a");
    Kestrix::Label item(&inner, "b");
    FormGames::RouteCommand(&item);
    ASSERT_EQ(game->commands.size(), 1u);
    EXPECT_EQ(game->commands[0], &item);

    Kestrix::Label orphan(nullptr, "c");
    FormGames::RouteCommand(&orphan);
    FormGames::RouteCommand(game.get());  // its own parent chain is empty
    EXPECT_EQ(game->commands.size(), 1u);
}

// One life of a game window that touches every object it owns: buffer,
// snapshots, background, font and a sprite's saved copy, and at a zoom the
// pictures its zoomed copies keep.
void LiveOneGameWindow(int zoom) {
    HBITMAP sheet = SolidBitmap(40, 20, blue);
    {
        // Declared before the game, the sprite outlives it and is destroyed after it; the sheet
        // outlives both.
        Kestrix::Sprite sprite(40, 20, sheet);
        CountingGame game;
        if (zoom != 1) game.SetWindowZoom(zoom);
        game.BeginFrame(false);
        // No handle is kept here, so the count comes back only if the window frees the picture.
        game.SetBackground(SolidBitmap(800, 600, blue));
        game.DrawSprite(&sprite);
        sprite.x = 300;
        game.DrawSprite(&sprite);
        game.TakeSceneSnapshot();
        game.TakeSceneSnapshot();
        game.PaintText(10, 10, "Punti", RGB(255, 255, 255));
        game.EraseSprite(&sprite);
        game.EndFrame();
        InvalidateRect(game.hwnd, nullptr, TRUE);
        UpdateWindow(game.hwnd);
        // EraseSprite gave up the saved copy, so this draw makes a new one that is still held when
        // the objects are destroyed.
        game.DrawSprite(&sprite);
    }
    Kestrix::ReleasePicture(sheet);
}

class FormGamesLeakTest : public testing::TestWithParam<int> {};

TEST_P(FormGamesLeakTest, DestroyedWindowLeavesNoGdiObject) {
    LiveOneGameWindow(GetParam());  // first-use caches of the system settle here
    const int before = CountGdiObjects();
    // Two equal negative results would pass the comparison below without having counted anything.
    ASSERT_GE(before, 0);
    LiveOneGameWindow(GetParam());
    EXPECT_EQ(CountGdiObjects(), before);
}

// At 1 the call to SetWindowZoom is skipped; 2 adds the zoomed copies to what must be freed.
INSTANTIATE_TEST_SUITE_P(Zooms, FormGamesLeakTest, testing::Values(1, 2));

}  // namespace
