#pragma once
#include <windows.h>
#include <string>

#include "kestrix/game/sprite_sheet.h"
#include "kestrix/gui/drawing.h"

namespace Kestrix {

class GameElement {
public:
    virtual ~GameElement() = default;
};

// A picture cut from a vertical strip of frames, with its position and,
// optionally, a copy of the buffer it covers.
class Sprite : public GameElement {
public:
    Sprite(int frameWidth, int frameHeight, HBITMAP sheet);
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    HBITMAP picture = nullptr;
    HBITMAP savedBackground = nullptr;
    int width = 0;
    int height = 0;
    int frame = 1;
    int x = 0;
    int y = 0;
    std::string name;
    bool drawn = false;
    int id = 0;
    bool hazard = false;
    bool notifyJump = false;
    int lastX = -1;
    int lastY = -1;
    // The frame last drawn at (lastX, lastY).
    int drawnFrame = 0;
    bool saveBackground = true;
    bool transparent = true;
    bool sharedPicture = true;
    // Where the saved background comes from and goes back to; without one
    // it is made for the sprite and deleted with it.
    PicturePool* pool = nullptr;
    // Drawn over the game window's scene snapshot among the other composed
    // sprites: the window puts back what such a sprite covered by drawing
    // that part of the scene again, so it keeps no copy of its own.
    bool composed = false;

    virtual void Erase(Drawing& drawing);
    virtual void SetFrame(int index);
    // Returns where the sprite was drawn before this call, which means
    // something only when it was drawn (any place, (-1, -1) too, is real).
    virtual POINT Draw(Drawing& drawing);
    virtual void OnFrame(int index);
    virtual bool OnJumpStep(bool moved);
    virtual void TurnLeft(SpriteSheet& sheet);
    virtual void TurnRight(SpriteSheet& sheet);

    // Draws one frame (counted from 1) at a place, changing nothing else.
    void DrawFrameAt(Drawing& drawing, int atX, int atY, int frameNumber) const;

private:
    void DropSavedBackground();
};

// Serial number of the last sprite made; the first sprite gets 1.
extern int spriteSerial;

// A timed behaviour bound to one sprite; the tick steps a clone of it.
class SpriteAnim {
public:
    SpriteAnim(SpriteSheet& sheet, Sprite* driven);
    virtual ~SpriteAnim() = default;

    int elapsed = 0;
    int period = 0;
    int firstFrame = 0;
    int lastFrame = 0;
    SpriteSheet* entry = nullptr;
    Sprite* sprite = nullptr;

    virtual void Step() = 0;
    virtual SpriteAnim* Clone() = 0;
};

}  // namespace Kestrix
