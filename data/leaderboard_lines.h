#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Velmo {

typedef std::vector<std::string> LeaderboardEntries;

// So many results the leaderboard keeps.
constexpr std::size_t leaderboardLines = 10;

// Whether a leaderboard line has the form the game writes: the score's eight
// digits, a space, the name field (the name padded to at least 12 bytes),
// " Level " and the level's digits, no longer than such a line can be. Only
// such lines rank; every other line gives way to them.
bool IsResultLine(const std::string& line);

// Whether line a ranks before line b: a result before every other line, each
// kind descending byte-wise on unsigned bytes, a proper prefix counting as
// the smaller line.
bool RanksBefore(const std::string& a, const std::string& b);

// The results among the lines, best first.
LeaderboardEntries RankedResults(LeaderboardEntries lines);

// The lines of a file as its bytes come: a line feed ends a line, and so
// does a carriage return with a line feed; a lone carriage return stays in
// its line, and every other byte is kept as it is. A UTF-8 mark, which an
// editor may put at the very start, is no part of the first line. Only the
// ten lines that rank first are kept, in the order the file has them, so
// that no file, however long, costs more than ten lines of memory.
class LineSplitter {
public:
    void Add(const char* bytes, std::size_t count);
    // The file's end: a last line without a line end counts too.
    LeaderboardEntries Finish();
    // The lines ended so far, in the file's order.
    LeaderboardEntries Kept();

private:
    struct Numbered {
        std::size_t number;
        bool result;
        std::string line;
    };

    void EndLine();
    // The kept line that a better one replaces.
    void FindLast();

    std::vector<Numbered> kept;
    std::size_t last = 0;
    std::string line;
    std::size_t linesSeen = 0;
    // How many bytes of the file's start may still be its UTF-8 mark.
    std::size_t markBytesLeft = 3;
    bool carriageReturnPending = false;
};

}  // namespace Velmo
