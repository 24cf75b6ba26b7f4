#include "kestrix/game/sprite.h"

#include <gtest/gtest.h>

#include "tests/support/gdi_counter.h"

namespace {

using Kestrix::Drawing;
using Kestrix::Sprite;

const COLORREF green = RGB(0, 160, 0);
const COLORREF red = RGB(220, 0, 0);
const COLORREF blue = RGB(0, 0, 220);
const COLORREF black = RGB(0, 0, 0);

HBITMAP ScreenBitmap(int width, int height) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT area = {left, top, right, bottom};
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// A 10 x 10 two-frame sheet: frame 0 red, frame 1 blue with a black left half.
HBITMAP MakeSheet() {
    HBITMAP sheet = ScreenBitmap(10, 20);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, sheet);
    Fill(dc, 0, 0, 10, 10, red);
    Fill(dc, 0, 10, 10, 20, blue);
    Fill(dc, 0, 10, 5, 20, black);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return sheet;
}

// A green 100 x 60 memory buffer drawn through a Drawing, as the game
// window's back buffer is.
class SpriteTest : public testing::Test {
protected:
    SpriteTest() : buffer(nullptr) {
        buffer.dc = CreateCompatibleDC(nullptr);
        buffer.ownsDC = true;  // Release deletes the context and its bitmap
        SelectObject(buffer.dc, ScreenBitmap(100, 60));
        Fill(buffer.dc, 0, 0, 100, 60, green);
        sheet = MakeSheet();
    }
    ~SpriteTest() override { Kestrix::ReleasePicture(sheet); }

    COLORREF At(int x, int y) { return GetPixel(buffer.dc, x, y); }

    Drawing buffer;
    HBITMAP sheet = nullptr;
};

TEST_F(SpriteTest, NewSpriteShowsTopFrameAtOriginAndCountsSerials) {
    Sprite first(10, 10, sheet);
    Sprite second(10, 10, sheet);
    EXPECT_EQ(second.id, first.id + 1);
    EXPECT_EQ(Kestrix::spriteSerial, second.id);
    EXPECT_EQ(first.frame, 1);
    EXPECT_EQ(first.savedBackground, nullptr);

    const POINT before = first.Draw(buffer);
    EXPECT_EQ(before.x, -1);
    EXPECT_EQ(before.y, -1);
    EXPECT_EQ(At(0, 0), red);
    EXPECT_EQ(At(9, 9), red);
    EXPECT_EQ(At(10, 10), green);
    EXPECT_TRUE(first.drawn);
}

TEST_F(SpriteTest, SetFrameSelectsTheRowOfThatIndex) {
    Sprite sprite(10, 10, sheet);
    sprite.transparent = false;
    sprite.SetFrame(1);
    EXPECT_EQ(sprite.frame, 2);
    sprite.Draw(buffer);
    EXPECT_EQ(At(2, 5), black);
    EXPECT_EQ(At(7, 5), blue);
}

TEST_F(SpriteTest, MovingRestoresTheOldPlaceAndReportsIt) {
    Sprite sprite(10, 10, sheet);
    sprite.x = 10;
    sprite.y = 20;
    sprite.Draw(buffer);
    sprite.x = 15;  // overlaps the old place
    const POINT before = sprite.Draw(buffer);
    EXPECT_EQ(before.x, 10);
    EXPECT_EQ(before.y, 20);
    EXPECT_EQ(At(12, 25), green);
    EXPECT_EQ(At(15, 25), red);
    EXPECT_EQ(At(24, 29), red);

    // The saved copy is of the green buffer, not of the sprite's own
    // earlier picture.
    sprite.Erase(buffer);
    EXPECT_EQ(At(15, 25), green);
    EXPECT_EQ(At(24, 29), green);
    EXPECT_FALSE(sprite.drawn);
    EXPECT_EQ(sprite.lastX, -1);
    EXPECT_EQ(sprite.savedBackground, nullptr);
}

