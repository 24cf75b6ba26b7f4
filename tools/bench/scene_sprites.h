#pragma once
#include "kestrix/game/sprite.h"
#include "tests/velmo/form_under_test.h"
#include "velmo/sprite_coin_fire.h"
#include "velmo/sprite_tiles.h"

// Hands every sprite the scene of a level shows to draw, back to front:
// the shown tiles, the coins in view, the shown fires, the enemies, the
// player. Both naive redraws compose the same scene from it.
template <typename Draw>
void ForEachSceneSprite(const VelmoTest::FormUnderTest& game, Draw draw) {
    for (Kestrix::Sprite* tile : game.terrainTiles) {
        if (auto* terrain = dynamic_cast<Velmo::SpriteTilesTerreno*>(tile);
            terrain && terrain->shown) {
            draw(*tile);
        }
    }
    for (Kestrix::Sprite* tile : game.vegetationTiles) {
        if (auto* plant = dynamic_cast<Velmo::SpriteTilesVegetazione*>(tile);
            plant && plant->shown) {
            draw(*tile);
        }
    }
    for (Kestrix::Sprite* tile : game.platformTiles) {
        if (auto* platform = dynamic_cast<Velmo::SpriteTilesPedana*>(tile);
            platform && platform->shown) {
            draw(*tile);
        }
    }
    for (Kestrix::Sprite* coin : game.visibleCoins) {
        if (coin) {
            draw(*coin);
        }
    }
    for (Kestrix::Sprite* fire : game.fires) {
        if (auto* flame = dynamic_cast<Velmo::SpriteFire*>(fire); flame && flame->shown) {
            draw(*fire);
        }
    }
    for (Kestrix::Sprite* bee : game.bees) {
        draw(*bee);
    }
    for (Kestrix::Sprite* ufo : game.ufos) {
        draw(*ufo);
    }
    if (game.player) {
        draw(*game.player);
    }
}

// The first row of the sprite's current frame in its sheet.
inline int FrameRow(const Kestrix::Sprite& sprite) {
    return sprite.height * (sprite.frame - 1);
}
