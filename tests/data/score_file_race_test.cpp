// Two games storing a result at the same moment, released together or a few
// milliseconds apart, each with a ScoreFile of its own: as two threads of
// this test and as two copies of this program. Both results stay every time,
// and the file stays whole. VELMO_RACE_ROUNDS sets the rounds per spacing (a
// few by default, so the suite stays quick); every run prints how many
// rounds lost a result.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/score_file.h"
#include "kestrix/gui/text_conversion.h"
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

// One game of a round: what it stores, and how long after the start, in
// microseconds.
struct Game {
    int score;
    std::string name;
    long long delay;
};

// A busy wait: Sleep is too coarse for a few milliseconds.
bool WaitThenStore(HANDLE start, const Game& game) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    WaitForSingleObject(start, INFINITE);
    const long long until = CounterNow() + game.delay * frequency.QuadPart / 1000000;
    while (CounterNow() < until) {
    }
    Velmo::ScoreFile store("Velmoland");
    return store.AddResult(game.score, game.name);
}

struct ThreadGame {
    HANDLE start;
    Game game;
    bool added;
};

DWORD WINAPI PlayInThread(void* parameter) {
    ThreadGame& played = *static_cast<ThreadGame*>(parameter);
    played.added = WaitThenStore(played.start, played.game);
    return 0;
}

// Both games as threads of this process; whether each stored its result.
bool PlayAsThreads(const Game (&games)[2]) {
    HANDLE start = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ThreadGame played[2] = {{start, games[0], false}, {start, games[1], false}};
    HANDLE threads[2] = {CreateThread(nullptr, 0, PlayInThread, &played[0], 0, nullptr),
                         CreateThread(nullptr, 0, PlayInThread, &played[1], 0, nullptr)};
    if (start == nullptr || threads[0] == nullptr || threads[1] == nullptr) {
        return false;
    }
    SetEvent(start);
    WaitForMultipleObjects(2, threads, TRUE, INFINITE);
    CloseHandle(threads[0]);
    CloseHandle(threads[1]);
    CloseHandle(start);
    return played[0].added && played[1].added;
}

// What a copy of this program started for a round is told to do, in
// VELMO_RACE_CHILD: "<score>|<delay>|<start event>|<ready semaphore>|<local
// app data>|<name>".
const char* const childVariable = "VELMO_RACE_CHILD";

std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t bar; fields.size() < 5 && (bar = text.find('|', start)) != std::string::npos;
         start = bar + 1) {
        fields.push_back(text.substr(start, bar - start));
    }
    fields.push_back(text.substr(start));
    return fields;
}

// The copy's whole life: says it is ready, waits for the start, stores.
int PlayAsChild(const std::string& told) {
    const std::vector<std::string> fields = Fields(told);
    if (fields.size() != 6) {
        return 2;
    }
    HANDLE start = OpenEventA(SYNCHRONIZE, FALSE, fields[2].c_str());
    HANDLE ready = OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, fields[3].c_str());
    if (start == nullptr || ready == nullptr) {
        return 2;
    }
    raceBase = Kestrix::Widen(fields[4]);
    Velmo::localAppDataSource = RaceLocalAppData;
    ReleaseSemaphore(ready, 1, nullptr);
    const Game game = {std::atoi(fields[0].c_str()), fields[5], std::atoll(fields[1].c_str())};
    const bool added = WaitThenStore(start, game);
    CloseHandle(start);
    CloseHandle(ready);
    return added ? 0 : 1;
}

