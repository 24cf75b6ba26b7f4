#pragma once

#include <string>

#include "canvas.h"

namespace AssetGen {

// How a caption is coloured: a top-to-bottom fill, a dark rim and a drop shadow.
struct CaptionStyle {
    Rgb top;
    Rgb bottom;
    Rgb outline;
    Rgb shadow;
};

// Width in pixels of the text in the 7-row pixel font at the given scale.
int CaptionWidth(const std::string& text, int scale);

// Draws capital letters, digits and a little punctuation; the height is 7 × scale
// plus the rim and shadow below.
void DrawCaption(Canvas& canvas, const std::string& text, int x, int y, int scale,
                 const CaptionStyle& style);

// The caption centred horizontally on the canvas.
void DrawCaptionCentred(Canvas& canvas, const std::string& text, int y, int scale,
                        const CaptionStyle& style);

}  // namespace AssetGen
