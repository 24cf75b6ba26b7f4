/*
 * Builds the character and its jump behaviour, whose pace comes from the game.
 */
#include "velmo/sprite_player.h"

#include "velmo/form_velmo.h"

namespace Velmo {

SpritePlayer::SpritePlayer(int width, int height, HBITMAP picture)
    : GameSprite(width, height, picture) {}

SpriteJumping::SpriteJumping(Kestrix::SpriteSheet& sheet, Kestrix::Sprite* sprite, FormVelmo* game)
    : GameBehaviour(sheet, sprite, game) {
    // A null game leaves the period as the base class set it.
    if (game != nullptr) {
        period = game->JumpPeriod();
    }
}

}  // namespace Velmo
