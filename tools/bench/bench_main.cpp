// Figures of what the game costs, measured on the real game window in this
// process: the play tick on level 1 and level 8 beside two naive redraws of
// the same scene (the fixed yardstick, and the first one, through our own
// Drawing calls), the start-screen ticks that draw and the slowest of all,
// level starts on all 8 layouts (the first of each in a process and in a
// fresh window, the first after G, warm ones, and the N path), and the peak
// working set once every layout was played; then where that time goes: the
// frame and drawing operations timed one by one, and StartLevel phase by phase.
// The game's clock is ours and steps 20 ms per tick, so a run plays the same
// game every time; the time each step takes is measured for real. Each tick
// is a timer message posted to the game window and dispatched by a message
// loop, as the game's own loop does, so its dispatch is timed with it.
// --long adds 10 minutes of N and play with the GDI objects counted.
//
// Times are wall times from QueryPerformanceCounter on this otherwise idle
// thread: under Wine GetThreadTimes moves in steps of 10 ms or more, far
// coarser than a tick, so thread CPU time is shown only summed over a phase.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/path_helpers.h"
#include "data/picture_check.h"
#include "data/picture_checksum.h"
#include "data/picture_header.h"
#include "data/score_file.h"
#include "data/sha256_digest.h"
#include "data/user_settings.h"
#include "kestrix/game/form_games.h"
#include "kestrix/game/time_stamp.h"
#include "kestrix/gui/show_error.h"
#include "kestrix/gui/text_conversion.h"
#include "tests/support/gdi_counter.h"
#include "tests/velmo/form_under_test.h"
#include "tools/bench/bench_clock.h"
#include "tools/bench/fixed_naive_redraw.h"
#include "tools/bench/scene_sprites.h"
#include "tools/bench/timer_intervals.h"
#include "tools/bench/window_corner.h"
#include "velmo/coin_places.h"
#include "velmo/delete_all.h"

namespace {

const int tickMilliseconds = 20;
const int areaWidth = 800;
const int areaHeight = 640;

// The game's clock, in its 100 ns units, from an arbitrary start.
ULONGLONG benchClock = 0;

ULONGLONG BenchClock() {
    return benchClock;
}

void StartClock() {
    benchClock = 36000ULL * 10000000ULL;
}

void AdvanceClock(int milliseconds) {
    benchClock += static_cast<ULONGLONG>(milliseconds) * 10000u;
}

int errorBoxes = 0;

// Nothing in a bench may wait for a person.
int CountErrorBox(const char*, const char*) {
    ++errorBoxes;
    return IDOK;
}

// The bench's results go to a leaderboard of its own, never the player's.
std::wstring benchAppData;

std::wstring BenchAppData() {
    return benchAppData;
}

double ThreadCpuMilliseconds() {
    FILETIME creation, exit, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &creation, &exit, &kernel, &user)) {
        return 0.0;
    }
    const auto units = [](const FILETIME& time) {
        return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) |
                                   time.dwLowDateTime);
    };
    return (units(kernel) + units(user)) / 10000.0;
}

struct Samples {
    std::vector<double> values;

    void Add(double value) { values.push_back(value); }

    // The nearest-rank percentile.
    double Percentile(double percent) const {
        if (values.empty()) {
            return 0.0;
        }
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const double rank = std::ceil(percent / 100.0 * static_cast<double>(sorted.size()));
        const size_t index = static_cast<size_t>(std::max(1.0, rank)) - 1;
        return sorted[std::min(index, sorted.size() - 1)];
    }
    double Median() const { return Percentile(50.0); }
};

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// One tick as the game meets it: the clock steps, a timer message of the
// game's own timer is posted to its window, and a loop like the game's
// (GetMessageW, TranslateMessage, DispatchMessageW) takes messages until that
// one is dispatched. Whatever waits before it (a tick of the real timer, a
// paint) is dispatched first, as in the game. Returns the milliseconds from
// the post to the end of the dispatch.
double DispatchedTick(VelmoTest::FormUnderTest& game) {
    AdvanceClock(tickMilliseconds);
    const UINT_PTR timerId = game.timer != nullptr ? game.timer->id : 0;
    const double before = Milliseconds();
    PostMessageW(game.hwnd, WM_TIMER, timerId, 0);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        if (message.message == WM_TIMER && message.hwnd == game.hwnd && message.wParam == timerId &&
            message.lParam == 0) {
            break;
        }
    }
    return Milliseconds() - before;
}

// The first naive redraw, kept for its history: the whole buffer composed
// afresh every tick from the background and every sprite's frame through the
// game's own Drawing calls, then copied to the window whole. It moves with
// those calls, so it is no yardstick; FixedNaiveRedraw is.
class DrawingNaiveRedraw {
public:
    explicit DrawingNaiveRedraw(VelmoTest::FormUnderTest& gameWindow)
        : game(gameWindow), drawing(&gameWindow), screen(GetDC(gameWindow.hwnd)), corner(screen) {
        drawing.dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, areaWidth, areaHeight);
        previous = SelectObject(drawing.dc, bitmap);
    }

    ~DrawingNaiveRedraw() {
        SelectObject(drawing.dc, previous);
        DeleteObject(bitmap);
        DeleteDC(drawing.dc);
        drawing.dc = nullptr;
        ReleaseDC(game.hwnd, screen);
    }

    DrawingNaiveRedraw(const DrawingNaiveRedraw&) = delete;
    DrawingNaiveRedraw& operator=(const DrawingNaiveRedraw&) = delete;

    // Returns the milliseconds of composing and copying; keeping the game's
    // marker on the window lies outside them.
    double Redraw() {
        corner.Save();
        const double before = Milliseconds();
        drawing.DrawBitmapAtOrigin(game.background);
        ForEachSceneSprite(game, [this](const Kestrix::Sprite& sprite) {
            drawing.DrawBitmapPartTransparent(sprite.x, sprite.y, sprite.width, sprite.height,
                                              sprite.picture, FrameRow(sprite));
        });
        HDC window = GetDC(game.hwnd);
        BitBlt(window, 0, 0, areaWidth, areaHeight, drawing.dc, 0, 0, SRCCOPY);
        ReleaseDC(game.hwnd, window);
        const double took = Milliseconds() - before;
        corner.Restore();
        return took;
    }

private:
    VelmoTest::FormUnderTest& game;
    Kestrix::Drawing drawing;
    HDC screen;
    WindowCorner corner;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

struct Step {
    int key;  // 0: no key held
    int ticks;
};

// Walks both ways over the level, with jumps on the way.
const Step playScript[] = {
    {VK_RIGHT, 30}, {VK_UP, 2},    {VK_RIGHT, 20}, {0, 12},    {VK_LEFT, 40},
    {VK_UP, 2},     {VK_LEFT, 30}, {0, 8},         {VK_UP, 2}, {0, 30},
    {VK_RIGHT, 50}, {VK_UP, 2},    {VK_LEFT, 16},
};

void Hold(VelmoTest::FormUnderTest& game, int& held, int key) {
    if (held == key) {
        return;
    }
    if (held) {
        SendMessageW(game.hwnd, WM_KEYUP, held, 0xC0000001);
    }
    if (key) {
        SendMessageW(game.hwnd, WM_KEYDOWN, key, 1);
    }
    held = key;
}

