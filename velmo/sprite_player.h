#pragma once
#include <windows.h>

#include "kestrix/game/sprite.h"
#include "kestrix/game/sprite_sheet.h"
#include "velmo/game_sprite.h"

namespace Velmo {

class FormVelmo;

// The running character, composed over the scene on top of everything else.
class SpritePlayer : public GameSprite {
public:
    SpritePlayer(int width, int height, HBITMAP picture);

    bool OnJumpStep(bool moved) override;
    void TurnLeft(Kestrix::SpriteSheet& sheet) override;
    void TurnRight(Kestrix::SpriteSheet& sheet) override;
};

// The jump and the fall of the character, one vertical step per period.
class SpriteJumping : public GameBehaviour {
public:
    SpriteJumping(Kestrix::SpriteSheet& sheet, Kestrix::Sprite* sprite, FormVelmo* game);

    void Step() override;
    Kestrix::SpriteAnim* Clone() override;
};

}  // namespace Velmo
