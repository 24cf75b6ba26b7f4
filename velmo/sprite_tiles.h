#pragma once
#include <windows.h>

#include "kestrix/game/sprite.h"

namespace Velmo {

class FormVelmo;

// A ground tile: drawn opaque, keeps no copy of what lies under it.
class SpriteTilesTerreno : public Kestrix::Sprite {
public:
    SpriteTilesTerreno(int width, int height, HBITMAP picture);

    bool shown = true;
    FormVelmo* game = nullptr;
};

// A plant standing on the ground; its old place is repaired from the
// level's background picture.
class SpriteTilesVegetazione : public Kestrix::Sprite {
public:
    SpriteTilesVegetazione(int width, int height, HBITMAP picture);

    bool shown = true;
    FormVelmo* game = nullptr;

    void Erase(Kestrix::Drawing& drawing) override;
    POINT Draw(Kestrix::Drawing& drawing) override;
};

// A floating platform slab; its old place is repaired from the level's
// background picture.
class SpriteTilesPedana : public Kestrix::Sprite {
public:
    SpriteTilesPedana(int width, int height, HBITMAP picture);

    bool shown = true;
    FormVelmo* game = nullptr;

    void Erase(Kestrix::Drawing& drawing) override;
    POINT Draw(Kestrix::Drawing& drawing) override;
};

}  // namespace Velmo