struct PlayFigures {
    Samples playTick;
    Samples naiveRedraw;
    Samples fixedNaiveRedraw;
    // Thread CPU and wall time over the counted ticks alone, each tick's
    // wall time taken over the span its CPU time was read over.
    double playCpu = 0.0;
    double playWall = 0.0;
    // Ticks that began in play and did not end in it: not counted.
    int leftPlay = 0;
};

// Plays the level for the given number of ticks; a lost life or a
// completed level starts the same level again, and only ticks that begin and
// end in play are counted, their CPU time as well as their wall time.
void PlayLevel(VelmoTest::FormUnderTest& game, DrawingNaiveRedraw* naive,
               FixedNaiveRedraw* fixedNaive, int levelNumber, int ticks, PlayFigures& figures) {
    game.level = levelNumber;
    game.lives = 1000000;
    game.StartLevel();
    int held = 0;
    size_t step = 0;
    int stepLeft = playScript[0].ticks;
    for (int tick = 0; tick < ticks; ++tick) {
        if (game.state != Velmo::Playing) {
            game.level = levelNumber;
            DispatchedTick(game);
            continue;
        }
        Hold(game, held, playScript[step].key);
        if (--stepLeft == 0) {
            step = (step + 1) % (sizeof playScript / sizeof playScript[0]);
            stepLeft = playScript[step].ticks;
        }
        // The wall time beside the CPU time is taken over the same span,
        // the reading of the CPU time included.
        const double spanBefore = Milliseconds();
        const double cpuBefore = ThreadCpuMilliseconds();
        const double took = DispatchedTick(game);
        const double cpu = ThreadCpuMilliseconds() - cpuBefore;
        const double span = Milliseconds() - spanBefore;
        if (game.state != Velmo::Playing) {
            ++figures.leftPlay;
            continue;
        }
        figures.playTick.Add(took);
        figures.playWall += span;
        figures.playCpu += cpu;
        if (naive != nullptr) figures.naiveRedraw.Add(naive->Redraw());
        if (fixedNaive != nullptr) figures.fixedNaiveRedraw.Add(fixedNaive->Redraw());
        // The yardsticks drew the whole window; Wine hands that to the X
        // server when the thread next looks for messages, which must not be
        // inside the next timed tick.
        PumpMessages();
    }
    Hold(game, held, 0);
}

struct StartScreenFigures {
    // The ticks that drew (the prompt's colour changed), and every tick.
    Samples drawing;
    Samples every;
    // Of each tick: the picture read ahead and its step, as the tick began.
    std::vector<std::pair<size_t, int>> preload;
    std::vector<bool> drew;
};

// The start screen draws every half second, one tick in 25; the others do
// little or nothing, and only the slowest of all says what they cost.
StartScreenFigures StartScreenTicks(VelmoTest::FormUnderTest& game, int ticks) {
    StartScreenFigures figures;
    game.Init();
    for (int tick = 0; tick < ticks; ++tick) {
        const COLORREF colour = game.promptColour;
        figures.preload.push_back({game.preloadNext, game.preloadStep});
        const double took = DispatchedTick(game);
        figures.every.Add(took);
        figures.drew.push_back(game.promptColour != colour);
        if (game.promptColour != colour) {
            figures.drawing.Add(took);
        }
    }
    return figures;
}

// The slowest start-screen tick that read a picture ahead, or of those that
// neither read ahead nor drew.
double StartScreenMax(const StartScreenFigures& figures, bool readingAhead) {
    double slowest = 0.0;
    const size_t done = figures.preload.empty() ? 0 : figures.preload.back().first;
    for (size_t i = 0; i < figures.every.values.size(); ++i) {
        const bool ahead = figures.preload[i].first < done;
        if (!figures.drew[i] && ahead == readingAhead) {
            slowest = std::max(slowest, figures.every.values[i]);
        }
    }
    return slowest;
}

// The N key as the player gives it, timed to the end of CompleteLevel.
double CompleteLevelByKey(VelmoTest::FormUnderTest& game) {
    const double before = Milliseconds();
    SendMessageW(game.hwnd, WM_CHAR, 'n', 1);
    return Milliseconds() - before;
}

// From the "level complete" picture to the next level as the game goes: a
// tick arms the pause, the clock passes its end, and the tick that starts the
// level is timed whole.
double NextLevelStart(VelmoTest::FormUnderTest& game) {
    DispatchedTick(game);
    AdvanceClock(1600);
    return DispatchedTick(game);
}

struct LevelStartFigures {
    // G on the start screen, the first level start of this window.
    double afterG = 0.0;
    // The first start of each layout in this window, from 1 to 8.
    std::vector<double> firstOfLayout;
    // The N key on each of them.
    Samples completeLevel;
};

// G, then N through all 8 layouts: each start is the first of its layout in
// this window, so its pictures are met for the first time here.
LevelStartFigures FirstPass(VelmoTest::FormUnderTest& game) {
    LevelStartFigures figures;
    const double before = Milliseconds();
    SendMessageW(game.hwnd, WM_CHAR, 'g', 1);
    figures.afterG = Milliseconds() - before;
    figures.firstOfLayout.push_back(figures.afterG);
    for (int layout = 2; layout <= 8; ++layout) {
        figures.completeLevel.Add(CompleteLevelByKey(game));
        figures.firstOfLayout.push_back(NextLevelStart(game));
    }
    return figures;
}

// Warm starts: rounds of StartLevel on all 8 layouts, each pictures known.
Samples StartLevels(VelmoTest::FormUnderTest& game, int rounds) {
    Samples samples;
    for (int round = 0; round < rounds; ++round) {
        for (int levelNumber = 1; levelNumber <= 8; ++levelNumber) {
            game.level = levelNumber;
            const double before = Milliseconds();
            game.StartLevel();
            samples.Add(Milliseconds() - before);
            PumpMessages();
        }
    }
    return samples;
}

// The N path, warm: N on a level in play, timed to the end of CompleteLevel.
Samples CompleteLevels(VelmoTest::FormUnderTest& game, int rounds) {
    Samples samples;
    for (int round = 0; round < rounds; ++round) {
        game.level = 1 + round % 8;
        game.StartLevel();
        samples.Add(CompleteLevelByKey(game));
        PumpMessages();
    }
    return samples;
}

// Where the time of a play tick and of StartLevel goes: the frame and
// drawing operations of the real game window, each timed alone and repeated,
// and a copy of StartLevel with a clock between its phases.
template <typename Operation>
double MedianOf(int repeats, Operation operation) {
    Samples samples;
    for (int round = 0; round < repeats; ++round) {
        const double before = Milliseconds();
        operation();
        samples.Add(Milliseconds() - before);
    }
    return samples.Median();
}

struct Cost {
    std::string name;
    double milliseconds;
};

void PrintCosts(const char* title, const std::vector<Cost>& costs) {
    std::printf("%s\n", title);
    for (const Cost& cost : costs) {
        std::printf("  %-60s %8.3f\n", cost.name.c_str(), cost.milliseconds);
    }
}

