// The program icon: the hero's face under his red cap.
#include "art.h"

namespace AssetGen {

namespace {

constexpr int smallSize = 16;

// Hand-placed pixels for the smallest size, where shapes drawn by rule blur.
const char* const face16[smallSize] = {
    "................",
    ".....kkkkkk.....",
    "...kkrrRRrrkk...",
    "..krrRRwwRRrrk..",
    "..krrrRwwRrrrk..",
    ".krrrrrrrrrrrrk.",
    "kddddddddddddddk",
    ".khsssssssssshk.",
    ".khsswwssswwshk.",
    ".khsswkssswkshk.",
    ".kpsssssssssspk.",
    "..ksssmsssmsssk.",
    "..kssssmmmssssk.",
    "...kkssssssskk..",
    ".....kkkkkkk....",
    "................",
};

Rgb Legend(char key) {
    switch (key) {
        case 'k': return kInk;
        case 'r': return {218, 46, 46};
        case 'R': return {250, 110, 96};
        case 'd': return {150, 26, 40};
        case 'w': return {252, 252, 252};
        case 's': return {250, 202, 160};
        case 'h': return {126, 72, 38};
        case 'p': return {246, 150, 140};
        case 'm': return {150, 50, 50};
        default: return kClear;
    }
}

Canvas SmallFace() {
    Canvas image(smallSize, smallSize);
    for (int y = 0; y < smallSize; ++y)
        for (int x = 0; x < smallSize && face16[y][x] != '\0'; ++x) image.Set(x, y, Legend(face16[y][x]));
    return image;
}

// The same face at 32 pixels, from shapes.
Canvas LargeFace() {
    constexpr int size = 32;
    Canvas image(size, size);
    Mask face(size, size);
    face.AddEllipse2(32, 42, 25, 21);
    Mask dome(size, size);
    dome.AddEllipse2(32, 24, 27, 22);
    dome.KeepRows(0, 11);
    Mask brim(size, size);
    brim.AddEllipse2(32, 26, 31, 5);
    Mask hair(size, size);
    hair.AddRect(4, 13, 4, 7);
    hair.AddRect(24, 13, 4, 7);
    hair.Intersect(face);
    Mask whole = face;
    whole.Unite(dome);
    whole.Unite(brim);
    image.Paint(whole.Dilated(), kInk);
    image.PaintShaded(face, Legend('s'), {255, 228, 198}, {216, 150, 118});
    image.Paint(hair, Legend('h'));
    image.Fill(6, 14, 20, 1, {216, 150, 118});  // the brim's shadow
    image.PaintShaded(dome, Legend('r'), Legend('R'), Legend('d'), 2);
    image.Paint(brim.Dilated(), kInk);
    image.PaintShaded(brim, Legend('d'), Legend('r'), Scaled(Legend('d'), 80));
    Mask badge(size, size);
    badge.AddEllipse2(32, 12, 7, 7);
    image.Paint(badge, Legend('w'));
    for (Point v : {Point{13, 4}, Point{18, 4}, Point{14, 5}, Point{17, 5}, Point{14, 6}, Point{17, 6}, Point{15, 7},
                    Point{16, 7}})
        image.Set(v.x, v.y, Legend('r'));
    for (int eyeX : {11, 20}) {
        image.Fill(eyeX, 17, 2, 5, Legend('w'));
        image.Fill(eyeX + 1, 18, 1, 3, kInk);
        image.Fill(eyeX - 1, 16, 4, 1, Legend('h'));
    }
    Mask nose(size, size);
    nose.AddEllipse2(32, 46, 5, 4);
    image.Paint(nose.Dilated(), {216, 150, 118});
    image.PaintShaded(nose, Legend('s'), {255, 228, 198}, {216, 150, 118});
    image.Fill(6, 23, 3, 2, Legend('p'));
    image.Fill(23, 23, 3, 2, Legend('p'));
    Mask smile(size, size);
    smile.AddEllipse2(32, 50, 11, 6);
    Mask upper(size, size);
    upper.AddEllipse2(32, 48, 11, 6);
    smile.Cut(upper);
    smile.KeepRows(25, 31);
    image.Paint(smile, Legend('m'));
    return image;
}

}  // namespace

std::vector<Canvas> IconImages() { return {SmallFace(), LargeFace()}; }

}  // namespace AssetGen
