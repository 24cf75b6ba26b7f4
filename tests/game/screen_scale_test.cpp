// The rules behind the window's size: which zoom a start chooses, where the
// picture lies on a full screen and what a filled screen's pixels show.
#include "kestrix/game/screen_scale.h"

#include <gtest/gtest.h>

#include "kestrix/game/zoom_choice.h"

namespace {

using Kestrix::ChosenZoom;
using Kestrix::FilledSpan;
using Kestrix::FilledSpanOf;
using Kestrix::KeptOrChosenZoom;

const SIZE picture = {800, 640};

// Frames as Windows 10 draws them for the game window (caption, menu bar,
// borders) at each scale.
const SIZE frame96 = {16, 59};
const SIZE frame144 = {22, 85};
const SIZE frame192 = {28, 110};

TEST(ZoomChoice, AStartTakesTheFittingZoomClosestToTheDesktopScale) {
    const struct {
        const char* name;
        int dpi;
        SIZE frame;
        SIZE workArea;
        int zoom;
    } cases[] = {
        {"96 DPI, 1920 x 1080", 96, frame96, {1920, 1040}, 1},
        {"96 DPI, 3840 x 2160: the scale, not the room", 96, frame96, {3840, 2120}, 1},
        {"192 DPI, 3840 x 2160", 192, frame192, {3840, 2080}, 2},
        {"144 DPI, 3840 x 2160: a tie goes to the larger", 144, frame144, {3840, 2080}, 2},
        {"144 DPI, 1920 x 1080: 2 does not fit", 144, frame144, {1920, 1020}, 1},
        {"120 DPI, 2560 x 1440", 120, {20, 74}, {2560, 1400}, 1},
        {"96 DPI, 1366 x 768", 96, frame96, {1366, 728}, 1},
        {"288 DPI, 3840 x 2160: 3 does not fit, 2 is closest", 288, {40, 170}, {3840, 2080}, 2},
        {"nothing fits: never below 1", 144, frame144, {1280, 680}, 1},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(ChosenZoom(row.dpi, picture, row.frame, row.workArea), row.zoom) << row.name;
    }
}

TEST(ZoomChoice, AStoredZoomIsKeptOnlyWhereItFits) {
    EXPECT_EQ(KeptOrChosenZoom(2, 96, picture, frame96, {3840, 2120}), 2);
    EXPECT_EQ(KeptOrChosenZoom(2, 96, picture, frame96, {1920, 1040}), 1) << "no longer fits";
    EXPECT_EQ(KeptOrChosenZoom(0, 192, picture, frame192, {3840, 2080}), 2) << "foreign value";
    EXPECT_EQ(KeptOrChosenZoom(99, 96, picture, frame96, {99999, 99999}), 1) << "foreign value";
}

TEST(ScreenLayouts, AFullScreenCentresThePictureOnBlack) {
    const Kestrix::ScreenLayout whole = Kestrix::WholeZoomLayout(
        picture, {1920, 1080}, Kestrix::LargestWholeZoom(picture, {1920, 1080}));
    EXPECT_EQ(whole.zoom, 1);
    EXPECT_EQ(whole.shown.cy, 640) << "whole pixels on 1080 rows";
    EXPECT_EQ(whole.origin.x, 560);
    EXPECT_EQ(whole.origin.y, 220);
    EXPECT_EQ(Kestrix::LargestWholeZoom(picture, {3840, 2160}), 3);

    const Kestrix::ScreenLayout filled = Kestrix::FillingLayout(picture, {1920, 1080});
    EXPECT_TRUE(filled.filling);
    EXPECT_EQ(filled.shown.cx, 1350);
    EXPECT_EQ(filled.shown.cy, 1080) << "filling gives every row";
    EXPECT_EQ(filled.origin.x, 285);
    EXPECT_EQ(filled.origin.y, 0);
    const Kestrix::ScreenLayout upright = Kestrix::FillingLayout(picture, {1080, 1920});
    EXPECT_EQ(upright.shown.cx, 1080) << "an upright screen is filled across";
    EXPECT_EQ(upright.shown.cy, 864);
}

// On 1,080 rows each of the 640 picture rows is 1.6875 screen rows: every
// screen row inside one picture row, and the one on each row's centre, shows
// that row alone; the others mix the two they meet, by how much of each.
TEST(FilledSpans, ScreenPixelsBlendOnlyBetweenTwoPicturePixels) {
    const int pictureLength = 640;
    const int shownLength = 1080;
    int blended = 0;
    for (int j = 0; j < shownLength; ++j) {
        const FilledSpan span = FilledSpanOf(j, pictureLength, shownLength);
        const long long start = static_cast<long long>(j) * pictureLength;
        const long long end = start + pictureLength;
        if (span.first == span.second) {
            continue;
        }
        ++blended;
        EXPECT_EQ(span.second, span.first + 1) << j;
        const long long boundary = static_cast<long long>(span.second) * shownLength;
        EXPECT_TRUE(boundary > start && boundary < end) << "row " << j << " lies in one pixel";
        EXPECT_EQ(span.firstWeight, boundary - start) << j;
    }
    EXPECT_GT(blended, 0);
    EXPECT_LT(blended, 640) << "at most one blended row between two picture rows";
    for (int p = 0; p < pictureLength; ++p) {
        const int centre = static_cast<int>((2LL * p + 1) * shownLength / (2 * pictureLength));
        const FilledSpan span = FilledSpanOf(centre, pictureLength, shownLength);
        EXPECT_TRUE(span.first == p && span.second == p) << "the centre of picture row " << p;
    }
    const FilledSpan whole = FilledSpanOf(7, 640, 1280);
    EXPECT_TRUE(whole.first == 3 && whole.second == 3) << "an exact zoom 2 never blends";
}

}  // namespace
