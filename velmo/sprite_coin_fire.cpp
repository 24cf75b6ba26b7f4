/*
 * Hands size, picture, sheet and game on to the base classes; the factory sets a new sprite's
 * flags, such as a fire's hazard, afterwards.
 */
#include "velmo/sprite_coin_fire.h"

#include "velmo/form_velmo.h"

namespace Velmo {

SpriteMonete::SpriteMonete(int width, int height, HBITMAP picture)
    : GameSprite(width, height, picture) {}

SpriteFire::SpriteFire(int width, int height, HBITMAP picture)
    : GameSprite(width, height, picture) {}

SpriteAnimazione::SpriteAnimazione(Kestrix::SpriteSheet& sheet, Kestrix::Sprite* sprite,
                                   FormVelmo* game)
    : GameBehaviour(sheet, sprite, game) {}

}  // namespace Velmo
