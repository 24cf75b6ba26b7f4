// The program icon: the hero's face under his red cap.
#include "art.h"

namespace AssetGen {

namespace {

// Hand-placed pixels for the smallest size, where shapes drawn by rule blur.
const char* const face16[16] = {
    "................",
    ".....kkkkkk.....",
    "...kkrrRRrrkk...",
    "..krrRRwwRrrrk..",
    "..krrRwrrwrrrk..",
    ".krrrrRwwRrrrrk.",
    "kddddddddddddddk",
    ".khSSSSSSSSSShk.",
    ".khsswkssswkshk.",
    ".khsswkssswkshk.",
    ".kpssssssssspk..",
    "..ksssmmmmsssk..",
    "..ksssssmmsssk..",
    "...kksssssskk...",
    ".....kkkkkk.....",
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
        case 'S': return {216, 150, 118};
        case 'h': return {126, 72, 38};
        case 'p': return {246, 150, 140};
        case 'm': return {150, 50, 50};
        default: return kClear;
    }
}

Canvas FromRows(const char* const* rows, int size) {
    Canvas image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; rows[y][x] != '\0' && x < size; ++x) image.Set(x, y, Legend(rows[y][x]));
    return image;
}

Canvas DrawFace(int size) {
    Canvas image(size, size);
    const int u = size;  // shapes are laid out in 64ths of the icon
    auto at = [u](int v) { return v * u / 64; };
    Mask face(size, size);
    face.AddEllipse2(at(64), at(76), at(50), at(46));
    Mask dome(size, size);
    dome.AddEllipse2(at(64), at(54), at(52), at(44));
    dome.KeepRows(0, at(34));
    Mask brim(size, size);
    brim.AddEllipse2(at(64), at(70), at(62), at(10));
    brim.KeepRows(at(32), at(38));
    Mask whole = face;
    whole.Unite(dome);
    whole.Unite(brim);
    image.Paint(whole.Dilated(), kInk);
    image.PaintShaded(face, {250, 202, 160}, {255, 228, 198}, {216, 150, 118}, size / 16);
    image.PaintShaded(dome, {218, 46, 46}, {250, 110, 96}, {150, 26, 40}, size / 16);
    image.Paint(brim, {150, 26, 40});
    Mask badge(size, size);
    badge.AddEllipse2(at(64), at(36), at(10), at(10));
    image.Paint(badge, {252, 252, 240});
    for (int side : {-1, 1}) {
        Mask eye(size, size);
        eye.AddEllipse2(at(64 + side * 22), at(90), at(6), at(10));
        image.Paint(eye, {252, 252, 252});
        Mask pupil(size, size);
        pupil.AddEllipse2(at(66 + side * 22), at(92), at(4), at(6));
        image.Paint(pupil, kInk);
        Mask cheek(size, size);
        cheek.AddEllipse2(at(64 + side * 34), at(104), at(6), at(4));
        image.Paint(cheek, {246, 150, 140});
    }
    Mask smile(size, size);
    smile.AddEllipse2(at(64), at(104), at(16), at(10));
    smile.KeepRows(at(54), size);
    image.Paint(smile, {150, 50, 50});
    return image;
}

}  // namespace

std::vector<Canvas> IconImages() { return {FromRows(face16, 16), DrawFace(32), DrawFace(48)}; }

}  // namespace AssetGen
