// Two games storing a result at the same moment, each a thread of this test
// with a ScoreFile of its own, released together or a few milliseconds
// apart: both results stay every time, and the file stays whole.
// VELMO_RACE_ROUNDS sets the rounds per spacing (a few by default, so the
// suite stays quick); a long run prints how many rounds lost a result.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/score_file.h"
#include "tests/data/scratch_folder.h"

namespace {

using Velmo::LeaderboardEntries;
using VelmoTest::ScratchFolder;

std::wstring raceBase;

std::wstring RaceLocalAppData() {
    return raceBase;
}

const LeaderboardEntries fiveLines = {
    "00000900 CARLO        Level 5", "00000500 BEA          Level 3",
    "00000400 DORA         Level 3", "00000200 ELIA         Level 2",
    "00000100 ANNA         Level 1",
};

long long CounterNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

struct Racer {
    HANDLE start = nullptr;
    int score = 0;
    const char* name = "";
    // How long after the start this game stores, in microseconds.
    long long delay = 0;
    bool added = false;
};

// A busy wait: Sleep is too coarse for a few milliseconds.
DWORD WINAPI Race(void* parameter) {
    Racer& racer = *static_cast<Racer*>(parameter);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    WaitForSingleObject(racer.start, INFINITE);
    const long long until = CounterNow() + racer.delay * frequency.QuadPart / 1000000;
    while (CounterNow() < until) {
    }
    Velmo::ScoreFile store("Velmoland");
    racer.added = store.AddResult(racer.score, racer.name);
    return 0;
}

int RoundsPerSpacing() {
    const char* asked = std::getenv("VELMO_RACE_ROUNDS");
    const int rounds = asked != nullptr ? std::atoi(asked) : 0;
    return rounds > 0 ? rounds : 8;
}

TEST(ScoreFileRace, TwoGamesStoringAtOnceBothKeepTheirResult) {
    ScratchFolder base(L"velmo_race");
    raceBase = base.root;
    Velmo::localAppDataSource = RaceLocalAppData;
    Velmo::ScoreFile seeder("Velmoland");
    const int rounds = RoundsPerSpacing();
    const long long spacings[] = {0, 3000, 20000};
    for (long long spacing : spacings) {
        int lost = 0;
        int damaged = 0;
        for (int round = 0; round < rounds; ++round) {
            ASSERT_TRUE(seeder.Save(fiveLines));
            HANDLE start = CreateEventW(nullptr, TRUE, FALSE, nullptr);
            ASSERT_NE(start, nullptr);
            Racer first;
            first.start = start;
            first.score = 700;
            first.name = "PRIMO        Level 4";
            Racer second = first;
            second.score = 300;
            second.name = "SECONDO      Level 2";
            // Now one, now the other is the later.
            (round % 2 == 0 ? second : first).delay = spacing;
            HANDLE threads[2] = {CreateThread(nullptr, 0, Race, &first, 0, nullptr),
                                 CreateThread(nullptr, 0, Race, &second, 0, nullptr)};
            ASSERT_NE(threads[0], nullptr);
            ASSERT_NE(threads[1], nullptr);
            SetEvent(start);
            WaitForMultipleObjects(2, threads, TRUE, INFINITE);
            CloseHandle(threads[0]);
            CloseHandle(threads[1]);
            CloseHandle(start);
            EXPECT_TRUE(first.added && second.added);

            const LeaderboardEntries stored = seeder.Load();
            const LeaderboardEntries both = {
                fiveLines[0], "00000700 PRIMO        Level 4", fiveLines[1], fiveLines[2],
                "00000300 SECONDO      Level 2", fiveLines[3], fiveLines[4],
            };
            if (stored != both) {
                ++lost;
            }
            // Whole: the five lines and at least one result, nothing else.
            bool whole = stored.size() >= 6u;
            for (const std::string& line : stored) {
                whole = whole && std::find(both.begin(), both.end(), line) != both.end();
            }
            if (!whole) {
                ++damaged;
            }
        }
        std::printf("%lld us apart: %d of %d rounds lost a result, %d left a damaged file\n",
                    spacing, lost, rounds, damaged);
        EXPECT_EQ(lost, 0) << spacing << " us apart";
        EXPECT_EQ(damaged, 0) << spacing << " us apart";
    }
    Velmo::localAppDataSource = Velmo::ShellLocalAppData;
}

}  // namespace
