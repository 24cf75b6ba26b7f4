/*
 * Places the game's picture in a window and copies it there one for one, in whole blocks, or
 * stretched with blending. The layout functions work out origin and size; the methods read them
 * from the public layout member at each call. Present picks one of the three copies, and Repaint
 * paints the borders and sends the picture's part through Present. The zoomed copy keeps two pixel
 * pictures between calls, while the filled copy makes its own each time. ScreenAreaOf and
 * PictureAreaOf convert between picture pixels and client pixels, so callers must keep track of
 * which a rectangle holds.
 */
#include "kestrix/game/screen_scale.h"

#include <algorithm>
#include <memory>

#include "kestrix/gui/drawing.h"

namespace Kestrix {

namespace {

// Floor and ceiling of a quotient of non-negative numbers.
LONG DivideDown(LONG value, LONG divisor) {
    return value / divisor;
}

// Adding divisor - 1 rounds up unless the division is exact: 7 by 3 gives 9 / 3 = 3, and 6 by 3
// gives 8 / 3 = 2.
LONG DivideUp(LONG value, LONG divisor) {
    return (value + divisor - 1) / divisor;
}

RECT Clipped(const RECT& area, SIZE bounds) {
    RECT clipped = {std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                    std::min<LONG>(area.right, bounds.cx), std::min<LONG>(area.bottom, bounds.cy)};
    // An area wholly outside the bounds comes out inverted here, for example left 900 and right
    // 800. Pulling right back to left makes it empty, so widths taken from the result are never
    // negative.
    if (clipped.right < clipped.left) clipped.right = clipped.left;
    if (clipped.bottom < clipped.top) clipped.bottom = clipped.top;
    return clipped;
}

bool IsEmpty(const RECT& area) {
    return area.right <= area.left || area.bottom <= area.top;
}

// Mixes the three low bytes separately, with weightA parts of a and the rest of b, and leaves the
// top byte zero. Adding total / 2 rounds to nearest: 200 and 100 at weight 1 of 3 give (200 + 200
// + 1) / 3 = 133. total must not be zero.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weightA, int total) {
    std::uint32_t mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int channelA = static_cast<int>((a >> shift) & 0xFF);
        const int channelB = static_cast<int>((b >> shift) & 0xFF);
        const int channel = (channelA * weightA + channelB * (total - weightA) + total / 2) / total;
        mixed |= static_cast<std::uint32_t>(channel) << shift;
    }
    return mixed;
}

}  // namespace

// A 32-bit top-down picture of our own whose pixels the program reads and
// writes, selected into a memory context for as long as it lives.
class ScreenScale::PixelBlock {
public:
    PixelBlock(int blockWidth, int blockHeight) : width(blockWidth), height(blockHeight) {
        context = CreateCompatibleDC(nullptr);
        void* data = nullptr;
        picture = MakePixelPicture(blockWidth, blockHeight, &data);
        bits = static_cast<std::uint32_t*>(data);
        // Selected only when both objects exist, so a failure of either leaves previous null and
        // Ready reports it.
        if (context != nullptr && picture != nullptr) {
            previous = SelectObject(context, picture);
        }
    }
    ~PixelBlock() {
        // The old bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected into a context.
        if (previous != nullptr) SelectObject(context, previous);
        if (picture != nullptr) DeleteObject(picture);
        if (context != nullptr) DeleteDC(context);
    }
    PixelBlock(const PixelBlock&) = delete;
    PixelBlock& operator=(const PixelBlock&) = delete;

    bool Ready() const { return previous != nullptr && bits != nullptr; }
    // Rows run from the top and hold exactly width pixels, as 32-bit rows need no padding. Nothing
    // checks the range, so callers must stay inside the block.
    std::uint32_t& At(int x, int y) { return bits[static_cast<size_t>(y) * width + x]; }

    HDC context = nullptr;
    const int width;
    const int height;

private:
    HBITMAP picture = nullptr;
    HGDIOBJ previous = nullptr;
    std::uint32_t* bits = nullptr;
};

