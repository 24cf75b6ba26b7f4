#include "velmo/sprite_enemies.h"

#include "velmo/form_velmo.h"

namespace Velmo {

SpriteApe::SpriteApe(int width, int height, HBITMAP picture) : Sprite(width, height, picture) {}

SpriteUfo::SpriteUfo(int width, int height, HBITMAP picture) : SpriteApe(width, height, picture) {}

MovementEnemies::MovementEnemies(Kestrix::SpriteSheet& sheet, Kestrix::Sprite* sprite,
                                 FormVelmo* game)
    : SpriteAnim(sheet, sprite), game(game) {
    period = 60;
}

}  // namespace Velmo
