#pragma once
#include <windows.h>

#include "kestrix/game/sprite.h"
#include "velmo/game_sprite.h"

namespace Velmo {

class FormVelmo;

// Draws the sprite's current frame at (x, y) as the base Draw does, but
// repairs its old place from a whole-scene picture (the background or the
// scene snapshot) instead of a saved copy; returns the old place.
POINT DrawRepairingFrom(Kestrix::Sprite& sprite, Kestrix::Drawing& drawing, HBITMAP scene);

// Copies the rectangle the sprite was last drawn on from the scene picture
// back into the buffer.
void RepairFrom(const Kestrix::Sprite& sprite, Kestrix::Drawing& drawing, HBITMAP scene);

// A ground tile: drawn opaque, keeps no copy of what lies under it.
class SpriteTilesTerreno : public GameSprite {
public:
    SpriteTilesTerreno(int width, int height, HBITMAP picture);
};

// A plant standing on the ground; its old place is repaired from the
// level's background picture.
class SpriteTilesVegetazione : public GameSprite {
public:
    SpriteTilesVegetazione(int width, int height, HBITMAP picture);

    void Erase(Kestrix::Drawing& drawing) override;
    POINT Draw(Kestrix::Drawing& drawing) override;
};

// A floating platform slab; its old place is repaired from the level's
// background picture.
class SpriteTilesPedana : public GameSprite {
public:
    SpriteTilesPedana(int width, int height, HBITMAP picture);

    void Erase(Kestrix::Drawing& drawing) override;
    POINT Draw(Kestrix::Drawing& drawing) override;
};

}  // namespace Velmo