TEST_F(SpriteTest, FirstDrawAtMinusOneSavesWhatItCovers) {
    Sprite sprite(10, 10, sheet);
    sprite.x = -1;
    sprite.y = -1;
    sprite.Draw(buffer);
    ASSERT_EQ(At(3, 3), red);
    ASSERT_NE(sprite.savedBackground, nullptr);
    sprite.x = 50;
    sprite.y = 30;
    sprite.Draw(buffer);
    EXPECT_EQ(At(3, 3), green);
}

TEST_F(SpriteTest, AnotherFrameInPlaceReplacesTheOldOne) {
    Sprite sprite(10, 10, sheet);
    sprite.x = 30;
    sprite.Draw(buffer);
    sprite.SetFrame(1);
    const POINT before = sprite.Draw(buffer);
    EXPECT_EQ(before.x, 30);
    // Black of the new frame is transparent and shows what lay under the
    // sprite, not the earlier frame.
    EXPECT_EQ(At(32, 5), green);
    EXPECT_EQ(At(37, 5), blue);

    // The same frame again in the same place still shows one frame.
    sprite.Draw(buffer);
    EXPECT_EQ(At(32, 5), green);
    EXPECT_EQ(At(37, 5), blue);
}

TEST_F(SpriteTest, OpaqueSpritePaintsItsBlack) {
    Sprite sprite(10, 10, sheet);
    sprite.SetFrame(1);
    sprite.transparent = false;
    sprite.Draw(buffer);
    EXPECT_EQ(At(2, 5), black);

    Sprite seeThrough(10, 10, sheet);
    seeThrough.SetFrame(1);
    seeThrough.x = 50;
    seeThrough.Draw(buffer);
    EXPECT_EQ(At(52, 5), green);
    EXPECT_EQ(At(57, 5), blue);
}

TEST_F(SpriteTest, EraseWithoutSavedCopyChangesNothing) {
    Sprite neverDrawn(10, 10, sheet);
    neverDrawn.Erase(buffer);
    EXPECT_EQ(At(5, 5), green);
    EXPECT_EQ(neverDrawn.lastX, -1);

    Sprite unsaved(10, 10, sheet);
    unsaved.saveBackground = false;
    unsaved.x = 40;
    unsaved.Draw(buffer);
    EXPECT_EQ(unsaved.savedBackground, nullptr);
    unsaved.Erase(buffer);
    EXPECT_EQ(At(45, 5), red);
    EXPECT_TRUE(unsaved.drawn);
    EXPECT_EQ(unsaved.lastX, 40);
}

TEST_F(SpriteTest, DestroyingFreesOnlyWhatTheSpriteOwns) {
    BITMAP info;
    Sprite* shared = new Sprite(10, 10, sheet);
    shared->Draw(buffer);
    HBITMAP saved = shared->savedBackground;
    ASSERT_NE(saved, nullptr);
    delete shared;
    EXPECT_NE(GetObjectW(sheet, sizeof info, &info), 0);
    EXPECT_EQ(GetObjectW(saved, sizeof info, &info), 0);

    HBITMAP own = MakeSheet();
    Sprite* owning = new Sprite(10, 10, own);
    owning->sharedPicture = false;
    delete owning;
    EXPECT_EQ(GetObjectW(own, sizeof info, &info), 0);
}

