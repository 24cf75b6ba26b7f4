#pragma once
// A random course of real play on one level, from a seed: keys as the
// window receives them, ticks of uneven length, and after every tick the
// buffer compared with the scene drawn afresh (the window too, every few
// ticks, none when screenEvery is 0). The first difference ends the course.
#include <windows.h>

#include <random>

#include "tests/velmo/scene_drawing.h"
#include "tests/velmo/velmo_fixture.h"

namespace VelmoTest {

struct PlayCourse {
    int level = 0;
    int tick = -1;
    int comparedTicks = 0;
    bool onScreen = false;
    SceneDifference difference;
};

inline PlayCourse PlayRandomCourse(VelmoTest::FormUnderTest& game, unsigned seed, int levelNumber,
                                   int ticks, ScenePixels& fresh, ScenePixels& shown,
                                   int screenEvery) {
    PlayCourse course;
    course.level = levelNumber;
    std::mt19937 random(seed);
    game.level = levelNumber;
    // No game over in the middle of a course.
    game.lives = 99;
    game.StartLevel();
    const int arrows[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
    int held = 0;
    for (int tick = 0; tick < ticks; ++tick) {
        // Now and then another key: a walk, a jump, a stop.
        if (random() % 6 == 0) {
            if (held != 0) {
                SendMessageW(game.hwnd, WM_KEYUP, held, 0xC0000001);
                held = 0;
            }
            const int choice = static_cast<int>(random() % 6);
            if (choice < 4) {
                held = arrows[choice];
                SendMessageW(game.hwnd, WM_KEYDOWN, held, 1);
            }
        }
        if (held != 0) {
            // The keyboard's repeat, as a held key sends it.
            SendMessageW(game.hwnd, WM_KEYDOWN, held, 0x40000001);
        }
        AdvanceClock(15 + static_cast<int>(random() % 11));
        game.Tick();
        if (game.state != Velmo::Playing) {
            // A life lost or the level done: the next start draws all anew.
            game.StartLevel();
            continue;
        }
        course.tick = tick;
        course.comparedTicks += 1;
        course.difference = BufferAgainstScene(game, fresh, shown);
        if (course.difference.pixels == 0 && screenEvery > 0 && tick % screenEvery == 0) {
            course.onScreen = true;
            course.difference = ScreenAgainstScene(game, fresh, shown);
        }
        if (course.difference.pixels != 0) {
            break;
        }
        course.onScreen = false;
    }
    if (held != 0) {
        SendMessageW(game.hwnd, WM_KEYUP, held, 0xC0000001);
    }
    return course;
}

}  // namespace VelmoTest
