/*
 * Builds the scenery sprites and redraws sprites over a whole-scene picture, restoring the old
 * place before drawing the new frame.
 */
#include "velmo/sprite_tiles.h"

namespace Velmo {

SpriteTilesTerreno::SpriteTilesTerreno(int width, int height, HBITMAP picture)
    : GameSprite(width, height, picture) {}

SpriteTilesVegetazione::SpriteTilesVegetazione(int width, int height, HBITMAP picture)
    : GameSprite(width, height, picture) {}

SpriteTilesPedana::SpriteTilesPedana(int width, int height, HBITMAP picture)
    : GameSprite(width, height, picture) {}

void RepairFrom(const Kestrix::Sprite& sprite, Kestrix::Drawing& drawing, HBITMAP scene) {
    // Source and target use the same coordinates, so the scene must line up with the buffer pixel
    // for pixel.
    drawing.DrawBitmapPart(sprite.lastX, sprite.lastY, sprite.width, sprite.height, scene,
                           sprite.lastX, sprite.lastY);
}

POINT DrawRepairingFrom(Kestrix::Sprite& sprite, Kestrix::Drawing& drawing, HBITMAP scene) {
    POINT before = {sprite.lastX, sprite.lastY};
    // Another frame in the same place would otherwise land on the old one.
    const bool moved = sprite.lastX != sprite.x || sprite.lastY != sprite.y;
    // A first drawing has no old place to repair, and the same frame in the same place simply
    // covers itself.
    if (sprite.saveBackground && sprite.drawn && (moved || sprite.drawnFrame != sprite.frame)) {
        RepairFrom(sprite, drawing, scene);
    }
    sprite.DrawFrameAt(drawing, sprite.x, sprite.y, sprite.frame);
    // Recorded only after the repair, which still needs the old place: moving from x 100 to 104
    // repairs at 100 and returns 100.
    sprite.lastX = sprite.x;
    sprite.lastY = sprite.y;
    sprite.drawnFrame = sprite.frame;
    sprite.drawn = true;
    return before;
}

}  // namespace Velmo
