#include "tests/velmo/world_fixture.h"
#include "velmo/sprite_tiles.h"

namespace VelmoTest {
namespace {

template <class Tile>
std::vector<int> ShownX(const Velmo::SpriteList& pool) {
    std::vector<int> xs;
    for (Kestrix::Sprite* sprite : pool) {
        if (static_cast<Tile*>(sprite)->shown) {
            xs.push_back(sprite->x);
        }
    }
    return xs;
}

class LevelStripTest : public WorldFixture {
protected:
    void DrawStripAt(int scroll) {
        form->scrollX = scroll;
        form->BeginFrame(false);
        form->DrawStrip();
        form->EndFrame();
    }

    // Every other pixel of the ground rows below the character's feet and of
    // level 1's two platforms, where no coin reaches.
    std::vector<COLORREF> StripPixels() const {
        std::vector<COLORREF> pixels;
        for (int y = 590; y < 640; y += 2) {
            for (int x = 0; x < 800; x += 2) pixels.push_back(BufferPixel(x, y));
        }
        for (int y = 460; y < 484; y += 2) {
            for (int x = 256; x < 384; x += 2) pixels.push_back(BufferPixel(x, y));
        }
        return pixels;
    }
};

TEST_F(LevelStripTest, LevelOneAtScrollZeroLaysOutTheColumnsInView) {
    PlayLevel(1);
    std::vector<int> terrain;
    for (int column = 0; column < 14; ++column) {
        terrain.push_back(64 * column);
    }
    EXPECT_EQ(ShownX<Velmo::SpriteTilesTerreno>(form->terrainTiles), terrain);
    EXPECT_EQ(ShownX<Velmo::SpriteTilesVegetazione>(form->vegetationTiles),
              (std::vector<int>{64, 384, 576, 832}));
    EXPECT_EQ(ShownX<Velmo::SpriteTilesPedana>(form->platformTiles), (std::vector<int>{256, 320}));
    EXPECT_EQ(form->terrainTiles.size(), 14u);
    EXPECT_EQ(form->vegetationTiles.size(), 4u);
    EXPECT_EQ(form->platformTiles.size(), 2u);

    Kestrix::Sprite* plant = form->vegetationTiles[0];
    EXPECT_EQ(plant->y, 512);
    EXPECT_EQ(plant->frame, 7);
    EXPECT_EQ(form->platformTiles[0]->y, 452);
    EXPECT_EQ(form->terrainTiles[0]->y, 576);
    EXPECT_EQ(form->terrainTiles[0]->name, "tiles_terreno");
}

TEST_F(LevelStripTest, ScrollShiftsTheCellsByTheRemainder) {
    PlayLevel(1);
    DrawStripAt(100);
    std::vector<int> terrain;
    for (int k = 0; k < 14; ++k) {
        terrain.push_back(64 * k - 36);
    }
    EXPECT_EQ(ShownX<Velmo::SpriteTilesTerreno>(form->terrainTiles), terrain);
    EXPECT_EQ(terrain.back(), 796);
    // Columns 1, 6, 9 and 13 carry plants; platforms stand in columns 4 and 5.
    EXPECT_EQ(ShownX<Velmo::SpriteTilesVegetazione>(form->vegetationTiles),
              (std::vector<int>{-36, 284, 476, 732}));
    EXPECT_EQ(ShownX<Velmo::SpriteTilesPedana>(form->platformTiles), (std::vector<int>{156, 220}));
    // Where a plant or platform stood before and nothing stands now, the bare
    // background shows again.
    EXPECT_EQ(BufferPixel(110, 540), BackgroundPixel(110, 540));
    EXPECT_EQ(BufferPixel(350, 470), BackgroundPixel(350, 470));
}

// Scrolled to the last screen of level 1 and back, the strip shows nothing
// past the level's end and looks as it did at the start, from the tiles it
// had: every scroll of a level draws with the same few sprites.
TEST_F(LevelStripTest, ScrollingToTheEndAndBackShowsTheStartAgainWithTheSameTiles) {
    PlayLevel(1);
    const std::vector<COLORREF> start = StripPixels();
    const size_t tiles =
        form->terrainTiles.size() + form->vegetationTiles.size() + form->platformTiles.size();

    // From column 10 on only ten columns remain, the last ending at x 640.
    const COLORREF marker = RGB(255, 0, 255);
    form->bufferDrawing->FillRectangle(1, marker, 640, 440, 160, 200, marker);
    DrawStripAt(640);
    for (int y : {452, 520, 576, 639}) {
        EXPECT_EQ(BufferPixel(650, y), marker) << y;
        EXPECT_EQ(BufferPixel(799, y), marker) << y;
    }
    EXPECT_EQ(ShownX<Velmo::SpriteTilesPedana>(form->platformTiles), (std::vector<int>{320}));

    DrawStripAt(0);
    EXPECT_EQ(StripPixels(), start);
    EXPECT_EQ(form->terrainTiles.size() + form->vegetationTiles.size() + form->platformTiles.size(),
              tiles);
}

TEST_F(LevelStripTest, GapsShowTheBackgroundAndColumnsPastTheEndStayUntouched) {
    // Level 8 ends in a gap from column 13; at scroll 640 columns 13 to 19
    // fall on x 192 to 639 and columns 20 to 23 beyond.
    PlayLevel(8);
    const COLORREF marker = RGB(255, 0, 255);
    form->bufferDrawing->FillRectangle(1, marker, 0, 560, 800, 80, marker);
    DrawStripAt(640);

    for (int y : {576, 600, 639}) {
        EXPECT_EQ(BufferPixel(200, y), BackgroundPixel(200, y)) << y;
        EXPECT_EQ(BufferPixel(630, y), BackgroundPixel(630, y)) << y;
        EXPECT_EQ(BufferPixel(700, y), marker) << y;
    }
    EXPECT_EQ(BufferPixel(200, 570), marker);
    // A platform over the final gap is still drawn.
    EXPECT_EQ(ShownX<Velmo::SpriteTilesPedana>(form->platformTiles),
              (std::vector<int>{0, 64, 256, 320, 512, 576}));
}

}  // namespace
}  // namespace VelmoTest
