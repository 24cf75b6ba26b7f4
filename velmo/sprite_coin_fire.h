#pragma once
#include <windows.h>

#include "kestrix/game/sprite.h"
#include "kestrix/game/sprite_sheet.h"
#include "velmo/game_sprite.h"

namespace Velmo {

class FormVelmo;

class SpriteMonete : public GameSprite {
public:
    SpriteMonete(int width, int height, HBITMAP picture);

    int index = 0;  // place of the coin in the level's coin list
};

// A flickering fire on the ground; harmful while it flares.
class SpriteFire : public GameSprite {
public:
    SpriteFire(int width, int height, HBITMAP picture);

    void SetFrame(int index) override;
    void OnFrame(int index) override;
};

// Cycles a sprite through the frame range of its sheet.
class SpriteAnimazione : public GameBehaviour {
public:
    SpriteAnimazione(Kestrix::SpriteSheet& sheet, Kestrix::Sprite* sprite, FormVelmo* game);

    void Step() override;
    Kestrix::SpriteAnim* Clone() override;
};

}  // namespace Velmo
