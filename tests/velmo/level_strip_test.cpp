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

TEST_F(LevelStripTest, SurplusTilesAreParkedAndTakenBackBeforeNewOnesAreMade) {
    PlayLevel(1);
    std::vector<Kestrix::Sprite*> firstTerrain = form->terrainTiles;

    // From column 10 on only ten columns remain, with one platform (column 15).
    DrawStripAt(640);
    ASSERT_EQ(form->terrainTiles.size(), 14u);
    for (size_t i = 10; i < 14; ++i) {
        auto* tile = static_cast<Velmo::SpriteTilesTerreno*>(form->terrainTiles[i]);
        EXPECT_FALSE(tile->shown) << i;
        EXPECT_EQ(tile->x, 864) << i;
    }
    EXPECT_EQ(ShownX<Velmo::SpriteTilesPedana>(form->platformTiles), (std::vector<int>{320}));
    auto* parkedPlatform = static_cast<Velmo::SpriteTilesPedana*>(form->platformTiles[1]);
    EXPECT_FALSE(parkedPlatform->shown);
    EXPECT_EQ(parkedPlatform->x, 864);

    DrawStripAt(0);
    EXPECT_EQ(form->terrainTiles, firstTerrain);
    EXPECT_EQ(ShownX<Velmo::SpriteTilesTerreno>(form->terrainTiles).size(), 14u);
    EXPECT_EQ(ShownX<Velmo::SpriteTilesPedana>(form->platformTiles), (std::vector<int>{256, 320}));
    EXPECT_EQ(form->platformTiles.size(), 2u);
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
