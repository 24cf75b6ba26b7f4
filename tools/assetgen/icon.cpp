// The program icon: the hero's face under the knitted beanie.
#include "art.h"
#include "icon_sizes.h"

namespace AssetGen {

namespace {

constexpr int smallSize = 16;

// Hand-placed pixels for the smallest size, where shapes drawn by rule blur.
const char* const face16[smallSize] = {
    "......kkkk......", ".....kcCcck.....", "...kkkcccckkk...", "..kTTTkkkkTTTk..",
    ".kTtTTtTTtTTtTk.", ".kTtTTtTTtTTtTk.", "kbBbBbBbBbBbBbBk", "koooooooooooooOk",
    "koosssosssosssok", "kosswksssswkssok", "kosskksssskkssok", "kopskksssskkspok",
    "kossssmssmssssok", ".kossssmmssssok.", "..kksssssssskk..", "....kkkkkkkk....",
};

// Keys without a colour of their own, the '.' of the drawing among them, end at kClear. LargeFace
// takes colours from here too, so a changed entry can alter both drawings.
Rgb Legend(char key) {
    switch (key) {
    case 'k':
        return kInk;
    case 'c':
        return {238, 232, 210};
    case 'C':
        return {255, 252, 242};
    case 'T':
        return {36, 156, 146};
    case 't':
        return {20, 102, 104};
    case 'L':
        return {90, 206, 190};
    case 'B':
        return {20, 102, 104};
    case 'b':
        return {16, 82, 84};
    case 'o':
        return {224, 112, 38};
    case 'O':
        return {166, 68, 28};
    case 'w':
        return {252, 252, 248};
    case 's':
        return {246, 196, 156};
    case 'p':
        return {246, 150, 138};
    case 'm':
        return {140, 44, 52};
    default:
        return kClear;
    }
}

Canvas SmallFace() {
    Canvas image(smallSize, smallSize);
    for (int y = 0; y < smallSize; ++y)
        for (int x = 0; x < smallSize && face16[y][x] != '\0'; ++x)
            image.Set(x, y, Legend(face16[y][x]));
    return image;
}

// The same face at 32 pixels, from shapes.
Canvas LargeFace() {
    constexpr int size = 32;
    Canvas image(size, size);
    Mask face(size, size);
    // AddEllipse2 takes its centre and radii in half pixels, which allows a centre between two
    // pixels: 32, 41 is the point (16, 20.5).
    face.AddEllipse2(32, 41, 23, 20);
    Mask hair(size, size);
    hair.AddEllipse2(32, 38, 29, 24);
    hair.KeepRows(12, 26);
    Mask dome(size, size);
    dome.AddEllipse2(32, 25, 27, 20);
    dome.KeepRows(0, 11);
    Mask band(size, size);
    band.AddRect(3, 11, 26, 3);
    Mask pom(size, size);
    pom.AddCircle(16, 4, 3);

    Mask back = hair;
    back.Unite(face);
    // Ink goes down first over the grown silhouette of hair and face together. The shapes painted
    // next cover its inside, so a line is left around the two but not between them.
    image.Paint(back.Dilated(), kInk);
    image.PaintShaded(hair, Legend('o'), {252, 158, 72}, Legend('O'));
    image.PaintShaded(face, Legend('s'), {255, 222, 190}, {212, 146, 112});
    // A fringe under the band, a little ragged.
    image.Fill(6, 14, 20, 2, Legend('o'));
    for (int x : {8, 13, 18, 23}) image.Fill(x, 16, 2, 1, Legend('o'));
    // The ink is 3 by 5 inside a white block of 4 by 6, so white stays along the top and left. The
    // brow comes last and covers the fringe tuft at x = 18.
    for (int eyeX : {10, 18}) {
        image.Fill(eyeX, 17, 4, 6, Legend('w'));
        image.Fill(eyeX + 1, 18, 3, 5, kInk);
        image.Set(eyeX + 1, 18, Legend('w'));
        image.Fill(eyeX, 16, 4, 1, kInk);
    }
    image.Fill(6, 23, 3, 2, Legend('p'));
    image.Fill(23, 23, 3, 2, Legend('p'));
    image.Fill(14, 26, 4, 1, Legend('m'));
    image.Set(13, 25, Legend('m'));
    image.Set(18, 25, Legend('m'));

    Mask hat = dome;
    hat.Unite(band);
    hat.Unite(pom);
    image.Paint(hat.Dilated(), kInk);
    image.PaintShaded(dome, Legend('T'), Legend('L'), Legend('t'), 2);
    for (int x = 7; x <= 25; x += 4) {
        // The ribs are cut to the dome, or they would stick out above its curve.
        Mask rib(size, size);
        rib.AddRect(x, 0, 1, 11);
        rib.Intersect(dome);
        image.Paint(rib, Legend('t'));
    }
    image.PaintShaded(band, Legend('B'), Legend('T'), Legend('b'));
    // Starts one row below the band's top, so an unbroken edge stays above the notches.
    for (int x = 4; x <= 28; x += 2) image.Fill(x, 12, 1, 2, Legend('b'));
    // The pom needs its own ink again, since the dome's paint has covered the outline where the
    // two meet.
    image.Paint(pom.Dilated(), kInk);
    image.PaintShaded(pom, Legend('c'), Legend('C'), {192, 182, 160});
    return image;
}

}  // namespace

std::vector<Canvas> IconImages() {
    // Both arguments are canvases, so swapping them would still compile but pair each size with
    // the wrong drawing.
    return IconSizes(SmallFace(), LargeFace());
}

}  // namespace AssetGen
