#pragma once
#include <windows.h>

#include "kestrix/game/sprite.h"
#include "kestrix/game/sprite_sheet.h"

namespace Velmo {

class FormVelmo;

// What every sprite of the game has: the game it belongs to, and whether it
// is part of the level now (a hidden tile, a taken coin or a fire off its
// place is not). Bees and saucers are always shown.
class GameSprite : public Kestrix::Sprite {
public:
    GameSprite(int width, int height, HBITMAP picture) : Sprite(width, height, picture) {}

    bool shown = true;
    FormVelmo* game = nullptr;
};

// What every behaviour of the game has: the game it acts on.
class GameBehaviour : public Kestrix::SpriteAnim {
public:
    GameBehaviour(Kestrix::SpriteSheet& sheet, Kestrix::Sprite* sprite, FormVelmo* owner)
        : SpriteAnim(sheet, sprite), game(owner) {}

    FormVelmo* game = nullptr;
};

// Whether a sprite of the game is shown; any other sprite is not.
inline bool IsShown(const Kestrix::Sprite* sprite) {
    const auto* own = dynamic_cast<const GameSprite*>(sprite);
    return own != nullptr && own->shown;
}

}  // namespace Velmo
