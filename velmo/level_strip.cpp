/*
 * Draws the columns of the level's tile strip that are visible at scrollX, and lets plant and
 * platform tiles restore the game's background where they have been. DrawStrip walks the columns
 * from left to right and takes sprites from three pools, one per layer. HideUnusedTiles then puts
 * away the pool sprites this pass did not need. The shown flag set here is also what the player's
 * footing and ceiling tests go by.
 */
#include <cmath>

#include "velmo/form_velmo.h"
#include "velmo/level_tables.h"
#include "velmo/sprite_tiles.h"

namespace Velmo {

namespace {

// A null tile, or one that is not a GameSprite, is left as it is.
void SetTileShown(Sprite* tile, bool shown) {
    if (auto* own = dynamic_cast<GameSprite*>(tile)) {
        own->shown = shown;
    }
}

}  // namespace

void SpriteTilesVegetazione::Erase(Kestrix::Drawing& drawing) {
    if (game != nullptr) {
        RepairFrom(*this, drawing, game->background);
    }
}

POINT SpriteTilesVegetazione::Draw(Kestrix::Drawing& drawing) {
    return DrawRepairingFrom(*this, drawing, game != nullptr ? game->background : nullptr);
}

void SpriteTilesPedana::Erase(Kestrix::Drawing& drawing) {
    if (game != nullptr) {
        RepairFrom(*this, drawing, game->background);
    }
}

POINT SpriteTilesPedana::Draw(Kestrix::Drawing& drawing) {
    return DrawRepairingFrom(*this, drawing, game != nullptr ? game->background : nullptr);
}

void FormVelmo::DrawStrip() {
    // LevelTableIndex counts from 1, the tables from 0.
    int row = LevelTableIndex(level) - 1;
    int tileWidth = sheetTiles.frameWidth;
    int tileHeight = sheetTiles.frameHeight;
    int areaWidth = sheetTiles.areaWidth;
    int areaHeight = sheetTiles.areaHeight;
    int groundTop = areaHeight - tileHeight;

    // For tiles 80 wide, an area of 800 and scrollX 200, the columns are 2 to 12 and the shift is
    // 40: the first cell starts at -40 and the last covers 760 to 840. The extra column fills the
    // right edge when the first is partly scrolled out. WalkLeft scrolls only while scrollX stays
    // at 0 or above, which the column index relies on.
    int firstColumn = static_cast<int>(std::floor(static_cast<double>(scrollX) / tileWidth));
    int endColumn =
        firstColumn + static_cast<int>(std::ceil(static_cast<double>(areaWidth) / tileWidth)) + 1;
    int shift = scrollX % tileWidth;

    size_t used[3] = {0, 0, 0};
    SpriteList* pools[3] = {&terrainTiles, &vegetationTiles, &platformTiles};
    static const char* const tileNames[3] = {"tiles_terreno", "tiles_vegetazione", "tiles_pedana"};
    const int tileTops[3] = {groundTop, groundTop - tileHeight, groundTop - tileHeight - 60};

    // Pools grow only: a sprite once made is handed out again by position.
    auto placeTile = [&](int layer, int cellX, int tileFrame) {
        SpriteList& pool = *pools[layer];
        if (used[layer] == pool.size()) {
            Sprite* made = CreateSprite(sheetTiles, layer);
            // The count in used stays unchanged, so the next tile of this layer tries again.
            if (made == nullptr) {
                return;
            }
            made->name = tileNames[layer];
            pool.push_back(made);
        }
        Sprite* tile = pool[used[layer]];
        used[layer] += 1;
        SetTileShown(tile, true);
        tile->x = cellX;
        tile->y = tileTops[layer];
        tile->SetFrame(tileFrame);
        DrawSprite(tile);
    };

    for (int k = 0; firstColumn + k < endColumn; ++k) {
        int column = firstColumn + k;
        if (column >= stripColumns) {
            continue;
        }
        int cellX = tileWidth * k - shift;
        int terrain = terrainLayer[row][column];
        // No terrain sprite covers this cell, so the background is painted over whatever the last
        // position left there.
        if (terrain == -1) {
            RECT gap = {cellX, groundTop, cellX + tileWidth, areaHeight};
            PaintPicturePart(gap, background, cellX, groundTop);
        } else {
            placeTile(0, cellX, terrain);
        }
        int plant = vegetationLayer[row][column];
        if (plant != -1) {
            placeTile(1, cellX, plant);
        }
        int platform = platformLayer[row][column];
        if (platform != -1) {
            placeTile(2, cellX, platform);
        }
    }

    HideUnusedTiles(terrainTiles, used[0]);
    HideUnusedTiles(vegetationTiles, used[1]);
    HideUnusedTiles(platformTiles, used[2]);
}

void FormVelmo::HideUnusedTiles(SpriteList& pool, size_t used) {
    for (size_t i = used; i < pool.size(); ++i) {
        Sprite* tile = pool[i];
        SetTileShown(tile, false);
        // Moved past the right edge before it is drawn, so nothing of the tile appears in the
        // area.
        tile->x = sheetTiles.areaWidth + sheetTiles.frameWidth;
        DrawSprite(tile);
    }
}

}  // namespace Velmo
