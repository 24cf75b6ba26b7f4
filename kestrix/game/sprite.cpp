/*
 * Draws sprites from a vertical strip of frames and can restore what they covered. Draw saves the
 * background before painting and records place and frame; the next Draw or Erase uses that record
 * to put the background back.
 */
#include "kestrix/game/sprite.h"

namespace Kestrix {

int spriteSerial = 0;

Sprite::Sprite(int frameWidth, int frameHeight, HBITMAP sheet)
    : picture(sheet), width(frameWidth), height(frameHeight), id(++spriteSerial) {}

Sprite::~Sprite() {
    // A shared picture is left alone here, so its other holder must release it.
    if (!sharedPicture) {
        ReleasePicture(picture);
    }
    DropSavedBackground();
}

void Sprite::DropSavedBackground() {
    if (pool != nullptr) {
        pool->Give(savedBackground);
    } else {
        ReleasePicture(savedBackground);
    }
    savedBackground = nullptr;
}

void Sprite::Erase(Drawing& drawing) {
    if (savedBackground == nullptr) {
        return;
    }
    if (drawn) {
        drawing.DrawBitmap(lastX, lastY, width, height, savedBackground);
    }
    DropSavedBackground();
    drawn = false;
    lastX = -1;
    lastY = -1;
}

void Sprite::SetFrame(int index) {
    // Callers count frames from 0, while the frame member counts from 1.
    frame = index + 1;
}

POINT Sprite::Draw(Drawing& drawing) {
    const POINT before = {lastX, lastY};
    const bool moved = !drawn || lastX != x || lastY != y;
    // Another frame in the same place would otherwise land on the old one.
    const bool reframed = drawn && drawnFrame != frame;
    if (saveBackground && (moved || reframed)) {
        // The old place is restored before the new one is copied; otherwise, where the two
        // overlap, the copy would contain the sprite itself.
        if (savedBackground != nullptr) {
            drawing.DrawBitmap(lastX, lastY, width, height, savedBackground);
        }
        // Taken before the frame goes on top, so it is what the sprite covers.
        if (moved) {
            if (savedBackground == nullptr && pool != nullptr) {
                savedBackground = pool->Take(width, height);
            }
            drawing.CopyRegionInto(savedBackground, x, y, width, height);
        }
    }
    DrawFrameAt(drawing, x, y, frame);
    lastX = x;
    lastY = y;
    drawnFrame = frame;
    drawn = true;
    return before;
}

void Sprite::DrawFrameAt(Drawing& drawing, int atX, int atY, int frameNumber) const {
    // Frame 3 of a strip with height 63 starts at row 126.
    const int sourceRow = height * (frameNumber - 1);
    if (transparent) {
        drawing.DrawBitmapPartTransparent(atX, atY, width, height, picture, sourceRow);
    } else {
        drawing.DrawBitmapPart(atX, atY, width, height, picture, 0, sourceRow);
    }
}

void Sprite::OnFrame(int) {}

bool Sprite::OnJumpStep(bool) {
    return false;
}

void Sprite::TurnLeft(SpriteSheet&) {}

void Sprite::TurnRight(SpriteSheet&) {}

// The period and frame range are copied, so later changes to the sheet do not reach them.
SpriteAnim::SpriteAnim(SpriteSheet& sheet, Sprite* driven)
    : period(sheet.period),
      firstFrame(sheet.firstFrame),
      lastFrame(sheet.lastFrame),
      entry(&sheet),
      sprite(driven) {}

}  // namespace Kestrix
