/*
 * Draws into a bitmap in memory and reads the pixels back to check copying, transparency,
 * stretching, text, rectangles and memory contexts. The fixture's drawing owns its context, while
 * drawings that merely borrow one have it set back to null before they go away. Pictures keep
 * helper objects between draws, so they are freed through ReleasePicture. The later tests count
 * GDI objects over many calls and compare pictures converted in bands with one converted in a
 * single pass.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kestrix/gui/drawing.h"
#include "kestrix/gui/font_spec.h"
#include "tests/support/bitmap_file.h"
#include "tests/support/gdi_counter.h"

using Kestrix::Drawing;

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255);

// A 24-bit surface in a memory context that the drawing owns, so every
// pixel drawn reads back exactly.
class DrawingTest : public ::testing::Test {
protected:
    static const int kWidth = 120;
    static const int kHeight = 40;

    // Builds the surface for each test and leaves it white. The assertion stops the test if the
    // section cannot be made, since each later check reads its pixels.
    void SetUp() override {
        HDC screen = GetDC(nullptr);
        drawing.dc = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        // A negative height makes the top row come first in memory.
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        void* bits = nullptr;
        HBITMAP surface = CreateDIBSection(drawing.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(surface, nullptr);
        SelectObject(drawing.dc, surface);
        // From here on the drawing is responsible for the context, and TearDown only has to call
        // Release.
        drawing.ownsDC = true;
        Fill(kWhite);
    }

    // FillRect leaves out the right and bottom edges, so a rectangle up to kWidth and kHeight
    // covers the surface exactly.
    void Fill(COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all{0, 0, kWidth, kHeight};
        FillRect(drawing.dc, &all, brush);
        DeleteObject(brush);
    }

    COLORREF At(int x, int y) { return GetPixel(drawing.dc, x, y); }

    std::vector<COLORREF> Snapshot() {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.push_back(At(x, y));
        return pixels;
    }

    // Columns that hold a pixel other than the background, or {-1, -1}.
    std::pair<int, int> InkColumns(COLORREF background) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y)
                if (At(x, y) != background) {
                    if (first < 0) first = x;
                    last = x;
                }
        return {first, last};
    }

    // A bitmap compatible with the surface, one colour per pixel.
    HBITMAP MakeBitmap(int width, int height, const std::function<COLORREF(int, int)>& colourAt) {
        // Compatible with the context as it is after SetUp, with the colour surface selected. A
        // bare memory context would give a monochrome bitmap.
        HBITMAP bitmap = CreateCompatibleBitmap(drawing.dc, width, height);
        HDC memory = CreateCompatibleDC(drawing.dc);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) SetPixel(memory, x, y, colourAt(x, y));
        // The bitmap must be out of this context before a drawing can select it into another.
        SelectObject(memory, previous);
        DeleteDC(memory);
        // Handed to TearDown for release. A test that releases a bitmap itself has to take it off
        // this list first.
        made.push_back(bitmap);
        return bitmap;
    }

    void TearDown() override {
        // The drawing lets go of its context first, and the pictures are released after that.
        drawing.Release();
        for (HBITMAP bitmap : made) Kestrix::ReleasePicture(bitmap);
    }

    Drawing drawing{nullptr};
    std::vector<HBITMAP> made;
};

TEST_F(DrawingTest, TransparentFrameShowsTheTargetWhereTheFrameIsBlack) {
    // Two frames of 4 x 4, one above the other. In the upper one, column 0 is pure black and
    // column 1 is one step away from it, which shows that only exact black is cut out.
    HBITMAP sheet = MakeBitmap(4, 8, [](int x, int y) {
        if (y >= 4) return kBlue;
        if (x == 0) return kBlack;
        if (x == 1) return RGB(1, 0, 0);
        return kGreen;
    });
    Fill(kRed);
    // Colours left on the target by earlier text must not tint the cut-out.
    SetTextColor(drawing.dc, kBlue);
    SetBkColor(drawing.dc, kGreen);

    drawing.DrawBitmapPartTransparent(10, 10, 4, 4, sheet, 0);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(11, 10), RGB(1, 0, 0));
    EXPECT_EQ(At(13, 13), kGreen);
    EXPECT_EQ(At(10, 14), kRed) << "the second frame was drawn too";

    // The last argument is the source row at which the frame starts, so 4 selects the lower, blue
    // frame. Rows 9 and 14 lie just outside the target.
    drawing.DrawBitmapPartTransparent(20, 10, 4, 4, sheet, 4);
    EXPECT_EQ(At(20, 10), kBlue);
    EXPECT_EQ(At(23, 13), kBlue);
    EXPECT_EQ(At(20, 9), kRed);
    EXPECT_EQ(At(20, 14), kRed);

    // The colours set by the caller must still be in place after the masking.
    EXPECT_EQ(GetTextColor(drawing.dc), kBlue);
    EXPECT_EQ(GetBkColor(drawing.dc), kGreen);
}

TEST_F(DrawingTest, WholeTransparentBitmapAtOwnSizeOrStretched) {
    // Top-left pixel black, the rest green.
    HBITMAP picture = MakeBitmap(2, 2, [](int x, int y) { return x + y == 0 ? kBlack : kGreen; });
    Fill(kRed);

    // Sizes of 0 mean the bitmap's own size, here 2 x 2, so (12, 12) is already outside.
    drawing.DrawBitmapTransparent(10, 10, 0, 0, picture);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(11, 11), kGreen);
    EXPECT_EQ(At(12, 12), kRed);

    // Each source pixel grows to 4 x 4. The black one covers 30 to 33 across and 10 to 13 down,
    // where the red target shows through; (38, 18) is the first pixel past the picture.
    drawing.DrawBitmapTransparent(30, 10, 8, 8, picture);
    EXPECT_EQ(At(31, 11), kRed);
    EXPECT_EQ(At(33, 13), kRed);
    EXPECT_EQ(At(36, 16), kGreen);
    EXPECT_EQ(At(31, 16), kGreen);
    EXPECT_EQ(At(38, 18), kRed);
}

TEST_F(DrawingTest, DrawBitmapStretchesOnlyWhenBothSizesAreGiven) {
    // Top-left pixel blue, the rest green.
    HBITMAP picture = MakeBitmap(2, 2, [](int x, int y) { return x + y == 0 ? kBlue : kGreen; });
    // The two probes tell the cases apart. Stretched to 8 x 8, (11, 11) still lies in the blue
    // quarter and (17, 17) is the last green pixel; at its own size the picture ends at (11, 11).
    struct Row {
        const char* name;
        int width;
        int height;
        bool stretched;
    } rows[] = {
        {"no size", 0, 0, false},
        {"width only", 8, 0, false},
        {"height only", 0, 8, false},
        {"both", 8, 8, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fill(kWhite);
        drawing.DrawBitmap(10, 10, row.width, row.height, picture);
        EXPECT_EQ(At(10, 10), kBlue);
        EXPECT_EQ(At(11, 11), row.stretched ? kBlue : kGreen);
        EXPECT_EQ(At(17, 17), row.stretched ? kGreen : kWhite);
    }
}

TEST_F(DrawingTest, CopiesAtTheOriginAndPartsFromTheirSourcePlace) {
    HBITMAP picture =
        MakeBitmap(3, 2, [](int x, int y) { return x == 2 && y == 1 ? kRed : kBlue; });

    drawing.DrawBitmapAtOrigin(picture);
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(2, 1), kRed);
    EXPECT_EQ(At(3, 0), kWhite);

    // Takes the single red pixel at (2, 1) of the source, so a wrong source offset would show up
    // as blue.
    drawing.DrawBitmapPart(50, 20, 1, 1, picture, 2, 1);
    EXPECT_EQ(At(50, 20), kRed);
    EXPECT_EQ(At(51, 20), kWhite);
    EXPECT_EQ(At(49, 19), kWhite);
}

TEST_F(DrawingTest, CopyRegionHoldsThatRectangle) {
    Fill(kBlue);
    // Relative to the region's corner at (5, 5) this pixel is (2, 0), which is where it has to
    // appear in the copy.
    SetPixel(drawing.dc, 7, 5, kRed);
    HBITMAP copy = drawing.CopyRegion(5, 5, 4, 3);
    ASSERT_NE(copy, nullptr);
    // The caller owns the copy, so it joins the list that TearDown releases.
    made.push_back(copy);
    BITMAP size{};
    GetObjectW(copy, sizeof(size), &size);
    EXPECT_EQ(size.bmWidth, 4);
    EXPECT_EQ(size.bmHeight, 3);

    Fill(kWhite);
    drawing.DrawBitmapAtOrigin(copy);
    EXPECT_EQ(At(2, 0), kRed);
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(3, 2), kBlue);
    EXPECT_EQ(At(4, 0), kWhite);
}

TEST(DrawingMemoryDC, SizedFromTheWindowOrElseFromThePaintRectangle) {
    HWND window = CreateWindowExW(0, L"static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 150, 70, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    RECT client{};
    GetClientRect(window, &client);

    // Reads the size of the bitmap selected into the context, since a context has no size of its
    // own.
    auto surfaceSize = [](HDC memory) {
        BITMAP size{};
        GetObjectW(GetCurrentObject(memory, OBJ_BITMAP), sizeof(size), &size);
        return std::make_pair(static_cast<int>(size.bmWidth), static_cast<int>(size.bmHeight));
    };

    Drawing onWindow(nullptr);
    onWindow.dc = GetDC(window);
    Drawing buffer(nullptr);
    buffer.dc = onWindow.CreateMemoryDC();
    // Makes this drawing release the context and its surface; it did not create them as owner by
    // itself.
    buffer.ownsDC = true;
    ASSERT_NE(buffer.dc, nullptr);
    EXPECT_EQ(surfaceSize(buffer.dc),
              std::make_pair(static_cast<int>(client.right), static_cast<int>(client.bottom)));

    // A memory context belongs to no window.
    Drawing fromMemory(nullptr);
    fromMemory.dc = buffer.dc;
    // Without a window to measure, the size comes from this rectangle: 42 - 10 = 32 wide and 27 -
    // 10 = 17 high.
    fromMemory.paint.rcPaint = RECT{10, 10, 42, 27};
    Drawing second(nullptr);
    second.dc = fromMemory.CreateMemoryDC();
    second.ownsDC = true;
    EXPECT_EQ(surfaceSize(second.dc), std::make_pair(32, 17));
    // The context belongs to buffer and was only borrowed, so it is taken out here and released
    // once, further down.
    fromMemory.dc = nullptr;

    // A context from GetDC must go back through ReleaseDC, so this is done here and not left to
    // the drawing.
    ReleaseDC(window, onWindow.dc);
    onWindow.dc = nullptr;
    buffer.Release();
    DestroyWindow(window);
}

TEST_F(DrawingTest, StringAlignmentInsideTheRectangleAndOneLineWithoutIt) {
    // An alignment and the side on which the ink must lie. An unknown code falls back to left, and
    // if either size is 0 the alignment is ignored and the text starts at x.
    struct Row {
        const char* name;
        int width;
        int height;
        int alignment;
        const char* expected;  // where the ink lies between x = 10 and x = 110
    } rows[] = {
        {"left", 100, 30, Kestrix::AlignLeft, "left"},
        {"unknown code is left", 100, 30, 7, "left"},
        {"right", 100, 30, Kestrix::AlignRight, "right"},
        {"centred", 100, 30, Kestrix::AlignCenter, "centre"},
        {"no width: one line at x", 0, 30, Kestrix::AlignRight, "left"},
        {"no height: one line at x", 100, 0, Kestrix::AlignCenter, "left"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fill(kWhite);
        drawing.DrawString(10, 5, row.width, row.height, std::string("WW"), kBlue, nullptr,
                           row.alignment);
        const std::pair<int, int> ink = InkColumns(kWhite);
        ASSERT_GE(ink.first, 0) << "nothing drawn";
        const std::string where = row.expected;
        // The rectangle spans x from 10 to 110 with its middle at 60. The limits leave a few
        // pixels for the blank space beside the letters, and right-aligned ink must end by 109
        // because the right edge is exclusive.
        if (where == "left") {
            EXPECT_LE(ink.first, 12);
            EXPECT_LT(ink.second, 60);
        } else if (where == "right") {
            EXPECT_GE(ink.second, 106);
            EXPECT_LE(ink.second, 109);
            EXPECT_GT(ink.first, 60);
        } else {
            const int middle = (ink.first + ink.second) / 2;
            EXPECT_NEAR(middle, 60, 3);
        }
    }
    // The transparent background mode stays on the context after drawing, unlike the text colour,
    // which returns to its default of black.
    EXPECT_EQ(GetBkMode(drawing.dc), TRANSPARENT);
    EXPECT_EQ(GetTextColor(drawing.dc), kBlack) << "the text colour was not restored";
}

TEST_F(DrawingTest, StringKeepsTheBackgroundAndRestoresTheFont) {
    Kestrix::FontSpec font("Arial", 20);
    HGDIOBJ before = GetCurrentObject(drawing.dc, OBJ_FONT);
    Fill(kGreen);
    drawing.DrawString(5, 5, 0, 0, std::wstring(L"O"), kRed, &font, Kestrix::AlignLeft);
    EXPECT_EQ(GetCurrentObject(drawing.dc, OBJ_FONT), before);
    // The hole of the O is not painted over.
    bool sawRed = false;
    for (COLORREF pixel : Snapshot()) {
        // Smoothed edges may mix red and green but never contain blue. A background box painted in
        // white would have blue in it and fail here.
        EXPECT_TRUE(pixel == kRed || pixel == kGreen ||
                    (GetRValue(pixel) > 0 && GetBValue(pixel) == 0));
        // Without this, a surface on which nothing was drawn would pass the loop.
        sawRed = sawRed || pixel == kRed;
    }
    EXPECT_TRUE(sawRed);
    EXPECT_EQ(At(1, 1), kGreen);
}

TEST_F(DrawingTest, LongTextIsCutTo1023CodeUnits) {
    // Right-aligned, so the end of the text is what lands on the surface.
    auto drawn = [this](const auto& text) {
        // The lambda is generic so that the same drawing runs through both the wide and the narrow
        // overload.
        Fill(kWhite);
        drawing.DrawString(0, 0, kWidth, kHeight, text, kBlack, nullptr, Kestrix::AlignRight);
        return Snapshot();
    };
    const std::wstring kept(1023, L'i');
    // 2000 characters in all. If any of the 977 wide letters were kept, they would show at the
    // right edge.
    const std::wstring tooLong = kept + std::wstring(977, L'W');
    const std::vector<COLORREF> expected = drawn(kept);
    EXPECT_EQ(drawn(tooLong), expected);
    // A control check: one different letter inside the limit must change the picture, or the
    // equality above would prove nothing.
    EXPECT_NE(drawn(kept.substr(1) + L"W"), expected) << "the comparison cannot tell texts apart";
    EXPECT_EQ(drawn(std::string(1023, 'i') + std::string(977, 'W')), expected);
}

TEST_F(DrawingTest, RectanglesOutlinedOrFilledWithoutOutline) {
    // A pen width of 0 or less means no outline at all, and the fill colour then reaches the
    // corner pixel.
    struct Row {
        const char* name;
        int penWidth;
        bool outlined;
    } rows[] = {{"pen 0", 0, false}, {"negative pen", -3, false}, {"pen 1", 1, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fill(kWhite);
        drawing.FillRectangle(row.penWidth, kRed, 10, 10, 20, 10, kBlue);
        EXPECT_EQ(At(15, 15), kBlue);
        EXPECT_EQ(At(10, 10), row.outlined ? kRed : kBlue);
        EXPECT_EQ(At(9, 9), kWhite);
        bool sawRed = false;
        for (COLORREF pixel : Snapshot()) sawRed = sawRed || pixel == kRed;
        EXPECT_EQ(sawRed, row.outlined);
    }

    Fill(kWhite);
    drawing.DrawRectangle(40, 10, 20, 10, kGreen);
    EXPECT_EQ(At(40, 10), kGreen);
    // The rectangle includes its last pixel at 40 + 20 - 1 and 10 + 10 - 1, while (60, 20) is
    // already outside.
    EXPECT_EQ(At(59, 19), kGreen);
    EXPECT_EQ(At(50, 15), kWhite) << "the outline was filled";
    EXPECT_EQ(At(60, 20), kWhite);
}

TEST_F(DrawingTest, TextHeightIsTheFontsHeightOrMinusOne) {
    Kestrix::FontSpec font("Arial", 24);
    HGDIOBJ before = GetCurrentObject(drawing.dc, OBJ_FONT);
    EXPECT_EQ(drawing.TextHeight(&font), 24);
    // Measuring selects the font for a moment, and the previous one has to be back afterwards.
    EXPECT_EQ(GetCurrentObject(drawing.dc, OBJ_FONT), before);
    EXPECT_EQ(drawing.TextHeight(nullptr), -1);

    Drawing none(nullptr);
    // A missing context gives the same -1 as a missing font, so callers have one value to test.
    EXPECT_EQ(none.TextHeight(&font), -1);
}

TEST(DrawingWithoutContext, EveryOperationIsANoOp) {
    // CreateBitmap needs no context, which allows real picture arguments here: the missing context
    // is the only reason for doing nothing.
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    Drawing none(nullptr);
    EXPECT_EQ(none.CreateMemoryDC(), nullptr);
    EXPECT_EQ(none.CopyRegion(0, 0, 4, 4), nullptr);
    none.DrawBitmapAtOrigin(bitmap);
    none.DrawBitmap(0, 0, 4, 4, bitmap);
    none.DrawBitmapPart(0, 0, 1, 1, bitmap, 0, 0);
    none.DrawBitmapPartTransparent(0, 0, 1, 1, bitmap, 0);
    none.DrawBitmapTransparent(0, 0, 0, 0, bitmap);
    none.DrawString(0, 0, 10, 10, std::string("x"), 0, nullptr, 0);
    none.DrawRectangle(0, 0, 4, 4, 0);
    none.FillRectangle(1, 0, 0, 0, 4, 4, 0);
    none.Release();
    EXPECT_EQ(none.dc, nullptr);
    DeleteObject(bitmap);
}

// Counts error reports and still runs the normal handling. It works because the drawing calls the
// virtual ReportError when a copy fails.
class CountingDrawing : public Drawing {
public:
    CountingDrawing() : Drawing(nullptr) {}
    void ReportError() override {
        Drawing::ReportError();
        ++reports;
    }
    int reports = 0;
};

TEST_F(DrawingTest, AFailedCopyIsReportedAndDrawsNothing) {
    CountingDrawing counting;
    counting.dc = drawing.dc;
    counting.DrawBitmap(0, 0, 10, 10, nullptr);
    counting.DrawBitmapPartTransparent(0, 0, 10, 10, nullptr, 0);
    // At least one report for each of the two calls; a call made of several copying steps may
    // report more than once.
    EXPECT_GE(counting.reports, 2);
    EXPECT_EQ(InkColumns(kWhite).first, -1);
    counting.dc = nullptr;
}

// The process number in the name keeps test runs at the same time from sharing a file. The folder
// returned by GetTempPathA already ends with a backslash.
std::string TempPath(const char* name) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name + std::to_string(GetCurrentProcessId()) + ".bmp";
}

TEST(LoadPicture, LoadsAFileAsASectionOrGivesNullWithTheReason) {
    const std::string path = TempPath("velmo_picture_");
    ASSERT_TRUE(WriteBitmapFile(path, 5, 3, [](int, int) { return kGreen; }));
    HBITMAP picture = Kestrix::LoadPicture(path);
    // Deleted before the checks, so that the file does not remain if one of them ends the test.
    DeleteFileA(path.c_str());
    ASSERT_NE(picture, nullptr);
    DIBSECTION section{};
    // GetObject fills the whole DIBSECTION only for a section; for another kind of bitmap it
    // returns the smaller size of a BITMAP.
    EXPECT_EQ(GetObjectW(picture, sizeof(section), &section), static_cast<int>(sizeof(section)))
        << "not loaded as a DIB section";
    EXPECT_EQ(section.dsBm.bmWidth, 5);
    EXPECT_EQ(section.dsBm.bmHeight, 3);
    DeleteObject(picture);

    // Cleared first, so that a value other than zero must come from the load that follows.
    SetLastError(0);
    EXPECT_EQ(Kestrix::LoadPicture(TempPath("velmo_missing_")), nullptr);
    EXPECT_NE(GetLastError(), 0u);
}

// A picture keeps its context and mask from its first draw until it is
// released; beyond that no call keeps anything.
TEST_F(DrawingTest, NoOperationKeepsAGdiObject) {
    const int baseline = CountGdiObjects();
    ASSERT_GT(baseline, 0) << "no way to count GDI objects here";
    // Proves that the counter notices a single object before the test relies on it.
    HBRUSH probe = CreateSolidBrush(kRed);
    EXPECT_EQ(CountGdiObjects(), baseline + 1) << "the counter does not see a new brush";
    DeleteObject(probe);

    Kestrix::FontSpec font("Arial", 16);
    // Creates the font now, so that it is part of the count below and does not look like an object
    // kept by a text call.
    font.Handle();
    const int withoutPicture = CountGdiObjects();
    HBITMAP picture = MakeBitmap(4, 8, [](int x, int) { return x == 0 ? kBlack : kGreen; });
    // This test releases the picture itself, so TearDown must not do so a second time.
    made.pop_back();
    struct Row {
        const char* name;
        std::function<void()> call;
    } rows[] = {
        {"CopyRegion", [&] { DeleteObject(drawing.CopyRegion(0, 0, 8, 8)); }},
        {"DrawBitmapAtOrigin", [&] { drawing.DrawBitmapAtOrigin(picture); }},
        {"DrawBitmap", [&] { drawing.DrawBitmap(1, 1, 8, 8, picture); }},
        {"DrawBitmapPart", [&] { drawing.DrawBitmapPart(1, 1, 4, 4, picture, 0, 4); }},
        {"DrawBitmapPartTransparent",
         [&] { drawing.DrawBitmapPartTransparent(1, 1, 4, 4, picture, 4); }},
        {"DrawBitmapTransparent", [&] { drawing.DrawBitmapTransparent(1, 1, 8, 16, picture); }},
        {"DrawString",
         [&] { drawing.DrawString(0, 0, 50, 20, std::string("abc"), kRed, &font, 2); }},
        {"TextHeight", [&] { drawing.TextHeight(&font); }},
        {"DrawRectangle", [&] { drawing.DrawRectangle(2, 2, 5, 5, kBlue); }},
        {"FillRectangle", [&] { drawing.FillRectangle(2, kRed, 2, 2, 5, 5, kBlue); }},
        {"FillRectangle without pen", [&] { drawing.FillRectangle(0, kRed, 2, 2, 5, 5, kBlue); }},
        {"CreateMemoryDC and Release",
         [&] {
             Drawing buffer(nullptr);
             buffer.dc = drawing.CreateMemoryDC();
             // There is no explicit Release here: the count stays level only if a drawing that
             // owns its context frees it on destruction.
             buffer.ownsDC = true;
         }},
    };
    // The surface belongs to no window: buffers take the paint rectangle's size.
    drawing.paint.rcPaint = RECT{0, 0, 16, 16};
    for (const Row& row : rows) {
        // The first call may create objects that the picture keeps, so it happens before the
        // count. The thousand calls after it must add nothing.
        row.call();
        const int before = CountGdiObjects();
        for (int call = 0; call < 1000; ++call) row.call();
        EXPECT_EQ(CountGdiObjects(), before) << row.name;
    }
    // Its context, the mask and the mask's context, and a copy in the
    // screen's format when the picture has another.
    EXPECT_GE(Kestrix::KeptPictureObjects(picture), 3);
    Kestrix::ReleasePicture(picture);
    // Releasing the picture must free the bitmap together with all its helpers, back to the count
    // taken before it existed.
    EXPECT_EQ(CountGdiObjects(), withoutPicture);
}

// A 16-bit section, a format no screen here has, so it is drawn from a
// converted copy; each row and column has a colour of its own.
HBITMAP SixteenBitPicture(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (picture == nullptr) return nullptr;
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 10 needs 20 bytes and stays at
    // 20, a width of 3 needs 6 and takes 8.
    const int stride = (width * 2 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<unsigned short*>(static_cast<unsigned char*>(bits) + y * stride);
        for (int x = 0; x < width; ++x) {
            // Five bits each for red, green and blue. Red rises and green falls with the row,
            // repeating after 32 rows, and blue is three times the column. That fits in five bits
            // up to column 10; a wider picture would spill into green.
            row[x] = static_cast<unsigned short>(((y % 32) << 10) | ((31 - y % 32) << 5) | (x * 3));
        }
    }
    return picture;
}

// Made ready a band of rows at a time, for idle moments, a picture draws as
// one converted whole at its first drawing; one drawn half made ready is
// finished first.
TEST_F(DrawingTest, APicturePreparedInBandsDrawsLikeOneConvertedAtItsFirstDrawing) {
    const int width = 10;
    const int height = 40;
    HBITMAP whole = SixteenBitPicture(width, height);
    HBITMAP banded = SixteenBitPicture(width, height);
    HBITMAP half = SixteenBitPicture(width, height);
    ASSERT_TRUE(whole != nullptr && banded != nullptr && half != nullptr);
    made.insert(made.end(), {whole, banded, half});

    // Starts at 1 because the call that finally returns true ends the loop without being counted
    // in it. Of 40 rows, two calls do 16 each and the third does the remaining 8.
    int calls = 1;
    while (!Kestrix::PreparePicture(banded, 16, true)) ++calls;
    EXPECT_EQ(calls, 3) << "16 + 16 + 8 rows";
    // Its context, the converted copy, the mask and the mask's context.
    EXPECT_EQ(Kestrix::KeptPictureObjects(banded), 4);
    // Asking again for a finished picture reports true at once.
    EXPECT_TRUE(Kestrix::PreparePicture(banded, 16, true));
    // Only 16 of 40 rows are done, so this picture reaches DrawBitmap unfinished on purpose.
    EXPECT_FALSE(Kestrix::PreparePicture(half, 16, false));
    EXPECT_EQ(Kestrix::KeptPictureObjects(half), 2);

    // The three pictures are 10 wide and 40 apart, so they do not overlap, and their height fills
    // the surface exactly.
    drawing.DrawBitmap(0, 0, width, height, whole);
    drawing.DrawBitmap(40, 0, width, height, banded);
    drawing.DrawBitmap(80, 0, width, height, half);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(At(40 + x, y), At(x, y)) << "banded, at " << x << ", " << y;
            ASSERT_EQ(At(80 + x, y), At(x, y)) << "half made ready, at " << x << ", " << y;
        }
    }
    // Guards against three equally blank results: rows 0 and 1 differ in red and green, so the
    // drawn pixels must differ too.
    EXPECT_NE(At(0, 0), At(0, 1));
}

}  // namespace
