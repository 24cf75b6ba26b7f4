// One scripted game on the fake clock, with the pixels of the back buffer and
// of the window's client area hashed after every step and compared with a
// recorded run: however the drawing is done, it must leave the same pixels.
// VELMOLAND_GOLDEN_RECORD=1 records the run afresh into the data file.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/velmo/scene_drawing.h"
#include "tests/velmo/velmo_fixture.h"

namespace {

const char* const goldenFile = "tests\\velmo\\golden_run.txt";
const int tickMilliseconds = 20;

// Reads a context's top-left area and hashes it (FNV-1a over each pixel,
// the unused fourth byte left out).
std::uint64_t Hash(VelmoTest::ScenePixels& pixels, HDC source) {
    pixels.CopyFrom(source);
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            hash = (hash ^ pixels.At(x, y)) * 1099511628211ull;
        }
    }
    return hash;
}

// Whether SOURCE, read into SHOWN, is the picture PICTURE last read with
// every pixel repeated ZOOM x ZOOM times: each of its rows, widened, is
// compared with the zoom rows it makes (the unused fourth byte left out).
bool ShowsZoomed(VelmoTest::ScenePixels& shown, HDC source, const VelmoTest::ScenePixels& picture,
                 int zoom) {
    if (picture.width * zoom > shown.width || picture.height * zoom > shown.height) {
        return false;
    }
    shown.CopyFrom(source);
    std::vector<std::uint32_t> widened(static_cast<size_t>(picture.width) * zoom);
    for (int y = 0; y < picture.height; ++y) {
        std::uint32_t* to = widened.data();
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = picture.At(x, y);
            for (int i = 0; i < zoom; ++i) {
                *to++ = pixel;
            }
        }
        for (int row = y * zoom; row < (y + 1) * zoom; ++row) {
            const std::uint32_t* pixels = shown.Row(row);
            // A whole compare first; only a row that differs is read pixel by pixel.
            if (std::memcmp(pixels, widened.data(), widened.size() * sizeof(std::uint32_t)) == 0) {
                continue;
            }
            for (size_t x = 0; x < widened.size(); ++x) {
                if ((pixels[x] & 0xFFFFFFu) != widened[x]) {
                    return false;
                }
            }
        }
    }
    return true;
}

struct StepHashes {
    std::uint64_t buffer = 0;
    std::uint64_t screen = 0;
    std::string phase;
};

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// One line per run of equal steps: first step, count, buffer, screen, phase.
void WriteRun(const std::vector<StepHashes>& steps) {
    FILE* file = std::fopen(goldenFile, "w");
    ASSERT_NE(file, nullptr) << goldenFile;
    std::fputs("# first-step count buffer-hash screen-hash phase\n", file);
    size_t first = 0;
    while (first < steps.size()) {
        size_t end = first + 1;
        while (end < steps.size() && steps[end].buffer == steps[first].buffer &&
               steps[end].screen == steps[first].screen && steps[end].phase == steps[first].phase) {
            ++end;
        }
        std::fprintf(file, "%u %u %s %s %s\n", static_cast<unsigned>(first),
                     static_cast<unsigned>(end - first), Hex(steps[first].buffer).c_str(),
                     Hex(steps[first].screen).c_str(), steps[first].phase.c_str());
        first = end;
    }
    std::fclose(file);
}

std::vector<StepHashes> ReadRun() {
    std::vector<StepHashes> steps;
    FILE* file = std::fopen(goldenFile, "r");
    if (file == nullptr) {
        return steps;
    }
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        unsigned first = 0;
        unsigned count = 0;
        unsigned long long buffer = 0;
        unsigned long long screen = 0;
        char phase[64] = {};
        if (line[0] == '#' || std::sscanf(line, "%u %u %llx %llx %63s", &first, &count, &buffer,
                                          &screen, phase) != 5) {
            continue;
        }
        for (unsigned i = 0; i < count; ++i) {
            steps.push_back({buffer, screen, phase});
        }
    }
    std::fclose(file);
    return steps;
}

class GoldenRunTest : public VelmoTest::VelmoFixture {
protected:
    std::vector<StepHashes> steps;
    std::string phase = "start";
    std::unique_ptr<VelmoTest::ScenePixels> reader;
    std::unique_ptr<VelmoTest::ScenePixels> screenReader;
    // The window's zoom, and the first step whose window was not the buffer
    // zoomed (-1 while every one was).
    int zoom = 1;
    int firstMismatch = -1;

    void Capture() {
        if (!reader) {
            RECT client = {};
            GetClientRect(form->hwnd, &client);
            reader =
                std::make_unique<VelmoTest::ScenePixels>(client.right / zoom, client.bottom / zoom);
            if (zoom > 1) {
                screenReader =
                    std::make_unique<VelmoTest::ScenePixels>(client.right, client.bottom);
            }
        }
        StepHashes hashes;
        hashes.phase = phase;
        hashes.buffer = Hash(*reader, form->bufferDrawing->dc);
        HDC screen = GetDC(form->hwnd);
        if (zoom == 1) {
            hashes.screen = Hash(*reader, screen);
        } else if (ShowsZoomed(*screenReader, screen, *reader, zoom)) {
            // Exactly the buffer, zoomed: reduced, the buffer's own hash.
            hashes.screen = hashes.buffer;
        } else if (firstMismatch < 0) {
            firstMismatch = static_cast<int>(steps.size());
        }
        ReleaseDC(form->hwnd, screen);
        steps.push_back(hashes);
    }

