/*
 * Builds the patrolling enemies and their movement, which differs from its base only in its
 * period.
 */
#include "velmo/sprite_enemies.h"

#include "velmo/form_velmo.h"

namespace Velmo {

SpriteApe::SpriteApe(int width, int height, HBITMAP picture) : GameSprite(width, height, picture) {}

SpriteUfo::SpriteUfo(int width, int height, HBITMAP picture) : SpriteApe(width, height, picture) {}

MovementEnemies::MovementEnemies(Kestrix::SpriteSheet& sheet, Kestrix::Sprite* sprite,
                                 FormVelmo* game)
    : GameBehaviour(sheet, sprite, game) {
    // With ticks of 25 ms, PlayStep steps at 75 and restarts from 0, dropping the extra 15.
    period = 60;
}

}  // namespace Velmo