SIZE SheetSize(HBITMAP picture) {
    BITMAP info = {};
    GetObjectW(picture, sizeof info, &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

// The figure of the first piece whose name begins with the prefix; 0 when none.
double CostOf(const std::vector<Cost>& costs, const std::string& prefix) {
    for (const Cost& cost : costs) {
        if (cost.name.compare(0, prefix.size(), prefix) == 0) {
            return cost.milliseconds;
        }
    }
    return 0.0;
}

// The phases inside StartLevel; the messages waiting after it, indented, are not one.
double StartLevelSum(const std::vector<Cost>& costs) {
    double sum = 0.0;
    for (const Cost& cost : costs) {
        if (cost.name.compare(0, 2, "  ") != 0) {
            sum += cost.milliseconds;
        }
    }
    return sum;
}

// A copy between a bitmap, selected into a context of its own for the call,
// and the rectangle at (x, y) of another context, in either direction. The
// bitmap must be one no drawing call was handed: those stay selected into
// their kept context, and a second selection fails.
void CopyWithSelected(HDC other, int x, int y, int width, int height, HBITMAP loose,
                      bool intoLoose) {
    HDC context = CreateCompatibleDC(other);
    HGDIOBJ before = SelectObject(context, loose);
    if (intoLoose) {
        BitBlt(context, 0, 0, width, height, other, x, y, SRCCOPY);
    } else {
        BitBlt(other, x, y, width, height, context, 0, 0, SRCCOPY);
    }
    SelectObject(context, before);
    DeleteDC(context);
}

// Behaviour steps that this tick's elapsed time brings due.
int DueSteps(const VelmoTest::FormUnderTest& game) {
    int due = 0;
    for (const Velmo::BehaviourList* list : {&game.animations, &game.movements}) {
        for (const Kestrix::SpriteAnim* behaviour : *list) {
            if (behaviour->elapsed + tickMilliseconds >= behaviour->period) {
                ++due;
            }
        }
    }
    return due;
}

// The pieces of a play tick, each timed alone in a level being played, and
// how many behaviour steps an ordinary tick brings due.
std::vector<Cost> TickCosts(VelmoTest::FormUnderTest& game, double& stepsPerTick) {
    const int repeats = 400;
    std::vector<Cost> costs;
    // Level 6 has the player, fires and bees.
    game.level = 6;
    game.StartLevel();
    PumpMessages();

    int due = 0;
    int ticks = 0;
    for (; ticks < 200 && game.state == Velmo::Playing; ++ticks) {
        due += DueSteps(game);
        AdvanceClock(tickMilliseconds);
        game.Tick();
    }
    stepsPerTick = ticks ? static_cast<double>(due) / ticks : 0.0;
    if (game.state != Velmo::Playing) {
        game.level = 6;
        game.StartLevel();
    }
    PumpMessages();

    // What the message loop costs a tick by itself: the game paused does
    // nothing with the tick, so all that is left is the post, the wait, the
    // dispatch and whatever Wine does on the way (flushing the window).
    {
        const Velmo::GameState was = game.state;
        game.state = Velmo::Paused;
        costs.push_back({"a timer message dispatched by the loop, the game paused",
                         MedianOf(repeats, [&] { DispatchedTick(game); })});
        // After a full redraw of the window, such as the yardsticks make:
        // Wine hands the window's pixels to the X server when the thread
        // next looks for messages.
        costs.push_back({"  the same after the whole buffer was copied to the window",
                         MedianOf(repeats / 4, [&] {
                             game.BeginFrame(false);
                             game.ShowBuffer();
                             game.EndFrame();
                             DispatchedTick(game);
                         })});
        costs.push_back({"  the whole buffer copied to the window alone, no message loop",
                         MedianOf(repeats / 4, [&] {
                             game.BeginFrame(false);
                             game.ShowBuffer();
                             game.EndFrame();
                         })});
        game.state = was;
    }
    costs.push_back({"BeginFrame + EndFrame, nothing drawn", MedianOf(repeats, [&] {
                         game.BeginFrame(false);
                         game.EndFrame();
                     })});
    game.BeginFrame(false);
    HDC screen = game.windowDrawing->dc;
    HDC buffer = game.bufferDrawing->dc;
    costs.push_back(
        {"  of which: three marker GetPixel reads of the screen", MedianOf(repeats, [&] {
             for (int i = 0; i < 3; ++i) {
                 GetPixel(screen, i, 0);
             }
         })});
    costs.push_back(
        {"  of which: three marker GetPixel reads of the buffer", MedianOf(repeats, [&] {
             for (int i = 0; i < 3; ++i) {
                 GetPixel(buffer, i, 0);
             }
         })});
    game.EndFrame();
    costs.push_back({"  not in a frame any more: InvalidateRect + BeginPaint + EndPaint",
                     MedianOf(repeats, [&] {
                         PAINTSTRUCT paint;
                         InvalidateRect(game.hwnd, nullptr, FALSE);
                         BeginPaint(game.hwnd, &paint);
                         EndPaint(game.hwnd, &paint);
                     })});

    std::vector<std::pair<std::string, Kestrix::Sprite*>> subjects;
    if (game.player) {
        subjects.push_back({"the player", game.player});
    }
    if (!game.fires.empty()) {
        subjects.push_back({"a fire", game.fires.front()});
    }
    if (!game.bees.empty()) {
        subjects.push_back({"a bee", game.bees.front()});
    }
    game.BeginFrame(false);
    for (const auto& [label, sprite] : subjects) {
        const int x = sprite->x;
        const int y = sprite->y;
        const int sourceRow = sprite->height * (sprite->frame - 1);
        const SIZE sheet = SheetSize(sprite->picture);
        char name[120];
        std::snprintf(name, sizeof name, "transparent frame of %s (mask of the %ld x %ld sheet)",
                      label.c_str(), sheet.cx, sheet.cy);
        costs.push_back({name, MedianOf(repeats, [&] {
                             game.bufferDrawing->DrawBitmapPartTransparent(
                                 x, y, sprite->width, sprite->height, sprite->picture, sourceRow);
                         })});
        std::snprintf(name, sizeof name, "  screen copy of %s's rectangle + 2 px (ShowArea)",
                      label.c_str());
        costs.push_back({name, MedianOf(repeats, [&] {
                             game.ShowArea(x, y, sprite->width + 2, sprite->height);
                         })});
        const bool moves = sprite->saveBackground;
        std::snprintf(name, sizeof name, "DrawSprite %s, %s", label.c_str(),
                      moves ? "moved 2 px (restore, save, frame, copy)" : "in place (frame, copy)");
        int round = 0;
        costs.push_back({name, MedianOf(repeats, [&] {
                             if (moves) {
                                 sprite->x = x + 2 * (++round % 2);
                             }
                             game.DrawSprite(sprite);
                         })});
        sprite->x = x;
        game.DrawSprite(sprite);
    }
    if (game.player) {
        // Read from the sheet's kept context: the sheet, or its converted
        // copy, stays selected there and cannot be selected anywhere else.
        const HDC colour = Kestrix::PictureContext(game.player->picture);
        const SIZE sheet = SheetSize(game.player->picture);
        costs.push_back(
            {"  mask alone: monochrome bitmap + colour-to-mono copy of the player's sheet (made "
             "once now)",
             MedianOf(repeats, [&] {
                 HDC mask = CreateCompatibleDC(buffer);
                 HBITMAP maskBitmap = CreateBitmap(sheet.cx, sheet.cy, 1, 1, nullptr);
                 HGDIOBJ maskBefore = SelectObject(mask, maskBitmap);
                 const COLORREF back = SetBkColor(colour, RGB(0, 0, 0));
                 BitBlt(mask, 0, 0, sheet.cx, sheet.cy, colour, 0, 0, SRCCOPY);
                 SetBkColor(colour, back);
                 SelectObject(mask, maskBefore);
                 DeleteObject(maskBitmap);
                 DeleteDC(mask);
             })});
    }
    const int width = game.player ? game.player->width : 48;
    const int height = game.player ? game.player->height : 64;
    // A picture a drawing call was handed keeps a context until ReleasePicture.
    costs.push_back({"  CopyRegion of 48 x 64 (memory DC, bitmap, BitBlt)", MedianOf(repeats, [&] {
                         Kestrix::ReleasePicture(
                             game.bufferDrawing->CopyRegion(0, 100, width, height));
                     })});
    costs.push_back(
        {"  the same + DrawBitmap onto the screen (the first screen copy)", MedianOf(repeats, [&] {
             HBITMAP copy = game.bufferDrawing->CopyRegion(0, 100, width, height);
             game.windowDrawing->DrawBitmap(0, 100, width, height, copy);
             Kestrix::ReleasePicture(copy);
         })});
    HBITMAP piece = game.bufferDrawing->CopyRegion(0, 100, width, height);
    HBITMAP loose = game.bufferDrawing->CopyRegion(0, 100, width, height);
    costs.push_back({"  DrawBitmap of a kept 48 x 64 onto the screen", MedianOf(repeats, [&] {
                         game.windowDrawing->DrawBitmap(0, 100, width, height, piece);
                     })});
    costs.push_back(
        {"  BitBlt of 48 x 64 onto the screen, selected for the call", MedianOf(repeats, [&] {
             CopyWithSelected(screen, 0, 100, width, height, loose, false);
         })});
    costs.push_back(
        {"  BitBlt of 48 x 64 from the buffer into one selected for the call",
         MedianOf(repeats, [&] { CopyWithSelected(buffer, 0, 100, width, height, loose, true); })});
    costs.push_back({"  CopyRegionInto a kept 48 x 64 (a saved background)", MedianOf(repeats, [&] {
                         game.bufferDrawing->CopyRegionInto(piece, 0, 100, width, height);
                     })});
    Kestrix::ReleasePicture(piece);
    Kestrix::ReleasePicture(loose);
    costs.push_back(
        {"  a new 48 x 64 bitmap selected, unselected, deleted (no copy)", MedianOf(repeats, [&] {
             HDC target = CreateCompatibleDC(buffer);
             HBITMAP fresh = CreateCompatibleBitmap(buffer, width, height);
             HGDIOBJ before = SelectObject(target, fresh);
             SelectObject(target, before);
             DeleteDC(target);
             DeleteObject(fresh);
         })});
    costs.push_back({"  CreateCompatibleBitmap 48 x 64 + DeleteObject", MedianOf(repeats, [&] {
                         DeleteObject(CreateCompatibleBitmap(buffer, width, height));
                     })});
    costs.push_back({"  CreateCompatibleDC + DeleteDC",
                     MedianOf(repeats, [&] { DeleteDC(CreateCompatibleDC(buffer)); })});
    costs.push_back({"a cached picture asked for again (LoadVerifiedPicture)",
                     MedianOf(repeats, [&] { game.LoadVerifiedPicture(game.sheetBee.file); })});
    const int fullRepeats = 40;
    BITMAP picture = {};
    GetObjectW(game.background, sizeof picture, &picture);
    char name[120];
    std::snprintf(name, sizeof name,
                  "full pass: %d-bit background drawn into the buffer (DrawBitmapAtOrigin)",
                  picture.bmBitsPixel);
    costs.push_back({name, MedianOf(fullRepeats, [&] {
                         game.bufferDrawing->DrawBitmapAtOrigin(game.background);
                     })});
    costs.push_back(
        {"full pass: background drawn onto the screen (DrawBitmapAtOrigin)",
         MedianOf(fullRepeats, [&] { game.windowDrawing->DrawBitmapAtOrigin(game.background); })});
    costs.push_back({"full pass: CopyRegion of the 800 x 640 buffer + ReleasePicture",
                     MedianOf(fullRepeats, [&] {
                         Kestrix::ReleasePicture(
                             game.bufferDrawing->CopyRegion(0, 0, areaWidth, areaHeight));
                     })});
    HBITMAP whole = game.bufferDrawing->CopyRegion(0, 0, areaWidth, areaHeight);
    costs.push_back({"  the same copy into a kept 800 x 640 bitmap (CopyRegionInto)",
                     MedianOf(fullRepeats, [&] {
                         game.bufferDrawing->CopyRegionInto(whole, 0, 0, areaWidth, areaHeight);
                     })});
    costs.push_back(
        {"full pass: 800 x 640 copy drawn onto the screen (DrawBitmap)", MedianOf(fullRepeats, [&] {
             game.windowDrawing->DrawBitmap(0, 0, areaWidth, areaHeight, whole);
         })});
    costs.push_back({"full pass: the buffer copied whole to the screen (ShowBuffer)",
                     MedianOf(fullRepeats, [&] { game.ShowBuffer(); })});
    Kestrix::ReleasePicture(whole);
    game.EndFrame();
    return costs;
}

// The checksum as it was read before: 10 KB at a time with a seek before
// each read. Kept to show what the one-pass read saves.
std::string ChunkedSeekChecksum(const std::string& path) {
    Velmo::PictureChecksumAccumulator checksum;
    FILE* stream = fopen(path.c_str(), "rb");
    if (stream != nullptr) {
        unsigned char chunk[10240];
        long offset = 0;
        for (;;) {
            if (fseek(stream, offset, SEEK_SET) != 0) {
                break;
            }
            const size_t got = fread(chunk, 1, sizeof chunk, stream);
            checksum.Add(chunk, got, static_cast<size_t>(offset));
            offset += static_cast<long>(got);
            if (got < sizeof chunk) {
                break;
            }
        }
        fclose(stream);
    }
    return checksum.Text();
}

std::string FileBytes(const std::string& path) {
    std::string bytes;
    FILE* stream = fopen(path.c_str(), "rb");
    if (stream != nullptr) {
        char chunk[65536];
        for (size_t got; (got = fread(chunk, 1, sizeof chunk, stream)) > 0;) {
            bytes.append(chunk, got);
        }
        fclose(stream);
    }
    return bytes;
}

// A copy of the logo made 4 GB long, sparse: nothing is written past its
// bytes. The check refuses it by its length.
double SparseRefusal(int repeats) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring copy = std::wstring(folder) + L"velmo_bench_sparse\\";
    CreateDirectoryW(copy.c_str(), nullptr);
    const std::wstring place = copy + L"logo.bmp";
    const std::string source =
        Velmo::PicturePlace(std::string(Velmo::pictureFolderAbove) + "logo.bmp");
    double took = -1;
    if (CopyFileW(Kestrix::Widen(source).c_str(), place.c_str(), FALSE)) {
        HANDLE file = CreateFileW(place.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD returned = 0;
        DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = 4LL << 30;
        const bool made = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
        CloseHandle(file);
        const std::string narrow = Kestrix::Narrow(place);
        if (made && Velmo::CheckPicture(narrow) == Velmo::PictureVerdict::WrongSize) {
            took = MedianOf(repeats, [&] { Velmo::CheckPicture(narrow); });
        }
    }
    DeleteFileW(place.c_str());
    RemoveDirectoryW(copy.c_str());
    return took;
}

// What meeting a picture for the first time costs, step by step, on a
// background (800 x 640, 8 bits) and on the player's sheet: the steps the
// start screen spreads over its idle ticks.
std::vector<Cost> LoadingCosts() {
    const int repeats = 20;
    std::vector<Cost> costs;
    for (const char* name : {"sfondo3.bmp", "player.bmp"}) {
        const std::string path = std::string(Velmo::pictureFolderAbove) + name;
        const std::string place = Velmo::PicturePlace(path);
        char label[120];
        std::snprintf(label, sizeof label,
                      "%s: check: length, one read, SHA-256, checksum, header (PictureIntact)",
                      name);
        costs.push_back({label, MedianOf(repeats, [&] { Velmo::PictureIntact(place); })});
        const std::string bytes = FileBytes(place);
        std::string digest;
        costs.push_back({"  of it the SHA-256 alone (the system's BCrypt, bytes in memory)",
                         MedianOf(repeats, [&] {
                             Velmo::Sha256Digest(
                                 reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                 digest);
                         })});
        costs.push_back({"  the check without length or digest: checksum pass + header read",
                         MedianOf(repeats, [&] {
                             Velmo::PictureChecksum(place);
                             Velmo::PictureHeaderHolds(place);
                         })});
        std::snprintf(label, sizeof label,
                      "  the checksum read 10 KB at a time with a seek each (before)");
        costs.push_back({label, MedianOf(repeats, [&] { ChunkedSeekChecksum(place); })});
        std::snprintf(label, sizeof label, "%s: LoadPicture (LoadImageW) + DeleteObject", name);
        costs.push_back(
            {label, MedianOf(repeats, [&] { DeleteObject(Kestrix::LoadPicture(place)); })});
        Samples keep;
        for (int round = 0; round < repeats; ++round) {
            const HBITMAP picture = Kestrix::LoadPicture(place);
            const double before = Milliseconds();
            Kestrix::PictureContext(picture);
            keep.Add(Milliseconds() - before);
            Kestrix::ReleasePicture(picture);
        }
        std::snprintf(label, sizeof label, "%s: made ready to draw (converted, kept selected)",
                      name);
        costs.push_back({label, keep.Median()});
    }
    costs.push_back({"logo.bmp made 4 GB long, sparse: refused by its length (CheckPicture)",
                     SparseRefusal(repeats)});
    return costs;
}

struct PhaseFigures {
    std::vector<Cost> medians;
    // Each round's phase times, in the order of the names.
    std::vector<std::vector<double>> rounds;
};

// StartLevel as the game has it, with a clock between its phases. The copy is
// kept in step with velmo/game_flow.cpp by hand: the sum of its phases,
// printed beside the StartLevel median, shows when the two drift apart.
PhaseFigures StartLevelCosts(VelmoTest::FormUnderTest& game, int rounds) {
    const char* const names[] = {
        "StopBehaviours",
        "LoadBackground (cached picture, drawn into the buffer)",
        "SetFirePlaces + BuildLevelSprites",
        "DrawStatusLine (into the buffer; no frame, no copy)",
        "DrawStrip (tiles collected)",
        "TakeSceneSnapshot (800 x 640 copy into a kept bitmap)",
        "PlaceCoins + PlaceFires",
        "FlushDirty (no frame: nothing copied)",
        "CreatePlayer (drawn into the buffer)",
        "SpawnEnemies",
        "BeginFrame + DrawStatusLine (its rectangle copied)",
        "ShowBuffer (the one full copy to the window)",
        "EndFrame",
        "  messages waiting after it (not in StartLevel)",
    };
    const size_t phases = sizeof names / sizeof names[0];
    std::vector<Samples> samples(phases);
    PhaseFigures figures;
    for (int round = 0; round < rounds; ++round) {
        for (int levelNumber : {1, 8}) {
            game.level = levelNumber;
            std::vector<double> laps;
            double mark = Milliseconds();
            const auto lap = [&] {
                const double now = Milliseconds();
                samples[laps.size()].Add(now - mark);
                laps.push_back(now - mark);
                mark = now;
            };
            const int index = Velmo::LevelTableIndex(game.level);
            game.state = Velmo::Idle;
            game.StopBehaviours();
            lap();
            game.LoadBackground(index);
            lap();
            game.scrollX = 0;
            game.walkOffset = 0;
            game.scrollLimit = 1;
            game.coinTotal = static_cast<int>(Velmo::coinPlaces.size()) >= index
                                 ? static_cast<int>(Velmo::coinPlaces[index - 1].size())
                                 : 0;
            game.coinsTaken = 0;
            game.takenCoins.clear();
            game.SetFirePlaces(index);
            game.BuildLevelSprites();
            lap();
            game.DrawStatusLine();
            lap();
            game.dirty.left = 0;
            game.dirty.top = 0;
            game.collectDirty = true;
            game.DrawStrip();
            lap();
            game.TakeSceneSnapshot();
            lap();
            game.PlaceCoins();
            game.PlaceFires();
            lap();
            game.FlushDirty();
            lap();
            delete game.player;
            game.player = game.CreatePlayer();
            lap();
            Velmo::DeleteAll(game.bees);
            Velmo::DeleteAll(game.ufos);
            game.SpawnEnemies(index);
            lap();
            game.BeginFrame(false);
            game.DrawStatusLine();
            lap();
            game.ShowBuffer();
            lap();
            game.EndFrame();
            lap();
            game.state = Velmo::Playing;
            PumpMessages();
            lap();
            figures.rounds.push_back(laps);
        }
    }
    for (size_t phase = 0; phase < phases; ++phase) {
        figures.medians.push_back({names[phase], samples[phase].Median()});
    }
    return figures;
}

// The slowest level starts of the phase copy, each with the phase that took
// most of it: a slow phase that is the same every time is the game's, slow
// starts spread over whatever phase ran when the machine was busy are not.
void PrintSlowestStarts(const PhaseFigures& figures, size_t count) {
    std::vector<std::pair<double, size_t>> totals;
    for (size_t round = 0; round < figures.rounds.size(); ++round) {
        double total = 0.0;
        for (size_t phase = 0; phase + 1 < figures.rounds[round].size(); ++phase) {
            total += figures.rounds[round][phase];
        }
        totals.push_back({total, round});
    }
    std::sort(totals.begin(), totals.end(), std::greater<>());
    if (!totals.empty()) {
        std::printf("  %-60s %8.3f\n", "median of these whole level starts",
                    totals[totals.size() / 2].first);
    }
    std::printf("  the %zu slowest of these %zu level starts, each with its slowest phase (ms):\n",
                std::min(count, totals.size()), totals.size());
    for (size_t i = 0; i < count && i < totals.size(); ++i) {
        const std::vector<double>& laps = figures.rounds[totals[i].second];
        const size_t slowest =
            static_cast<size_t>(std::max_element(laps.begin(), laps.end() - 1) - laps.begin());
        std::printf("    %7.3f  level %d, round %2zu: %s %.3f (its median %.3f)\n", totals[i].first,
                    totals[i].second % 2 ? 8 : 1, totals[i].second / 2,
                    figures.medians[slowest].name.c_str(), laps[slowest],
                    figures.medians[slowest].milliseconds);
    }
}

// A figure with the most it may be; met when it is no more than that.
struct Target {
    const char* name;
    double value;
    double limit;
    const char* unit;

    bool Met() const { return value <= limit; }
};

void PrintTarget(const Target& target) {
    std::printf("  %-46s %8.3f%s, target <= %g%s: %s\n", target.name, target.value, target.unit,
                target.limit, target.unit, target.Met() ? "met" : "NOT met");
}

const char* Json(bool value) {
    return value ? "true" : "false";
}

// N and play, round after round through the 8 layouts, for the given wall
// time; the GDI objects are counted each time layout 1 starts again, when
// the window holds the same sprites and pictures as the time before.
std::vector<int> LongRun(VelmoTest::FormUnderTest& game, double minutes) {
    std::vector<int> counts;
    SendMessageW(game.hwnd, WM_CHAR, 'g', 1);
    game.lives = 1000000;
    const double end = Milliseconds() + minutes * 60000.0;
    while (Milliseconds() < end && game.created) {
        for (int tick = 0; tick < 100 && game.state == Velmo::Playing; ++tick) {
            DispatchedTick(game);
        }
        if (game.state == Velmo::Playing) {
            CompleteLevelByKey(game);
        }
        // A lost life waits as N does; either way the next start comes.
        NextLevelStart(game);
        game.lives = 1000000;
        if (Velmo::LevelTableIndex(game.level) == 1) {
            counts.push_back(CountGdiObjects());
        }
    }
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    bool longMode = false;
    for (int i = 1; i < argc; ++i) {
        longMode = longMode || std::string(argv[i]) == "--long";
    }
    StartClock();
    Kestrix::monotonicClockSource = BenchClock;
    Kestrix::errorBoxHook = CountErrorBox;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    benchAppData = std::wstring(temp) + L"velmo_bench";
    CreateDirectoryW(benchAppData.c_str(), nullptr);
    Velmo::localAppDataSource = BenchAppData;
    // The zoom the bench chooses is remembered in a key of its own, gone at
    // every start, so each run starts at zoom 1.
    Velmo::userSettingsKeyPath = L"Software\\Velmo Games\\Velmoland bench";
    RegDeleteTreeW(HKEY_CURRENT_USER, Velmo::userSettingsKeyPath);

    // Every drawing call keeps what it makes until the picture is released:
    // a count that grows between two like points is a leak, ours or the game's.
    struct GdiCount {
        const char* when;
        int objects;
    };
    std::vector<GdiCount> gdiObjects = {{"before the game window is made", CountGdiObjects()}};
    VelmoTest::FormUnderTest* game =
        new VelmoTest::FormUnderTest(GetModuleHandleW(nullptr), "Velmoland bench");
    PumpMessages();

    // A new process: the start screen for a minute of its clock, then G and N
    // through all 8 layouts, each start the first of its layout.
    const StartScreenFigures startScreen = StartScreenTicks(*game, 3000);
    const LevelStartFigures firstPass = FirstPass(*game);
    gdiObjects.push_back({"after G and N through all 8 layouts", CountGdiObjects()});
    const Samples startLevel = StartLevels(*game, 30);
    const Samples completeLevel = CompleteLevels(*game, 80);
    gdiObjects.push_back({"after the warm level starts", CountGdiObjects()});

    PlayFigures play;
    {
        DrawingNaiveRedraw naive(*game);
        FixedNaiveRedraw fixedNaive(*game);
        // Warm-up, and every layout played once before the peak is read.
        PlayFigures warmUp;
        for (int levelNumber = 1; levelNumber <= 8; ++levelNumber) {
            PlayLevel(*game, &naive, &fixedNaive, levelNumber, 100, warmUp);
        }
        gdiObjects.push_back({"after the warm-up play on all 8 layouts", CountGdiObjects()});
        PlayLevel(*game, &naive, &fixedNaive, 1, 3000, play);
        PlayLevel(*game, &naive, &fixedNaive, 8, 3000, play);
        gdiObjects.push_back({"after the measured play", CountGdiObjects()});
    }

    // Every layout started and played: the most the game holds.
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    const double peakWorkingSetKb = static_cast<double>(memory.PeakWorkingSetSize) / 1024.0;

    double stepsPerTick = 0.0;
    const std::vector<Cost> tickCosts = TickCosts(*game, stepsPerTick);
    const std::vector<Cost> loadingCosts = LoadingCosts();
    const PhaseFigures startLevelPhases = StartLevelCosts(*game, 50);
    const std::vector<Cost>& startLevelCosts = startLevelPhases.medians;
    gdiObjects.push_back({"after the pieces and phases timed one by one", CountGdiObjects()});
    const TimerIntervals timerIntervals = MeasureTimerIntervals(*game, 10);

    delete game;
    PumpMessages();
    gdiObjects.push_back({"after the game window is deleted", CountGdiObjects()});
    // A fresh window, its picture cache empty: G at its first tick, before
    // the start screen has idled at all, and N through all 8 layouts. The
    // first window's life leaves what Wine makes once on first use; this
    // second life must leave nothing more.
    game = new VelmoTest::FormUnderTest(GetModuleHandleW(nullptr), "Velmoland bench");
    DispatchedTick(*game);
    const LevelStartFigures atOnce = FirstPass(*game);
    delete game;
    PumpMessages();
    gdiObjects.push_back(
        {"after a second window's life (made, G at once, N through 8 layouts)", CountGdiObjects()});
    const int firstLife = gdiObjects[gdiObjects.size() - 2].objects;
    const int secondLife = gdiObjects.back().objects;
    // A count of -1 is no count: it proves nothing either way.
    const int leftBySecondWindow = firstLife < 0 || secondLife < 0 ? -1 : secondLife - firstLife;

    // A window at zoom 2: the first pass through all 8 layouts and play on
    // level 1, beside the same at zoom 1 above. The bench screen must hold
    // the 1600 x 1280 window.
    game = new VelmoTest::FormUnderTest(GetModuleHandleW(nullptr), "Velmoland bench");
    game->SetWindowZoom(2);
    PumpMessages();
    RECT zoomedClient = {};
    GetClientRect(game->hwnd, &zoomedClient);
    const bool zoomedWindow = zoomedClient.right == 1600 && zoomedClient.bottom == 1280;
    // As the first window: its start screen first, which reads the pictures
    // ahead.
    StartScreenTicks(*game, 3000);
    const LevelStartFigures zoomedPass = FirstPass(*game);
    PlayFigures zoomedPlay;
    PlayLevel(*game, nullptr, nullptr, 1, 3000, zoomedPlay);
    delete game;
    PumpMessages();

    std::vector<int> longCounts;
    if (longMode) {
        game = new VelmoTest::FormUnderTest(GetModuleHandleW(nullptr), "Velmoland bench");
        StartScreenTicks(*game, 250);
        longCounts = LongRun(*game, 10.0);
        delete game;
        PumpMessages();
    }
    // Flat: every round after the first ends with the count it began with.
    bool longFlat = longCounts.size() >= 3;
    for (size_t i = 1; i < longCounts.size(); ++i) {
        longFlat = longFlat && longCounts[i] >= 0 && longCounts[i] == longCounts[1];
    }

    const double playMedian = play.playTick.Median();
    const double playP99 = play.playTick.Percentile(99);
    const double naiveMedian = play.naiveRedraw.Median();
    const double ratio = naiveMedian > 0.0 ? playMedian / naiveMedian : 0.0;
    const double fixedNaiveMedian = play.fixedNaiveRedraw.Median();
    const double fixedRatio = fixedNaiveMedian > 0.0 ? playMedian / fixedNaiveMedian : 0.0;
    const size_t playTicks = play.playTick.values.size();
    const double cpuPerTick = playTicks ? play.playCpu / static_cast<double>(playTicks) : 0.0;
    const double wallPerTick = playTicks ? play.playWall / static_cast<double>(playTicks) : 0.0;
    const double coldMax =
        *std::max_element(firstPass.firstOfLayout.begin(), firstPass.firstOfLayout.end());
    const double atOnceMax =
        *std::max_element(atOnce.firstOfLayout.begin(), atOnce.firstOfLayout.end());
    const Target playMedianTarget = {"median play tick", playMedian, 0.15, " ms"};
    const Target playP99Target = {"p99 play tick", playP99, 1.0, " ms"};
    const Target ratioTarget = {"median play tick / median fixed naive redraw", fixedRatio, 0.10,
                                ""};
    const Target startLevelMedianTarget = {"median StartLevel", startLevel.Median(), 5.0, " ms"};
    const Target startLevelP99Target = {"p99 StartLevel", startLevel.Percentile(99), 10.0, " ms"};
    const Target startLevelWithinTickTarget = {"median level start, warm, all 8 layouts",
                                               startLevel.Median(), 2.0, " ms"};
    const Target coldTarget = {"slowest first start of a layout (cold pass)", coldMax, 5.0, " ms"};
    const Target afterGTarget = {"first level start after G", firstPass.afterG, 5.0, " ms"};
    const Target completeTarget = {"median N path (CompleteLevel)", completeLevel.Median(), 2.0,
                                   " ms"};
    const Target startScreenMaxTarget = {"slowest start-screen tick",
                                         startScreen.every.Percentile(100), 2.0, " ms"};
    const bool gdiSecondWindowMet = leftBySecondWindow == 0;
    const double zoomedColdMax =
        *std::max_element(zoomedPass.firstOfLayout.begin(), zoomedPass.firstOfLayout.end());
    const double zoomedPlayMedian = zoomedPlay.playTick.Median();
    const size_t zoomedTicks = zoomedPlay.playTick.values.size();
    const double zoomedCpuPerTick =
        zoomedTicks ? zoomedPlay.playCpu / static_cast<double>(zoomedTicks) : 0.0;
    const double zoomedToPlain = cpuPerTick > 0.0 ? zoomedCpuPerTick / cpuPerTick : 0.0;
    const Target zoomedColdTarget = {"slowest first start of a layout at zoom 2 (cold pass)",
                                     zoomedColdMax, 5.0, " ms"};
    const Target zoomedRatioTarget = {"thread CPU per play tick, zoom 2 / zoom 1 (in-process)",
                                      zoomedToPlain, 1.6, ""};

    std::printf(
        "In-process figures (wall time of QueryPerformanceCounter, ms; ticks are timer messages "
        "dispatched by a message loop; %zu play ticks on levels 1 and 8, %d more left play and "
        "are not counted)\n",
        playTicks, play.leftPlay);
    std::printf("  play tick                    median %8.3f  p99 %8.3f\n", playMedian, playP99);
    std::printf(
        "  fixed naive redraw           median %8.3f  p99 %8.3f  (the yardstick: raw GDI of the "
        "bench's own)\n",
        fixedNaiveMedian, play.fixedNaiveRedraw.Percentile(99));
    std::printf(
        "  naive redraw through Drawing median %8.3f  p99 %8.3f  (moves with our Drawing calls; "
        "history)\n",
        naiveMedian, play.naiveRedraw.Percentile(99));
    std::printf("  play tick / naive redraw through Drawing: %.3f (history)\n", ratio);
    std::printf(
        "  start-screen tick that draws median %8.3f  p99 %8.3f  (%zu of %zu ticks drew); slowest "
        "of all %.3f\n",
        startScreen.drawing.Median(), startScreen.drawing.Percentile(99),
        startScreen.drawing.values.size(), startScreen.every.values.size(),
        startScreen.every.Percentile(100));
    {
        std::vector<std::pair<double, size_t>> slowest;
        for (size_t i = 0; i < startScreen.every.values.size(); ++i) {
            slowest.push_back({startScreen.every.values[i], i});
        }
        std::sort(slowest.begin(), slowest.end(), std::greater<>());
        std::printf("    its slowest ticks (ms, tick, picture read ahead:step):");
        for (size_t i = 0; i < 6 && i < slowest.size(); ++i) {
            const auto& preload = startScreen.preload[slowest[i].second];
            std::printf(" %.3f (%zu, %zu:%d)", slowest[i].first, slowest[i].second, preload.first,
                        preload.second);
        }
        std::printf("\n");
    }
    std::printf(
        "    slowest tick reading a picture ahead %.3f; slowest with nothing to read ahead and "
        "nothing to draw %.3f (what the machine adds)\n",
        StartScreenMax(startScreen, true), StartScreenMax(startScreen, false));
    std::printf(
        "  level start, warm, all 8 layouts median %8.3f  p99 %8.3f  max %8.3f  (%zu starts)\n",
        startLevel.Median(), startLevel.Percentile(99), startLevel.Percentile(100),
        startLevel.values.size());
    std::printf("  first start of each layout, a new process after its start screen (ms):");
    for (double took : firstPass.firstOfLayout) {
        std::printf(" %.3f", took);
    }
    std::printf("\n    slowest %.3f; the first after G %.3f (its sprite sheets too)\n", coldMax,
                firstPass.afterG);
    std::printf("  the same in a fresh window with G at its first tick (ms):");
    for (double took : atOnce.firstOfLayout) {
        std::printf(" %.3f", took);
    }
    std::printf("\n    slowest %.3f; the first after G %.3f\n", atOnceMax, atOnce.afterG);
    std::printf(
        "  N path (CompleteLevel by the key) median %8.3f  p99 %8.3f; on the first pass, each "
        "first: max %.3f\n",
        completeLevel.Median(), completeLevel.Percentile(99),
        firstPass.completeLevel.Percentile(100));
    std::printf(
        "  thread CPU per counted play tick, summed over them: %.3f ms (wall over the same spans "
        "%.3f ms)\n",
        cpuPerTick, wallPerTick);
    std::printf(
        "  peak working set %.0f KB, after all 8 layouts were started and played (with the "
        "bench's own yardsticks; the game's own is read from outside)\n",
        peakWorkingSetKb);
    std::printf(
        "  at zoom 2 (%s): first start of each layout slowest %.3f ms, after G %.3f; play tick "
        "median %.3f ms, thread CPU %.3f ms a tick (%zu ticks), %.3f times zoom 1's\n",
        zoomedWindow ? "a 1600 x 1280 client area" : "NOT 1600 x 1280: the screen is too small",
        zoomedColdMax, zoomedPass.afterG, zoomedPlayMedian, zoomedCpuPerTick, zoomedTicks,
        zoomedToPlain);
    PrintTimerIntervals(timerIntervals);
    std::printf("Targets\n");
    for (const Target* target :
         {&playMedianTarget, &playP99Target, &ratioTarget, &startLevelMedianTarget,
          &startLevelP99Target, &startLevelWithinTickTarget, &coldTarget, &afterGTarget,
          &completeTarget, &startScreenMaxTarget, &zoomedColdTarget, &zoomedRatioTarget}) {
        PrintTarget(*target);
    }
    std::printf("  %-46s %8d, target 0 (-1: no count): %s\n",
                "GDI objects left by a second window's life", leftBySecondWindow,
                gdiSecondWindowMet ? "met" : "NOT met");
    if (longMode) {
        std::printf(
            "  %-46s %zu counts, from %d to %d: %s\n", "GDI objects over 10 minutes of N and play",
            longCounts.size(),
            longCounts.empty()
                ? -1
                : *std::min_element(longCounts.begin() + (longCounts.size() > 1), longCounts.end()),
            longCounts.empty()
                ? -1
                : *std::max_element(longCounts.begin() + (longCounts.size() > 1), longCounts.end()),
            longFlat ? "flat, met" : "NOT met");
    }
    if (errorBoxes) {
        std::printf("  %d error boxes were asked for during the run\n", errorBoxes);
    }
    std::printf("Where the time goes (median of each operation alone, ms; level 6)\n");
    std::printf(
        "  behaviour steps due per play tick: %.2f on average, and the player every second tick\n",
        stepsPerTick);
    PrintCosts("One play tick's pieces", tickCosts);
    PrintCosts("A picture met for the first time, step by step", loadingCosts);
    PrintCosts(
        "StartLevel's phases (a copy of StartLevel with a clock between phases, levels 1 and 8)",
        startLevelCosts);
    std::printf("  %-60s %8.3f\n", "sum of the medians of the phases",
                StartLevelSum(startLevelCosts));
    PrintSlowestStarts(startLevelPhases, 5);
    std::printf(
        "GDI objects of this process (stock objects not counted; -1: no count to be had)\n");
    for (const GdiCount& count : gdiObjects) {
        std::printf("  %-60s %8d\n", count.when, count.objects);
    }
    std::printf(
        "BENCH_TARGETS start_level_within_tick start_level_cold_max start_level_after_g "
        "complete_level_median start_screen_tick_max gdi_second_window%s\n",
        longMode ? " gdi_flat_long" : "");
    std::printf(
        "BENCH_JSON {\"play_tick_median_ms\":%.4f,\"play_tick_p99_ms\":%.4f,"
        "\"naive_redraw_median_ms\":%.4f,\"naive_redraw_p99_ms\":%.4f,\"play_to_naive_ratio\":%.4f,"
        "\"fixed_naive_redraw_median_ms\":%.4f,\"fixed_naive_redraw_p99_ms\":%.4f,"
        "\"play_to_fixed_naive_ratio\":%.4f,"
        "\"start_screen_tick_median_ms\":%.4f,\"start_screen_tick_p99_ms\":%.4f,"
        "\"start_level_median_ms\":%.4f,\"start_level_p99_ms\":%.4f,\"play_cpu_per_tick_ms\":%.4f,"
        "\"in_process_peak_working_set_kb\":%.0f,\"play_ticks\":%zu,\"error_boxes\":%d,"
        "\"frame_only_ms\":%.4f,\"player_draw_sprite_ms\":%.4f,\"player_mask_ms\":%.4f,"
        "\"start_level_phases_sum_ms\":%.4f,\"gdi_objects_left_by_second_window\":%d,"
        "\"ratio_target_met\":%s,\"tick_budget_target_met\":%s,\"start_level_target_met\":%s,"
        "\"play_tick_median_target_met\":%s,\"play_tick_p99_target_met\":%s,"
        "\"start_level_median_target_met\":%s,\"start_level_p99_target_met\":%s,",
        playMedian, playP99, naiveMedian, play.naiveRedraw.Percentile(99), ratio, fixedNaiveMedian,
        play.fixedNaiveRedraw.Percentile(99), fixedRatio, startScreen.drawing.Median(),
        startScreen.drawing.Percentile(99), startLevel.Median(), startLevel.Percentile(99),
        cpuPerTick, peakWorkingSetKb, playTicks, errorBoxes,
        CostOf(tickCosts, "BeginFrame + EndFrame"), CostOf(tickCosts, "DrawSprite the player"),
        CostOf(tickCosts, "  mask alone"), StartLevelSum(startLevelCosts), leftBySecondWindow,
        Json(ratioTarget.Met()), Json(playMedianTarget.Met() && playP99Target.Met()),
        Json(startLevelMedianTarget.Met() && startLevelP99Target.Met()),
        Json(playMedianTarget.Met()), Json(playP99Target.Met()), Json(startLevelMedianTarget.Met()),
        Json(startLevelP99Target.Met()));
    std::printf(
        "\"play_wall_per_tick_ms\":%.4f,\"play_ticks_left_play\":%d,"
        "\"start_screen_draw_ticks\":%zu,\"start_screen_ticks\":%zu,"
        "\"start_screen_tick_max_ms\":%.4f,\"start_screen_preload_tick_max_ms\":%.4f,"
        "\"start_screen_quiet_tick_max_ms\":%.4f,\"start_level_max_ms\":%.4f,"
        "\"start_level_cold_max_ms\":%.4f,\"start_level_after_g_ms\":%.4f,"
        "\"start_level_at_once_cold_max_ms\":%.4f,\"start_level_after_g_at_once_ms\":%.4f,"
        "\"complete_level_median_ms\":%.4f,\"complete_level_p99_ms\":%.4f,"
        "\"complete_level_first_pass_max_ms\":%.4f,"
        "\"start_level_within_tick_target_met\":%s,\"start_level_cold_max_target_met\":%s,"
        "\"start_level_after_g_target_met\":%s,\"complete_level_median_target_met\":%s,"
        "\"start_screen_tick_max_target_met\":%s,\"gdi_second_window_target_met\":%s",
        wallPerTick, play.leftPlay, startScreen.drawing.values.size(),
        startScreen.every.values.size(), startScreen.every.Percentile(100),
        StartScreenMax(startScreen, true), StartScreenMax(startScreen, false),
        startLevel.Percentile(100), coldMax, firstPass.afterG, atOnceMax, atOnce.afterG,
        completeLevel.Median(), completeLevel.Percentile(99),
        firstPass.completeLevel.Percentile(100), Json(startLevelWithinTickTarget.Met()),
        Json(coldTarget.Met()), Json(afterGTarget.Met()), Json(completeTarget.Met()),
        Json(startScreenMaxTarget.Met()), Json(gdiSecondWindowMet));
    if (longMode) {
        std::printf(",\"gdi_long_counts\":%zu,\"gdi_flat_long_target_met\":%s", longCounts.size(),
                    Json(longFlat));
    }
    std::printf(
        ",\"picture_check_background_ms\":%.4f,\"picture_sha256_background_ms\":%.4f,"
        "\"picture_sparse_refusal_ms\":%.4f",
        CostOf(loadingCosts, "sfondo3.bmp: check"), CostOf(loadingCosts, "  of it the SHA-256"),
        CostOf(loadingCosts, "logo.bmp made 4 GB long"));
    std::printf(
        ",\"start_level_zoom2_cold_max_ms\":%.4f,\"play_tick_zoom2_median_ms\":%.4f,"
        "\"play_cpu_per_tick_zoom2_ms\":%.4f,\"play_zoom2_to_zoom1_in_process_ratio\":%.4f,"
        "\"zoom2_window_made\":%s,\"start_level_zoom2_cold_max_target_met\":%s,"
        "\"play_zoom2_to_zoom1_in_process_target_met\":%s",
        zoomedColdMax, zoomedPlayMedian, zoomedCpuPerTick, zoomedToPlain, Json(zoomedWindow),
        Json(zoomedColdTarget.Met()), Json(zoomedRatioTarget.Met()));
    std::printf(",\"timer_interval_median_ms\":%.4f,\"timer_interval_p99_ms\":%.4f}\n",
                timerIntervals.median, timerIntervals.p99);
    return 0;
}