// A 400 x 320 picture at zoom 2 in a 1000 x 700 client area is shown 800 x 640 at (100, 30). The
// maximum with 0 keeps the origin from going negative when the picture is larger than the client
// area.
ScreenLayout WholeZoomLayout(SIZE picture, SIZE client, int zoom) {
    ScreenLayout layout;
    layout.zoom = std::max(zoom, 1);
    layout.shown = {picture.cx * layout.zoom, picture.cy * layout.zoom};
    layout.origin = {std::max<LONG>(0, (client.cx - layout.shown.cx) / 2),
                     std::max<LONG>(0, (client.cy - layout.shown.cy) / 2)};
    return layout;
}

// The tighter side decides: 400 x 320 in 1300 x 700 allows 3 across but 2 down, so the result is
// 2.
int LargestWholeZoom(SIZE picture, SIZE client) {
    if (picture.cx <= 0 || picture.cy <= 0) return 1;
    return std::max<int>(1, std::min(client.cx / picture.cx, client.cy / picture.cy));
}

// A 400 x 320 picture in a 1920 x 1080 client area takes the full height: 1080 * 400 / 320 = 1350
// wide, at (285, 0). A picture without width or height gets the default layout, not a filling one.
// Products are taken in 64 bits to avoid overflow.
ScreenLayout FillingLayout(SIZE picture, SIZE client) {
    ScreenLayout layout;
    if (picture.cx <= 0 || picture.cy <= 0) return layout;
    layout.filling = true;
    // The shape is kept: whichever side of the client area is the narrower
    // for it decides.
    if (static_cast<long long>(client.cy) * picture.cx <=
        static_cast<long long>(client.cx) * picture.cy) {
        layout.shown = {
            static_cast<LONG>(static_cast<long long>(client.cy) * picture.cx / picture.cy),
            client.cy};
    } else {
        layout.shown = {client.cx, static_cast<LONG>(static_cast<long long>(client.cx) *
                                                     picture.cy / picture.cx)};
    }
    // Rounded up, so 1080 / 320 gives 4. The filled conversions below work from shown and do not
    // read this zoom.
    layout.zoom = std::max<int>(1, DivideUp(layout.shown.cy, picture.cy));
    layout.origin = {(client.cx - layout.shown.cx) / 2, (client.cy - layout.shown.cy) / 2};
    return layout;
}

// Screen pixel j covers [j * pictureLength, (j + 1) * pictureLength) and
// picture pixel p covers [p * shownLength, (p + 1) * shownLength), both in
// units of 1 / (pictureLength * shownLength) of a picture pixel's width
// times its zoom: whole numbers throughout. A picture pixel is at least one
// screen pixel wide, so a screen pixel meets one or two of them.
FilledSpan FilledSpanOf(int screenPixel, int pictureLength, int shownLength) {
    FilledSpan span;
    // The default span has total 1, so Blend can still divide by it.
    if (pictureLength <= 0 || shownLength <= 0) return span;
    const long long start = static_cast<long long>(screenPixel) * pictureLength;
    const long long end = start + pictureLength;
    span.first = static_cast<int>(start / shownLength);
    span.second = span.first;
    span.total = pictureLength;
    span.firstWeight = pictureLength;
    const long long boundary = static_cast<long long>(span.first + 1) * shownLength;
    // The intervals are half open, so a screen pixel ending exactly on the boundary does not touch
    // the next picture pixel.
    if (boundary >= end) return span;
    span.second = span.first + 1;
    // The screen pixel on a picture pixel's centre shows that pixel alone.
    for (int candidate : {span.first, span.second}) {
        // Centres are compared doubled to stay in whole numbers. With 4 picture pixels on 5 screen
        // pixels, screen pixel 1 covers [4, 8) and the centre of picture pixel 1 is 7.5: 15 lies
        // in [8, 16), so that pixel is shown alone.
        const long long centreTwice = (2LL * candidate + 1) * shownLength;
        if (centreTwice >= 2 * start && centreTwice < 2 * end) {
            span.first = span.second = candidate;
            return span;
        }
    }
    // With 2 picture pixels on 5 screen pixels, screen pixel 2 covers [4, 6) and the boundary is
    // 5, so the first pixel weighs 1 of 2.
    span.firstWeight = static_cast<int>(boundary - start);
    return span;
}

