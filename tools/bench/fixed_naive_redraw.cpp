/*
 * Draws the scene in full and times it. Redraw drives the rest: Prepare converts pictures not met
 * before, Compose builds the frame in the buffer, and one last copy brings it to the window.
 * Prepare and Compose meet in the sheets map, keyed by the game's bitmap handles, so Prepare has
 * to run first. Bitmaps and their memory contexts are paired by Keep and given up by Free.
 */
#include "tools/bench/fixed_naive_redraw.h"

#include <vector>

#include "tests/velmo/form_under_test.h"
#include "tools/bench/bench_clock.h"
#include "tools/bench/scene_sprites.h"

namespace {

const int areaWidth = 800;
const int areaHeight = 640;
const COLORREF black = RGB(0, 0, 0);
const COLORREF white = RGB(255, 255, 255);

}  // namespace

// Members are initialised in the order the header declares them, so window must stay declared
// before corner, which is built from it.
FixedNaiveRedraw::FixedNaiveRedraw(VelmoTest::FormUnderTest& gameWindow)
    : game(gameWindow), window(GetDC(gameWindow.hwnd)), corner(window) {
    // Made compatible with the window, not with a new memory context: such a context starts with a
    // monochrome bitmap, and the buffer would come out monochrome too.
    buffer = Keep(CreateCompatibleBitmap(window, areaWidth, areaHeight));
    // A monochrome mask lands as text colour (0) and background colour (1).
    SetTextColor(buffer.dc, black);
    SetBkColor(buffer.dc, white);
}

FixedNaiveRedraw::~FixedNaiveRedraw() {
    for (auto& entry : sheets) {
        Free(entry.second.colour);
        Free(entry.second.mask);
    }
    Free(background);
    Free(buffer);
    // The corner is destroyed after this body, with the window context already released; its
    // destructor touches only its own context and bitmap.
    ReleaseDC(game.hwnd, window);
}

// Takes over the bitmap. A null one gives an empty surface; if no context can be made, the surface
// still holds the bitmap so that Free deletes it.
FixedNaiveRedraw::Surface FixedNaiveRedraw::Keep(HBITMAP bitmap) const {
    Surface surface;
    surface.bitmap = bitmap;
    if (bitmap) {
        surface.dc = CreateCompatibleDC(window);
        surface.previous = surface.dc ? SelectObject(surface.dc, bitmap) : nullptr;
    }
    return surface;
}

void FixedNaiveRedraw::Free(Surface& surface) {
    // GDI does not delete a bitmap that is still selected, so the context gets its first one back
    // before either goes.
    if (surface.previous) {
        SelectObject(surface.dc, surface.previous);
    }
    if (surface.dc) {
        DeleteDC(surface.dc);
    }
    if (surface.bitmap) {
        DeleteObject(surface.bitmap);
    }
    surface = Surface();
}

// The picture read with GetDIBits and written into a bitmap of the screen's
// format: the game's own bitmap is never selected here, since the game may
// keep it in a context of its own.
FixedNaiveRedraw::Surface FixedNaiveRedraw::Converted(HBITMAP picture) const {
    BITMAP size = {};
    if (!picture || !GetObjectW(picture, sizeof size, &size) || size.bmWidth <= 0 ||
        size.bmHeight <= 0) {
        return Surface();
    }
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.bmWidth;
    // A negative height means rows from the top down; reading and writing share this header, so
    // the rows keep their order.
    format.bmiHeader.biHeight = -size.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a pixel the rows need no padding: a 48 x 64 picture takes exactly 3072 values.
    std::vector<DWORD> pixels(static_cast<size_t>(size.bmWidth) *
                              static_cast<size_t>(size.bmHeight));
    if (GetDIBits(window, picture, 0, static_cast<UINT>(size.bmHeight), pixels.data(), &format,
                  DIB_RGB_COLORS) != size.bmHeight) {
        return Surface();
    }
    HBITMAP converted = CreateCompatibleBitmap(window, size.bmWidth, size.bmHeight);
    if (converted && SetDIBits(window, converted, 0, static_cast<UINT>(size.bmHeight),
                               pixels.data(), &format, DIB_RGB_COLORS) != size.bmHeight) {
        DeleteObject(converted);
        converted = nullptr;
    }
    return Keep(converted);
}

// Converts the background when the level changed it and every sheet the
// scene shows for the first time, each sheet with its mask: black is the
// colour the sprites see through.
void FixedNaiveRedraw::Prepare() {
    if (game.background != backgroundPicture) {
        Free(background);
        background = Converted(game.background);
        // Noted even when the conversion failed, so a picture that cannot be read is not tried
        // again on each redraw.
        backgroundPicture = game.background;
    }
    ForEachSceneSprite(game, [this](const Kestrix::Sprite& sprite) {
        if (sheets.count(sprite.picture)) {
            return;
        }
        // The entry is made before the conversion, so a failed sheet stays in the map empty; it is
        // not retried, and Compose passes over it.
        Sheet& sheet = sheets[sprite.picture];
        sheet.colour = Converted(sprite.picture);
        if (!sheet.colour.dc) {
            return;
        }
        BITMAP size = {};
        GetObjectW(sheet.colour.bitmap, sizeof size, &size);
        sheet.mask = Keep(CreateBitmap(size.bmWidth, size.bmHeight, 1, 1, nullptr));
        if (sheet.mask.dc) {
            // A copy from colour to monochrome turns pixels of the source's background colour into
            // 1 and the others into 0, so black must be that colour during the copy.
            const COLORREF before = SetBkColor(sheet.colour.dc, black);
            BitBlt(sheet.mask.dc, 0, 0, size.bmWidth, size.bmHeight, sheet.colour.dc, 0, 0,
                   SRCCOPY);
            SetBkColor(sheet.colour.dc, before);
        }
    });
}

void FixedNaiveRedraw::Compose() {
    if (background.dc) {
        BitBlt(buffer.dc, 0, 0, areaWidth, areaHeight, background.dc, 0, 0, SRCCOPY);
    }
    ForEachSceneSprite(game, [this](const Kestrix::Sprite& sprite) {
        const auto found = sheets.find(sprite.picture);
        if (found == sheets.end() || !found->second.colour.dc) {
            return;
        }
        const Sheet& sheet = found->second;
        const int row = FrameRow(sprite);
        if (sprite.transparent && sheet.mask.dc) {
            // The mask goes first: AND with white keeps the scene where the sheet is black, AND
            // with black clears the figure's shape. OR then adds the colours to the cleared shape
            // and leaves the rest alone, since black adds nothing.
            BitBlt(buffer.dc, sprite.x, sprite.y, sprite.width, sprite.height, sheet.mask.dc, 0,
                   row, SRCAND);
            BitBlt(buffer.dc, sprite.x, sprite.y, sprite.width, sprite.height, sheet.colour.dc, 0,
                   row, SRCPAINT);
        } else {
            // Also the way for a transparent sprite whose mask could not be made; its black then
            // shows.
            BitBlt(buffer.dc, sprite.x, sprite.y, sprite.width, sprite.height, sheet.colour.dc, 0,
                   row, SRCCOPY);
        }
    });
}

double FixedNaiveRedraw::Redraw() {
    if (!buffer.dc || !window) {
        return 0.0;
    }
    Prepare();
    corner.Save();
    const double before = Milliseconds();
    Compose();
    BitBlt(window, 0, 0, areaWidth, areaHeight, buffer.dc, 0, 0, SRCCOPY);
    const double took = Milliseconds() - before;
    corner.Restore();
    return took;
}