// Sprites of one pool hand their saved backgrounds on: a picture that held
// one sprite's background restores only what the next one covered, at the
// edge of the buffer too, and the pool frees what it holds when it goes.
TEST_F(SpriteTest, APoolPassesSavedBackgroundsOnAndFreesThemWhenItGoes) {
    // The sheet keeps its context and mask from its first draw on.
    const auto besideSheet = [this] {
        return CountGdiObjects() - Kestrix::KeptPictureObjects(sheet);
    };
    const int before = besideSheet();
    ASSERT_GE(before, 0);
    {
        Kestrix::PicturePool pool;
        HBITMAP handedOn = nullptr;
        {
            Sprite first(10, 10, sheet);
            first.pool = &pool;
            Fill(buffer.dc, 0, 0, 10, 10, blue);
            first.Draw(buffer);
            handedOn = first.savedBackground;
            ASSERT_NE(handedOn, nullptr);
            first.Erase(buffer);
            EXPECT_EQ(first.savedBackground, nullptr);
            EXPECT_EQ(At(5, 5), blue);
            EXPECT_EQ(pool.Objects(), 2) << "the picture and its context";
        }
        Sprite other(5, 5, sheet);
        other.pool = &pool;
        other.x = 60;
        other.Draw(buffer);
        EXPECT_NE(other.savedBackground, handedOn) << "another size made its own";

        // Half beyond the right edge: the part outside holds the blue of
        // the first sprite and is never put back anywhere one can see.
        Sprite next(10, 10, sheet);
        next.pool = &pool;
        next.x = 95;
        next.y = 30;
        next.Draw(buffer);
        EXPECT_EQ(next.savedBackground, handedOn);
        EXPECT_EQ(pool.Objects(), 0);
        next.x = 40;
        next.Draw(buffer);
        EXPECT_EQ(At(97, 35), green);
        EXPECT_EQ(At(99, 30), green);
        EXPECT_EQ(At(45, 35), red);
    }
    EXPECT_EQ(besideSheet(), before);
}

// Only plain copies are kept, and no more than the pool's capacity: a
// picture with a mask, or one too many, is deleted at once.
TEST(PicturePoolTest, KeepsPlainCopiesUpToItsCapacity) {
    HDC screen = GetDC(nullptr);
    Drawing source(nullptr);
    source.dc = CreateCompatibleDC(screen);
    source.ownsDC = true;
    SelectObject(source.dc, CreateCompatibleBitmap(screen, 8, 8));
    ReleaseDC(nullptr, screen);
    // First-use caches of the system settle here.
    HBITMAP first = nullptr;
    source.CopyRegionInto(first, 0, 0, 4, 4);
    source.DrawBitmapTransparent(0, 0, 0, 0, first);
    Kestrix::ReleasePicture(first);
    const int before = CountGdiObjects();
    ASSERT_GE(before, 0);
    {
        Kestrix::PicturePool pool;
        pool.Give(nullptr);
        for (size_t i = 0; i <= Kestrix::PicturePool::capacity; ++i) {
            HBITMAP copy = nullptr;
            source.CopyRegionInto(copy, 0, 0, 4, 4);
            pool.Give(copy);
        }
        EXPECT_EQ(pool.Objects(), static_cast<int>(2 * Kestrix::PicturePool::capacity));
        HBITMAP masked = pool.Take(4, 4);
        ASSERT_NE(masked, nullptr);
        EXPECT_EQ(pool.Take(5, 4), nullptr);
        source.DrawBitmapTransparent(0, 0, 0, 0, masked);
        pool.Give(masked);
        BITMAP info;
        EXPECT_EQ(GetObjectW(masked, sizeof info, &info), 0) << "a picture with a mask is deleted";
        EXPECT_EQ(pool.Objects(), static_cast<int>(2 * (Kestrix::PicturePool::capacity - 1)));
    }
    EXPECT_EQ(CountGdiObjects(), before);
    source.Release();
}

class NoStep : public Kestrix::SpriteAnim {
public:
    using SpriteAnim::SpriteAnim;
    void Step() override {}
    SpriteAnim* Clone() override { return new NoStep(*entry, sprite); }
};

TEST(SpriteAnimTest, ConstructorCopiesTheSheetsTiming) {
    Kestrix::SpriteSheet sheet;
    sheet.firstFrame = 2;
    sheet.lastFrame = 5;
    sheet.period = 90;
    Sprite sprite(10, 10, nullptr);
    NoStep behaviour(sheet, &sprite);
    EXPECT_EQ(behaviour.elapsed, 0);
    EXPECT_EQ(behaviour.period, 90);
    EXPECT_EQ(behaviour.firstFrame, 2);
    EXPECT_EQ(behaviour.lastFrame, 5);
    EXPECT_EQ(behaviour.entry, &sheet);
    EXPECT_EQ(behaviour.sprite, &sprite);
}

}  // namespace
