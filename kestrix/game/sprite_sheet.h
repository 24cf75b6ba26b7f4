#pragma once
#include <string>

namespace Kestrix {

// Playing-area size, frame size, animation range and period, picture file
// and kind of one sprite sheet.
struct SpriteSheet {
    int areaWidth = 400;
    int areaHeight = 320;
    int frameWidth = 64;
    int frameHeight = 63;
    int firstFrame = 0;
    int lastFrame = 0;
    int period = 60;
    std::string file;
    std::string kind;
};

}  // namespace Kestrix