bool ScreenScale::Plain() const {
    return !layout.filling && layout.zoom == 1 && layout.origin.x == 0 && layout.origin.y == 0;
}

RECT ScreenScale::ScreenAreaOf(const RECT& area) const {
    if (layout.filling) {
        // Rounding outward takes in screen pixels that the area only partly covers. With 400 shown
        // as 1350 from x 285, picture column 1 runs from 3 to 7 past the origin, client x 288 to
        // 292.
        return {layout.origin.x + DivideDown(area.left * layout.shown.cx, picture.cx),
                layout.origin.y + DivideDown(area.top * layout.shown.cy, picture.cy),
                layout.origin.x + DivideUp(area.right * layout.shown.cx, picture.cx),
                layout.origin.y + DivideUp(area.bottom * layout.shown.cy, picture.cy)};
    }
    const LONG zoom = layout.zoom;
    return {layout.origin.x + area.left * zoom, layout.origin.y + area.top * zoom,
            layout.origin.x + area.right * zoom, layout.origin.y + area.bottom * zoom};
}

RECT ScreenScale::PictureAreaOf(const RECT& area) const {
    // Clipping to the shown picture comes before the division, since DivideDown and DivideUp round
    // correctly only for numbers that are not negative.
    const RECT onPicture = Clipped({area.left - layout.origin.x, area.top - layout.origin.y,
                                    area.right - layout.origin.x, area.bottom - layout.origin.y},
                                   layout.shown);
    if (layout.filling) {
        // One pixel more each way: a screen pixel at the edge blends two.
        return Clipped({DivideDown(onPicture.left * picture.cx, layout.shown.cx) - 1,
                        DivideDown(onPicture.top * picture.cy, layout.shown.cy) - 1,
                        DivideUp(onPicture.right * picture.cx, layout.shown.cx) + 1,
                        DivideUp(onPicture.bottom * picture.cy, layout.shown.cy) + 1},
                       picture);
    }
    const LONG zoom = layout.zoom;
    // At zoom 2, offsets 3 to 8 become picture columns 1 to 4, so blocks cut by the area's edge
    // are included whole.
    return {DivideDown(onPicture.left, zoom), DivideDown(onPicture.top, zoom),
            DivideUp(onPicture.right, zoom), DivideUp(onPicture.bottom, zoom)};
}

void ScreenScale::Present(HDC window, HDC buffer, int left, int top, int width, int height) {
    if (window == nullptr || buffer == nullptr) return;
    // The kept blocks serve the zoomed copy alone, so they are let go once another layout is in
    // use.
    if (Plain() || layout.filling) ReleaseBlocks();
    if (Plain()) {
        BitBlt(window, left, top, width, height, buffer, left, top, SRCCOPY);
        return;
    }
    // The copies below index pixel memory by the size of this area, so it must not reach beyond
    // the picture.
    const RECT area = Clipped({left, top, left + width, top + height}, picture);
    if (IsEmpty(area)) return;
    if (layout.filling) {
        PresentFilled(window, buffer, area);
        return;
    }
    PresentZoomed(window, buffer, area);
}

// With shown set to the picture's size and the other layout defaults, a new object is Plain until
// a layout is assigned.
ScreenScale::ScreenScale(SIZE pictureSize) : picture(pictureSize) {
    layout.shown = pictureSize;
}

// Defined here, where PixelBlock is complete, because the unique_ptr members need the full type to
// delete it.
ScreenScale::~ScreenScale() = default;

void ScreenScale::ReleaseBlocks() {
    source.reset();
    zoomed.reset();
}

int ScreenScale::KeptObjects() const {
    // Each block counts as two objects. PresentZoomed drops both blocks when either is not ready,
    // so a half-made one is not left to be counted.
    return 2 * ((source != nullptr ? 1 : 0) + (zoomed != nullptr ? 1 : 0));
}