// Both games as copies of this program, released together once both are up.
bool PlayAsProcesses(const Game (&games)[2], int round) {
    const std::string prefix =
        "Local\\VelmoRace." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(round);
    HANDLE start = CreateEventA(nullptr, TRUE, FALSE, (prefix + ".start").c_str());
    HANDLE ready = CreateSemaphoreA(nullptr, 0, 2, (prefix + ".ready").c_str());
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine =
        std::wstring(L"\"") + program +
        L"\" --gtest_filter=ScoreFileRace.TwoGamesStoringAtOnceBothKeepTheirResult";
    HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    SetHandleInformation(nul, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    HANDLE children[2] = {nullptr, nullptr};
    for (int game = 0; game < 2; ++game) {
        const std::string told = std::to_string(games[game].score) + "|" +
                                 std::to_string(games[game].delay) + "|" + prefix + ".start|" +
                                 prefix + ".ready|" + Kestrix::Narrow(raceBase) + "|" +
                                 games[game].name;
        SetEnvironmentVariableA(childVariable, told.c_str());
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = nul;
        startup.hStdError = nul;
        PROCESS_INFORMATION started = {};
        std::wstring line = commandLine;
        if (CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                           &started)) {
            CloseHandle(started.hThread);
            children[game] = started.hProcess;
        }
    }
    SetEnvironmentVariableA(childVariable, nullptr);
    bool added = children[0] != nullptr && children[1] != nullptr;
    for (int game = 0; added && game < 2; ++game) {
        added = WaitForSingleObject(ready, 30000) == WAIT_OBJECT_0;
    }
    SetEvent(start);
    for (HANDLE child : children) {
        if (child != nullptr) {
            DWORD code = 1;
            added = WaitForSingleObject(child, 60000) == WAIT_OBJECT_0 &&
                    GetExitCodeProcess(child, &code) && code == 0 && added;
            CloseHandle(child);
        }
    }
    CloseHandle(nul);
    CloseHandle(start);
    CloseHandle(ready);
    return added;
}

int RoundsPerSpacing(int usual) {
    const char* asked = std::getenv("VELMO_RACE_ROUNDS");
    const int rounds = asked != nullptr ? std::atoi(asked) : 0;
    return rounds > 0 ? rounds : usual;
}

TEST(ScoreFileRace, TwoGamesStoringAtOnceBothKeepTheirResult) {
    if (const char* told = std::getenv(childVariable)) {
        std::exit(PlayAsChild(told));
    }
    ScratchFolder base(L"velmo_race");
    raceBase = base.root;
    Velmo::localAppDataSource = RaceLocalAppData;
    Velmo::ScoreFile seeder("Velmoland");
    const LeaderboardEntries both = {
        fiveLines[0], "00000700 PRIMO        Level 4", fiveLines[1],
        fiveLines[2], "00000300 SECONDO      Level 2", fiveLines[3],
        fiveLines[4],
    };
    // Copies of the program cost a start each: fewer rounds of them.
    const struct {
        const char* name;
        bool processes;
        int rounds;
    } kinds[] = {{"threads", false, RoundsPerSpacing(8)}, {"processes", true, RoundsPerSpacing(2)}};
    const long long spacings[] = {0, 3000, 20000};
    int round = 0;
    for (const auto& kind : kinds) {
        for (long long spacing : spacings) {
            int lost = 0;
            int damaged = 0;
            for (int kept = 0; kept < kind.rounds; ++kept, ++round) {
                ASSERT_TRUE(seeder.Save(fiveLines));
                Game games[2] = {{700, "PRIMO        Level 4", 0},
                                 {300, "SECONDO      Level 2", 0}};
                // Now one, now the other is the later.
                games[round % 2].delay = spacing;
                const bool added =
                    kind.processes ? PlayAsProcesses(games, round) : PlayAsThreads(games);
                EXPECT_TRUE(added) << kind.name;

                const LeaderboardEntries stored = seeder.Load();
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
            std::printf(
                "%s, %lld us apart: %d of %d rounds lost a result, %d left a damaged file\n",
                kind.name, spacing, lost, kind.rounds, damaged);
            EXPECT_EQ(lost, 0) << kind.name << ", " << spacing << " us apart";
            EXPECT_EQ(damaged, 0) << kind.name << ", " << spacing << " us apart";
        }
    }
    Velmo::localAppDataSource = Velmo::ShellLocalAppData;
}

}  // namespace
