#pragma once
// The level as it should look, drawn afresh from what is in it: the level's
// background, the shown tiles, then the coins, fires, bees, saucers and the
// character, each where it was last drawn, bottom first. A game that puts
// back what its sprites covered in the wrong order leaves the buffer unlike
// this drawing.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kestrix/gui/drawing.h"
#include "tests/velmo/form_under_test.h"
#include "velmo/game_sprite.h"

namespace VelmoTest {

// A 32-bit DIB section the size of the game's client area, with a context.
class ScenePixels {
public:
    ScenePixels(int areaWidth, int areaHeight) : width(areaWidth), height(areaHeight) {
        memory = CreateCompatibleDC(nullptr);
        surface = Kestrix::MakePixelPicture(width, height, reinterpret_cast<void**>(&bits));
        previous =
            memory != nullptr && surface != nullptr ? SelectObject(memory, surface) : nullptr;
    }
    ~ScenePixels() {
        if (previous != nullptr) {
            SelectObject(memory, previous);
        }
        if (surface != nullptr) {
            DeleteObject(surface);
        }
        if (memory != nullptr) {
            DeleteDC(memory);
        }
    }
    ScenePixels(const ScenePixels&) = delete;
    ScenePixels& operator=(const ScenePixels&) = delete;

    void CopyFrom(HDC source) {
        if (previous != nullptr) {
            BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
            GdiFlush();
        }
    }

    std::uint32_t At(int x, int y) const { return bits[y * width + x] & 0xFFFFFFu; }
    const std::uint32_t* Row(int y) const { return bits + y * width; }

    const int width;
    const int height;
    HDC memory = nullptr;

private:
    HBITMAP surface = nullptr;
    HGDIOBJ previous = nullptr;
    std::uint32_t* bits = nullptr;
};

// Where two pictures first differ below the status bar, and in how many pixels.
struct SceneDifference {
    int pixels = 0;
    int firstX = -1;
    int firstY = -1;
    std::uint32_t expected = 0;
    std::uint32_t found = 0;

    std::string Describe() const {
        return std::to_string(pixels) + " pixels differ, the first at (" + std::to_string(firstX) +
               ", " + std::to_string(firstY) + "): drawn afresh " + std::to_string(expected) +
               ", shown " + std::to_string(found);
    }
};

inline SceneDifference Compare(const ScenePixels& expected, const ScenePixels& found, int fromRow) {
    SceneDifference difference;
    const size_t rowBytes = sizeof(std::uint32_t) * static_cast<size_t>(expected.width);
    for (int y = fromRow; y < expected.height; ++y) {
        // The unused fourth byte is 0 in both: whole rows compare at once.
        if (std::memcmp(expected.Row(y), found.Row(y), rowBytes) == 0) {
            continue;
        }
        for (int x = 0; x < expected.width; ++x) {
            if (expected.At(x, y) != found.At(x, y)) {
                if (difference.pixels == 0) {
                    difference.firstX = x;
                    difference.firstY = y;
                    difference.expected = expected.At(x, y);
                    difference.found = found.At(x, y);
                }
                difference.pixels += 1;
            }
        }
    }
    return difference;
}

// Draws the scene of the game's level into the pixels, from scratch.
class SceneDrawing {
public:
    explicit SceneDrawing(ScenePixels& target) : drawing(nullptr) { drawing.dc = target.memory; }
    ~SceneDrawing() { drawing.dc = nullptr; }
    SceneDrawing(const SceneDrawing&) = delete;
    SceneDrawing& operator=(const SceneDrawing&) = delete;

    void Draw(const VelmoTest::FormUnderTest& game) {
        drawing.DrawBitmapAtOrigin(game.background);
        for (const Velmo::SpriteList* tiles :
             {&game.terrainTiles, &game.vegetationTiles, &game.platformTiles}) {
            for (const Kestrix::Sprite* tile : *tiles) {
                if (Velmo::IsShown(tile)) {
                    DrawWhereLast(*tile);
                }
            }
        }
        for (const Velmo::SpriteList* layer : {&game.coins, &game.fires, &game.bees, &game.ufos}) {
            for (const Kestrix::Sprite* sprite : *layer) {
                DrawWhereLast(*sprite);
            }
        }
        if (game.player != nullptr) {
            DrawWhereLast(*game.player);
        }
    }

private:
    void DrawWhereLast(const Kestrix::Sprite& sprite) {
        if (!sprite.drawn) {
            return;
        }
        const int row = sprite.height * (sprite.drawnFrame - 1);
        if (sprite.transparent) {
            drawing.DrawBitmapPartTransparent(sprite.lastX, sprite.lastY, sprite.width,
                                              sprite.height, sprite.picture, row);
        } else {
            drawing.DrawBitmapPart(sprite.lastX, sprite.lastY, sprite.width, sprite.height,
                                   sprite.picture, 0, row);
        }
    }

    Kestrix::Drawing drawing;
};

// The status bar is text on black, drawn over whatever lies there; the rest
// of the window is the scene.
inline int StatusBarHeight(const VelmoTest::FormUnderTest& game) {
    return game.lineHeight + 4;
}

// How the game's buffer differs from the scene drawn afresh.
inline SceneDifference BufferAgainstScene(const VelmoTest::FormUnderTest& game, ScenePixels& fresh,
                                          ScenePixels& shown) {
    SceneDrawing(fresh).Draw(game);
    shown.CopyFrom(game.bufferDrawing->dc);
    return Compare(fresh, shown, StatusBarHeight(game));
}

// The same for what the window shows.
inline SceneDifference ScreenAgainstScene(const VelmoTest::FormUnderTest& game, ScenePixels& fresh,
                                          ScenePixels& shown) {
    SceneDrawing(fresh).Draw(game);
    HDC screen = GetDC(game.hwnd);
    shown.CopyFrom(screen);
    ReleaseDC(game.hwnd, screen);
    return Compare(fresh, shown, StatusBarHeight(game));
}

}  // namespace VelmoTest