// A block kept for the next copy: made again only when the size it must have
// changes.
bool ScreenScale::Keep(std::unique_ptr<PixelBlock>& block, int width, int height) {
    if (block == nullptr || block->width != width || block->height != height) {
        // The old block is freed before the new one is made, so both are not held at once.
        block.reset();
        block = std::make_unique<PixelBlock>(width, height);
    }
    return block->Ready();
}

// Whole blocks: each pixel written zoom x zoom times into a picture of our
// own, which then goes to the window in one plain copy. Wine's StretchBlt
// takes several times as long for the same pixels.
void ScreenScale::PresentZoomed(HDC window, HDC buffer, const RECT& area) {
    const RECT target = ScreenAreaOf(area);
    const int zoom = layout.zoom;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // Both blocks are sized for the whole picture, not the area, so copies of different parts
    // reuse them. If either cannot be made, StretchBlt does the work and the next copy tries
    // again.
    if (!Keep(source, picture.cx, picture.cy) ||
        !Keep(zoomed, picture.cx * zoom, picture.cy * zoom)) {
        ReleaseBlocks();
        const int previousMode = SetStretchBltMode(window, COLORONCOLOR);
        StretchBlt(window, target.left, target.top, target.right - target.left,
                   target.bottom - target.top, buffer, area.left, area.top, width, height, SRCCOPY);
        if (previousMode != 0) SetStretchBltMode(window, previousMode);
        return;
    }
    // The area lands in the block's top-left corner, so block row y holds picture row area.top +
    // y.
    BitBlt(source->context, 0, 0, width, height, buffer, area.left, area.top, SRCCOPY);
    // GDI may batch its calls, so the copy must be finished before the program reads the pixels
    // directly.
    GdiFlush();
    const int zoomedWidth = width * zoom;
    for (int y = 0; y < height; ++y) {
        // One screen row is built pixel by pixel and then duplicated. At zoom 3, picture row 2
        // fills row 6, which is copied to rows 7 and 8.
        std::uint32_t* row = &zoomed->At(0, y * zoom);
        const std::uint32_t* from = &source->At(0, y);
        for (int x = 0; x < width; ++x) {
            std::fill_n(row + x * zoom, zoom, from[x]);
        }
        for (int copy = 1; copy < zoom; ++copy) {
            std::copy_n(row, zoomedWidth, &zoomed->At(0, y * zoom + copy));
        }
    }
    BitBlt(window, target.left, target.top, zoomedWidth, height * zoom, zoomed->context, 0, 0,
           SRCCOPY);
}

