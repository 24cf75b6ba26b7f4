#pragma once
#include <windows.h>

#include "kestrix/game/sprite.h"
#include "kestrix/game/sprite_sheet.h"
#include "velmo/game_sprite.h"

namespace Velmo {

class FormVelmo;

// A bee patrolling a horizontal line; it shows other frames when it turns.
class SpriteApe : public GameSprite {
public:
    SpriteApe(int width, int height, HBITMAP picture);

    int rightLimit = -1;  // world x; -1 = the patrol's default
    int leftLimit = -1;   // world x; -1 = 0
    int position = -1;    // world x; -1 = not yet placed
    int speed = 0;        // pixels per patrol step, negative = left

    void TurnLeft(Kestrix::SpriteSheet& sheet) override;
    void TurnRight(Kestrix::SpriteSheet& sheet) override;
};

// A flying saucer: patrols like a bee, but looks the same both ways.
class SpriteUfo : public SpriteApe {
public:
    SpriteUfo(int width, int height, HBITMAP picture);

    void TurnLeft(Kestrix::SpriteSheet& sheet) override;
    void TurnRight(Kestrix::SpriteSheet& sheet) override;
};

// The patrol of a bee or saucer, every 60 ms, with the hit test.
class MovementEnemies : public GameBehaviour {
public:
    MovementEnemies(Kestrix::SpriteSheet& sheet, Kestrix::Sprite* sprite, FormVelmo* game);

    void Step() override;
    Kestrix::SpriteAnim* Clone() override;
};

}  // namespace Velmo
