/*
 * Recognises game result lines in arbitrary text and ranks them. A file's bytes go through Add in
 * pieces of any size; an ended line goes to EndLine, which weighs it against the worst one kept,
 * and Finish closes the open tail and hands out the rest. A partly matched UTF-8 mark, a held
 * carriage return and the open line survive between calls, so where the pieces are cut does not
 * matter.
 */
#include "data/leaderboard_lines.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Velmo {

namespace {

const std::size_t scoreDigits = 8;
const std::size_t nameField = 12;
const char levelMark[] = " Level ";
const std::size_t levelMarkBytes = sizeof levelMark - 1;
// As many as an int's largest value has.
const std::size_t levelDigitsMost = 10;
// The name box takes ten characters, so the game's lines have 29 to 38
// bytes; a line this long is no game's, whatever it looks like.
const std::size_t longestResult = 64;
const char utf8Mark[] = "\xEF\xBB\xBF";

bool IsDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

// Byte-wise on unsigned bytes, a proper prefix counting as the smaller line.
bool ComesBefore(const std::string& a, const std::string& b) {
    // The ranges are passed swapped, b first, which makes the order descending; equal lines give
    // false both ways, as std::sort requires.
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

bool RanksBefore(const std::string& a, bool aIsResult, const std::string& b, bool bIsResult) {
    return aIsResult != bIsResult ? aIsResult : ComesBefore(a, b);
}

}  // namespace

bool IsResultLine(const std::string& line) {
    const std::size_t shortest = scoreDigits + 1 + nameField + levelMarkBytes + 1;
    if (line.size() < shortest || line.size() > longestResult) {
        return false;
    }
    for (std::size_t at = 0; at < scoreDigits; ++at) {
        if (!IsDigit(line[at])) {
            return false;
        }
    }
    if (line[scoreDigits] != ' ') {
        return false;
    }
    // Read from the end, since the name may hold digits too. In a 29-byte line with one level
    // digit, levelStart is 28 and markStart 21, right after score, space and name field.
    std::size_t levelStart = line.size();
    while (levelStart > 0 && IsDigit(line[levelStart - 1])) {
        --levelStart;
    }
    const std::size_t levelDigits = line.size() - levelStart;
    // Also guards the subtraction below: 29 bytes or more with at most 10 digits leave levelStart
    // at 19 or above, so taking off 7 cannot wrap.
    if (levelDigits == 0 || levelDigits > levelDigitsMost) {
        return false;
    }
    // Whatever the name holds, its field ends where the level's mark begins.
    const std::size_t markStart = levelStart - levelMarkBytes;
    return markStart >= scoreDigits + 1 + nameField &&
           line.compare(markStart, levelMarkBytes, levelMark) == 0;
}

bool RanksBefore(const std::string& a, const std::string& b) {
    return RanksBefore(a, IsResultLine(a), b, IsResultLine(b));
}

LeaderboardEntries RankedResults(LeaderboardEntries lines) {
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& line) { return !IsResultLine(line); }),
                lines.end());
    // Scores are zero-padded to one width, so byte order is score order: 00012000 comes before
    // 00009500.
    std::sort(lines.begin(), lines.end(), ComesBefore);
    return lines;
}

void LineSplitter::Add(const char* bytes, std::size_t count) {
    std::size_t at = 0;
    // The mark is only dropped whole: the bytes of a mark cut short belong
    // to the line.
    while (markBytesLeft > 0 && at < count) {
        const std::size_t markAt = sizeof utf8Mark - 1 - markBytesLeft;
        if (bytes[at] != utf8Mark[markAt]) {
            // The matched bytes may have come in an earlier call, so they are restored from the
            // constant; the mismatching byte is left to the loop below.
            line.append(utf8Mark, markAt);
            markBytesLeft = 0;
            break;
        }
        ++at;
        --markBytesLeft;
    }
    while (at < count) {
        // The byte that decides about a held return may come in the next call. Of CR CR LF, the
        // first return joins the line and the second is dropped.
        if (carriageReturnPending) {
            carriageReturnPending = false;
            if (bytes[at] == '\n') {
                EndLine();
                ++at;
                continue;
            }
            line.push_back('\r');
        }
        // Taken a run at a time: a file of line feeds alone has millions
        // of lines within the bound.
        const char* const start = bytes + at;
        const void* feed = std::memchr(start, '\n', count - at);
        std::size_t run = feed != nullptr ? static_cast<const char*>(feed) - start : count - at;
        const void* carriageReturn = std::memchr(start, '\r', run);
        if (carriageReturn != nullptr) {
            run = static_cast<const char*>(carriageReturn) - start;
        }
        line.append(start, run);
        at += run;
        if (at == count) {
            break;
        }
        if (bytes[at] == '\n') {
            EndLine();
        } else {
            carriageReturnPending = true;
        }
        ++at;
    }
}

LeaderboardEntries LineSplitter::Finish() {
    if (markBytesLeft > 0) {
        line.append(utf8Mark, sizeof utf8Mark - 1 - markBytesLeft);
        markBytesLeft = 0;
    }
    if (carriageReturnPending) {
        line.push_back('\r');
        carriageReturnPending = false;
    }
    if (!line.empty()) {
        EndLine();
    }
    return Kept();
}

LeaderboardEntries LineSplitter::Kept() {
    // Replacing puts newer lines into older slots, so the numbers restore the file's order.
    std::sort(kept.begin(), kept.end(),
              [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
    LeaderboardEntries lines;
    for (Numbered& numbered : kept) {
        lines.push_back(std::move(numbered.line));
    }
    // The strings were moved out, so a later call gives just the lines ended since.
    kept.clear();
    return lines;
}

void LineSplitter::EndLine() {
    // Judged before the move below takes the text. A line equal to the worst kept one does not
    // replace it.
    const bool result = IsResultLine(line);
    if (kept.size() < leaderboardLines) {
        kept.push_back({linesSeen, result, std::move(line)});
        FindLast();
    } else if (RanksBefore(line, result, kept[last].line, kept[last].result)) {
        kept[last] = {linesSeen, result, std::move(line)};
        FindLast();
    }
    line.clear();
    ++linesSeen;
}

void LineSplitter::FindLast() {
    last = 0;
    for (std::size_t index = 1; index < kept.size(); ++index) {
        if (RanksBefore(kept[last].line, kept[last].result, kept[index].line, kept[index].result)) {
            last = index;
        }
    }
}

}  // namespace Velmo