// Redraws each screen pixel the area touches, including edge pixels that blend with a neighbour
// outside it. The source therefore reaches one picture pixel further on each side, as far as the
// picture allows.
void ScreenScale::PresentFilled(HDC window, HDC buffer, const RECT& area) {
    const RECT target = ScreenAreaOf(area);
    // FilledSpanOf counts screen pixels from the shown picture's edge, so the origin is taken off
    // again.
    const RECT shownTarget = {target.left - layout.origin.x, target.top - layout.origin.y,
                              target.right - layout.origin.x, target.bottom - layout.origin.y};
    // The picture pixels the target's screen pixels meet.
    const RECT source =
        Clipped({area.left - 1, area.top - 1, area.right + 1, area.bottom + 1}, picture);
    // This source is the local rectangle, which hides the kept block of the same name.
    const int sourceWidth = source.right - source.left;
    const int sourceHeight = source.bottom - source.top;
    const int targetWidth = shownTarget.right - shownTarget.left;
    const int targetHeight = shownTarget.bottom - shownTarget.top;
    PixelBlock from(sourceWidth, sourceHeight);
    PixelBlock to(targetWidth, targetHeight);
    if (!from.Ready() || !to.Ready()) return;
    BitBlt(from.context, 0, 0, sourceWidth, sourceHeight, buffer, source.left, source.top, SRCCOPY);
    GdiFlush();
    // The column spans are the same for every row, so they are worked out once.
    std::vector<FilledSpan> columns(static_cast<size_t>(targetWidth));
    for (int i = 0; i < targetWidth; ++i) {
        columns[i] = FilledSpanOf(shownTarget.left + i, picture.cx, layout.shown.cx);
    }
    // Turns a picture pixel's number into an index within the copied part, held to its range so
    // that At is not called outside the block.
    auto local = [](int pixel, LONG start, int length) {
        return std::min(std::max(pixel - static_cast<int>(start), 0), length - 1);
    };
    for (int j = 0; j < targetHeight; ++j) {
        const FilledSpan row = FilledSpanOf(shownTarget.top + j, picture.cy, layout.shown.cy);
        const int y0 = local(row.first, source.top, sourceHeight);
        const int y1 = local(row.second, source.top, sourceHeight);
        for (int i = 0; i < targetWidth; ++i) {
            const FilledSpan& column = columns[i];
            const int x0 = local(column.first, source.left, sourceWidth);
            const int x1 = local(column.second, source.left, sourceWidth);
            // Blends across on both picture rows, then down between the two results. Where a span
            // names one pixel twice, Blend returns that colour unchanged.
            const std::uint32_t top =
                Blend(from.At(x0, y0), from.At(x1, y0), column.firstWeight, column.total);
            const std::uint32_t bottom =
                Blend(from.At(x0, y1), from.At(x1, y1), column.firstWeight, column.total);
            to.At(i, j) = Blend(top, bottom, row.firstWeight, row.total);
        }
    }
    BitBlt(window, target.left, target.top, targetWidth, targetHeight, to.context, 0, 0, SRCCOPY);
}

void ScreenScale::Repaint(HDC window, HDC buffer, const RECT& area, SIZE client, HBRUSH borders) {
    if (window == nullptr) return;
    if (!Plain() && borders != nullptr) {
        const RECT shown = {layout.origin.x, layout.origin.y, layout.origin.x + layout.shown.cx,
                            layout.origin.y + layout.shown.cy};
        // Top and bottom strips take the full width and the side strips lie between them, so none
        // overlap. For a picture 1350 wide at x 285 in a client area of 1920, the sides are 0 to
        // 285 and 1635 to 1920.
        const RECT strips[4] = {{0, 0, client.cx, shown.top},
                                {0, shown.bottom, client.cx, client.cy},
                                {0, shown.top, shown.left, shown.bottom},
                                {shown.right, shown.top, client.cx, shown.bottom}};
        for (const RECT& strip : strips) {
            RECT painted;
            if (IntersectRect(&painted, &strip, &area)) FillRect(window, &painted, borders);
        }
    }
    // In the plain layout client and picture pixels coincide, so the area needs no conversion.
    const RECT part = Plain() ? area : PictureAreaOf(area);
    if (!IsEmpty(part)) {
        Present(window, buffer, part.left, part.top, part.right - part.left,
                part.bottom - part.top);
    }
}

COLORREF ScreenScale::ShownPixel(HDC window, int x, int y) const {
    if (layout.filling) {
        // Doubling expresses the half pixel in whole numbers: for x 0 with 400 shown as 1350, 1350
        // / 800 gives offset 1. FilledSpanOf leaves the pixel at a centre unblended, so the colour
        // read is the picture pixel's own.
        const LONG screenX =
            layout.origin.x + DivideDown((2 * x + 1) * layout.shown.cx, 2 * picture.cx);
        const LONG screenY =
            layout.origin.y + DivideDown((2 * y + 1) * layout.shown.cy, 2 * picture.cy);
        return GetPixel(window, screenX, screenY);
    }
    const int zoom = layout.zoom;
    // At zoom 3, picture pixel 2 covers offsets 6 to 8, and 6 + 1 = 7 is its middle.
    return GetPixel(window, layout.origin.x + x * zoom + zoom / 2,
                    layout.origin.y + y * zoom + zoom / 2);
}

}  // namespace Kestrix
