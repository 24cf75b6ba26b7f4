#pragma once
#include <windows.h>

#include "kestrix/game/sprite.h"
#include "kestrix/game/sprite_sheet.h"

namespace Velmo {

class FormVelmo;

class SpriteMonete : public Kestrix::Sprite {
public:
    SpriteMonete(int width, int height, HBITMAP picture);

    bool shown = true;
    int index = 0;  // place of the coin in the level's coin list
    FormVelmo* game = nullptr;
};

// A flickering fire on the ground; harmful while it flares.
class SpriteFire : public Kestrix::Sprite {
public:
    SpriteFire(int width, int height, HBITMAP picture);

    bool shown = true;
    FormVelmo* game = nullptr;

    void SetFrame(int index) override;
    void OnFrame(int index) override;
};

// Cycles a sprite through the frame range of its sheet.
class SpriteAnimazione : public Kestrix::SpriteAnim {
public:
    SpriteAnimazione(Kestrix::SpriteSheet& sheet, Kestrix::Sprite* sprite, FormVelmo* game);

    FormVelmo* game = nullptr;

    void Step() override;
    Kestrix::SpriteAnim* Clone() override;
};

}  // namespace Velmo
