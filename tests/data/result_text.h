#pragma once
// A leaderboard line as the game writes it, made here without the game's code.
#include <cstdio>
#include <string>

namespace VelmoTest {

inline std::string Result(int score, const std::string& name, int level) {
    char line[160];
    std::snprintf(line, sizeof line, "%08d %-12s Level %d", score, name.c_str(), level);
    return line;
}

}  // namespace VelmoTest
