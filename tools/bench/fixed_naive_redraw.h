#pragma once
#include <windows.h>

#include <map>

#include "tools/bench/window_corner.h"

namespace VelmoTest {
class FormUnderTest;
}

// The bench's yardstick: the whole scene composed afresh every tick in the
// plain way, with GDI calls of its own, so that no change to the game's
// drawing moves it. The level's background and every sheet are converted
// once to the screen's format and each sheet's mask is made once; a redraw
// copies the background into an 800 x 640 buffer, cuts every sprite in with
// SRCAND and SRCPAINT (the opaque tiles with one copy) and copies the
// buffer whole to a window context taken once.
class FixedNaiveRedraw {
public:
    explicit FixedNaiveRedraw(VelmoTest::FormUnderTest& gameWindow);
    ~FixedNaiveRedraw();
    FixedNaiveRedraw(const FixedNaiveRedraw&) = delete;
    FixedNaiveRedraw& operator=(const FixedNaiveRedraw&) = delete;

    // Redraws the scene the game shows now and returns how many milliseconds
    // composing and copying took; converting a picture seen for the first
    // time and keeping the game's marker lie outside that time.
    double Redraw();

private:
    // A memory context that holds one bitmap for the bitmap's whole life.
    struct Surface {
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ previous = nullptr;
    };
    struct Sheet {
        Surface colour;
        Surface mask;
    };

    Surface Keep(HBITMAP bitmap) const;
    static void Free(Surface& surface);
    Surface Converted(HBITMAP picture) const;
    void Prepare();
    void Compose();

    VelmoTest::FormUnderTest& game;
    HDC window = nullptr;
    Surface buffer;
    Surface background;
    HBITMAP backgroundPicture = nullptr;
    // The game's pictures by handle, each with its converted copy and mask.
    std::map<HBITMAP, Sheet> sheets;
    WindowCorner corner;
};