    void TearDown() override {
        reader.reset();
        screenReader.reset();
        VelmoFixture::TearDown();
    }

    void Tick() {
        AdvanceAndTick(tickMilliseconds);
        Capture();
    }

    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            Tick();
        }
    }

    // Ticks until the condition holds, at most the given number.
    void TicksUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most && !done(); ++i) {
            Tick();
        }
    }

    void KeyDown(int key) { SendMessageW(form->hwnd, WM_KEYDOWN, key, 1); }
    void KeyUp(int key) { SendMessageW(form->hwnd, WM_KEYUP, key, 0xC0000001); }
    void Type(int ch) {
        SendMessageW(form->hwnd, WM_CHAR, ch, 1);
        Capture();
    }

    void Hold(int key, int count) {
        KeyDown(key);
        Ticks(count);
        KeyUp(key);
    }

    void StandUntilLivesAre(int lives) {
        TicksUntil([&] { return form->lives == lives; }, 4000);
        ASSERT_EQ(form->lives, lives) << "no bee reached the character";
        TicksUntil([&] { return form->state == Velmo::Playing || form->state == Velmo::NameEntry; },
                   200);
    }

    void Play() {
        SetForegroundWindow(form->hwnd);
        VelmoTest::PumpMessages();
        Capture();
        phase = "start-screen";
        Ticks(150);

        phase = "level-1";
        Type('G');
        ASSERT_EQ(form->state, Velmo::Playing);
        Ticks(40);
        Hold(VK_RIGHT, 25);
        KeyDown(VK_UP);
        Ticks(2);
        Hold(VK_RIGHT, 12);
        KeyUp(VK_UP);
        Ticks(20);
        Hold(VK_LEFT, 80);
        KeyDown(VK_UP);
        Ticks(2);
        Hold(VK_LEFT, 10);
        KeyUp(VK_UP);
        ASSERT_EQ(form->lives, 3) << "a bee came before the walk ended";
        ASSERT_GT(form->score, 0) << "the walk took no coin";

        phase = "bee";
        StandUntilLivesAre(2);
        ASSERT_EQ(form->state, Velmo::Playing);
        Ticks(10);

        for (int next = 2; next <= 9; ++next) {
            phase = "level-" + std::to_string(next);
            Type('N');
            TicksUntil([&] { return form->state == Velmo::Playing; }, 200);
            ASSERT_EQ(form->level, next);
            Ticks(10);
            Hold(VK_RIGHT, 6);
            ASSERT_EQ(form->lives, 2) << "a bee came on level " << next;
        }

        phase = "game-over";
        StandUntilLivesAre(1);
        StandUntilLivesAre(0);
        ASSERT_EQ(form->state, Velmo::NameEntry);
        Ticks(10);
        HWND box = form->nameDialog->nameBox->hwnd;
        for (const char* ch = "GOLD"; *ch; ++ch) {
            PostMessageW(box, WM_CHAR, static_cast<unsigned char>(*ch), 1);
        }
        PostMessageW(box, WM_CHAR, '\r', 1);
        VelmoTest::PumpMessages();
        ASSERT_EQ(form->state, Velmo::Finished);
        Capture();

        phase = "start-screen-again";
        Type('x');
        ASSERT_EQ(form->state, Velmo::StartScreen);
        Ticks(150);
    }

    void ExpectTheRecordedRun() {
        const std::vector<StepHashes> recorded = ReadRun();
        ASSERT_EQ(recorded.size(), steps.size())
            << "the script and " << goldenFile << " differ in length";
        for (size_t i = 0; i < steps.size(); ++i) {
            const bool bufferSame = steps[i].buffer == recorded[i].buffer;
            const bool screenSame = steps[i].screen == recorded[i].screen;
            ASSERT_TRUE(bufferSame && screenSame)
                << "step " << i << " (" << recorded[i].phase << ") first differs in the "
                << (!bufferSame && !screenSame ? "buffer and the screen"
                    : !bufferSame              ? "buffer"
                                               : "screen")
                << " at zoom " << zoom;
        }
    }
};

TEST_F(GoldenRunTest, EveryStepLeavesTheRecordedPixels) {
    Play();
    if (HasFatalFailure()) {
        return;
    }
    const char* record = std::getenv("VELMOLAND_GOLDEN_RECORD");
    if (record != nullptr && std::string(record) == "1") {
        WriteRun(steps);
        std::printf("recorded %u steps into %s\n", static_cast<unsigned>(steps.size()), goldenFile);
        return;
    }
    ExpectTheRecordedRun();
}

// The same course in a zoomed window: at every step the window is the step's
// own buffer with every pixel an exact zoom x zoom block, and the buffer, and
// so the window reduced, are the ones recorded at zoom 1.
class ZoomedGoldenRunTest : public GoldenRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(ZoomedGoldenRunTest, EveryStepShowsTheRecordedPixelsInWholeBlocks) {
    zoom = GetParam();
    form->SetWindowZoom(zoom);
    RECT client = {};
    GetClientRect(form->hwnd, &client);
    ASSERT_EQ(client.right, 800 * zoom);
    ASSERT_EQ(client.bottom, 640 * zoom);
    Play();
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(firstMismatch, -1) << "the first step whose window is not the buffer zoomed";
    ExpectTheRecordedRun();
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedGoldenRunTest, ::testing::Values(2, 3));

}  // namespace
