/*
 * Draws pixel art with integer arithmetic alone. Shapes gather as on/off pixels in a Mask, are
 * combined with other masks, and are then coloured onto a Canvas, either flat, through a dithered
 * ramp or with lit and shaded rims. Reads outside a mask or canvas give "off" or kClear and writes
 * there are dropped, so shapes may hang over the border and neighbour tests need no bounds checks
 * of their own. Finished canvases are copied into others by Blit, where kClear can mean
 * see-through.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdlib>

namespace AssetGen {

namespace {

// Thresholds 0 to 63, each used once per 8 × 8 tile, so a level of n switches on exactly n of the
// 64 pixels, spread evenly.
const uint8_t bayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

int Clamp(int value, int low, int high) {
    return std::min(std::max(value, low), high);
}

}  // namespace

Rgb Scaled(Rgb colour, int percent) {
    Rgb result(Clamp(colour.r * percent / 100, 0, 255), Clamp(colour.g * percent / 100, 0, 255),
               Clamp(colour.b * percent / 100, 0, 255));
    // A result that lands on kClear would turn see-through in a sprite, so it becomes the nearly
    // black (1, 1, 2).
    return result == kClear ? Rgb(1, 1, 2) : result;
}

// Weight 0 gives a and 64 gives b; fractions are cut off towards a. Nothing clamps the result
// before it narrows to a byte, so keep the weight within 0 to 64.
Rgb Mixed(Rgb a, Rgb b, int weight) {
    Rgb result(a.r + (b.r - a.r) * weight / 64, a.g + (b.g - a.g) * weight / 64,
               a.b + (b.b - a.b) * weight / 64);
    return result == kClear ? Rgb(1, 1, 2) : result;
}

bool DitherOn(int x, int y, int level) {
    return bayer[y & 7][x & 7] < level;
}

// Works in 64ths of a step between neighbouring colours. With three colours, span 10 and position
// 3, scaled is 3 * 2 * 64 / 10 = 38: index 0, with 38 of 64 pixels showing colour 1. The ramp
// needs at least one colour; a single colour or a span of zero or less gives the first.
Rgb Ramp::At(int position, int span, int x, int y) const {
    const int steps = Size() - 1;
    if (steps <= 0 || span <= 0) return colours.front();
    const int scaled = Clamp(position, 0, span) * steps * 64 / span;
    const int index = std::min(scaled / 64, steps);
    // At the end of the span there is no next colour to dither with, and index + 1 would run past
    // the vector.
    if (index == steps) return colours.back();
    return DitherOn(x, y, scaled % 64) ? colours[index + 1] : colours[index];
}

Mask::Mask(int width, int height)
    : width(width),
      height(height),
      bits(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

bool Mask::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return bits[static_cast<std::size_t>(y) * width + x] != 0;
}

void Mask::Set(int x, int y, bool on) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    bits[static_cast<std::size_t>(y) * width + x] = on ? 1 : 0;
}

// Tests the ellipse equation multiplied through by both squared radii, which avoids division; the
// products need 64 bits. The box is one pixel wider than the halved bounds because halving
// truncates, and the exact test decides inside it.
void Mask::AddEllipse2(int centreX2, int centreY2, int radiusX2, int radiusY2) {
    const int64_t rx = radiusX2;
    const int64_t ry = radiusY2;
    const int64_t limit = rx * rx * ry * ry;
    const int top = std::max(0, (centreY2 - radiusY2) / 2 - 1);
    const int bottom = std::min(height - 1, (centreY2 + radiusY2) / 2 + 1);
    const int left = std::max(0, (centreX2 - radiusX2) / 2 - 1);
    const int right = std::min(width - 1, (centreX2 + radiusX2) / 2 + 1);
    for (int y = top; y <= bottom; ++y) {
        const int64_t dy = 2 * y + 1 - centreY2;
        if (dy * dy > ry * ry) continue;
        for (int x = left; x <= right; ++x) {
            const int64_t dx = 2 * x + 1 - centreX2;
            if (dx * dx * ry * ry + dy * dy * rx * rx <= limit) Set(x, y);
        }
    }
}

// Radius 2 becomes a doubled radius of 5: a pixel two columns away is offset by 4 and fits, one
// three away is offset by 6 and doesn't.
void Mask::AddCircle(int centreX, int centreY, int radius) {
    AddEllipse(centreX, centreY, radius, radius);
}

void Mask::AddEllipse(int centreX, int centreY, int radiusX, int radiusY) {
    // A radius of r covers r pixels either side of the centre pixel.
    AddEllipse2(2 * centreX + 1, 2 * centreY + 1, 2 * radiusX + 1, 2 * radiusY + 1);
}

// Projects each pixel onto the segment and measures from the nearest point: an end when the
// projection falls beyond it, otherwise the foot of the perpendicular. Equal end points give a
// disc.
void Mask::AddCapsule(Point from, Point to, int radiusSquared) {
    const int64_t abx = to.x - from.x;
    const int64_t aby = to.y - from.y;
    const int64_t length2 = abx * abx + aby * aby;
    // The smallest whole number whose square covers radiusSquared, used only to bound the search:
    // 13 gives 4.
    int reach = 1;
    while (reach * reach < radiusSquared) ++reach;
    const int top = std::max(0, std::min(from.y, to.y) - reach);
    const int bottom = std::min(height - 1, std::max(from.y, to.y) + reach);
    const int left = std::max(0, std::min(from.x, to.x) - reach);
    const int right = std::min(width - 1, std::max(from.x, to.x) + reach);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const int64_t apx = x - from.x;
            const int64_t apy = y - from.y;
            const int64_t along = apx * abx + apy * aby;
            const int64_t ap2 = apx * apx + apy * apy;
            bool inside;
            if (length2 == 0 || along <= 0) {
                inside = ap2 <= radiusSquared;
            } else if (along >= length2) {
                const int64_t bpx = x - to.x;
                const int64_t bpy = y - to.y;
                inside = bpx * bpx + bpy * bpy <= radiusSquared;
            } else {
                // Squared perpendicular distance with both sides multiplied by length2 to stay
                // exact. From (0, 0) to (4, 0) with radiusSquared 9, pixel (2, 3) gives 13 * 16 -
                // 8 * 8 = 144, equal to 9 * 16, so it is inside.
                inside = ap2 * length2 - along * along <= int64_t(radiusSquared) * length2;
            }
            if (inside) Set(x, y);
        }
    }
}

void Mask::AddLine(Point from, Point to) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // Rounded to the nearest pixel, halves away from the start.
    auto along = [steps](int delta, int i) {
        // Division truncates towards zero, so the added half must take the sign of delta for both
        // directions to round alike.
        return (2 * delta * i + (delta < 0 ? -steps : steps)) / (2 * steps);
    };
    for (int i = 0; i <= steps; ++i)
        Set(steps == 0 ? from.x : from.x + along(dx, i),
            steps == 0 ? from.y : from.y + along(dy, i));
}

void Mask::AddRect(int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) Set(column, row);
}

// Even-odd scanline fill. Corners are points on the pixel grid's lines, not pixels: a square from
// (0, 0) to (4, 4) fills columns and rows 0 to 3.
void Mask::AddPolygon(const std::vector<Point>& corners) {
    const std::size_t count = corners.size();
    std::vector<int> crossings;
    for (int y = 0; y < height; ++y) {
        const int centreY2 = 2 * y + 1;
        crossings.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const Point a = corners[i];
            const Point b = corners[(i + 1) % count];
            // Doubled corners are even and the centre line is odd, so a corner never lies on it.
            // Horizontal edges are skipped here, which keeps the division below from dividing by
            // zero.
            if ((2 * a.y < centreY2) == (2 * b.y < centreY2)) continue;
            // Doubled x of the edge at this row's centre line.
            crossings.push_back(2 * a.x + (centreY2 - 2 * a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            for (int x = 0; x < width; ++x) {
                const int centreX2 = 2 * x + 1;
                if (centreX2 >= crossings[i] && centreX2 < crossings[i + 1]) Set(x, y);
            }
        }
    }
}

// Stamps one circle per step along the longer axis, close enough to leave no gaps; coinciding
// points give a single circle of radius r0.
void Mask::AddTaper(Point from, Point to, int r0, int r1) {
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    for (int i = 0; i <= steps; ++i) {
        const int x = steps == 0 ? from.x : from.x + (to.x - from.x) * i / steps;
        const int y = steps == 0 ? from.y : from.y + (to.y - from.y) * i / steps;
        const int r = steps == 0 ? r0 : r0 + (r1 - r0) * i / steps;
        AddCircle(x, y, r);
    }
}

void Mask::Unite(const Mask& other) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (other.Get(x, y)) Set(x, y);
}

void Mask::Cut(const Mask& other) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (other.Get(x, y)) Set(x, y, false);
}

// Pixels beyond the other mask's bounds read as off, so a smaller mask clears them here, while
// Unite and Cut leave them alone.
void Mask::Intersect(const Mask& other) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!other.Get(x, y)) Set(x, y, false);
}

void Mask::KeepRows(int firstRow, int lastRow) {
    for (int y = 0; y < height; ++y)
        if (y < firstRow || y > lastRow)
            for (int x = 0; x < width; ++x) Set(x, y, false);
}

// Grows by one pixel in the four straight directions, not diagonally. Writing to a separate mask
// keeps new pixels from growing again in the same pass.
Mask Mask::Dilated() const {
    Mask result(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Get(x, y) || Get(x - 1, y) || Get(x + 1, y) || Get(x, y - 1) || Get(x, y + 1))
                result.Set(x, y);
    return result;
}

Mask Mask::Shifted(int dx, int dy) const {
    Mask result(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Get(x - dx, y - dy)) result.Set(x, y);
    return result;
}

// Pixels on the mask's border count as edge when the neighbour falls outside the mask.
Mask Mask::Edge(int dx, int dy) const {
    Mask result(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Get(x, y) && !Get(x + dx, y + dy)) result.Set(x, y);
    return result;
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width(width),
      height(height),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

Rgb Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return kClear;
    return pixels[static_cast<std::size_t>(y) * width + x];
}

void Canvas::Set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(y) * width + x] = colour;
}

void Canvas::Fill(int x, int y, int w, int h, Rgb colour) {
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) Set(column, row, colour);
}

void Canvas::Paint(const Mask& mask, Rgb colour, int offsetX, int offsetY) {
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            if (mask.Get(x, y)) Set(x + offsetX, y + offsetY, colour);
}

// Rows above top take the first colour and rows below bottom the last, since At clamps the
// position.
void Canvas::PaintRamp(const Mask& mask, const Ramp& ramp, int top, int bottom) {
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            if (mask.Get(x, y)) Set(x, y, ramp.At(y - top, bottom - top, x, y));
}

// Looks outwards one distance at a time, so the nearest rim wins, and dark beats light at equal
// distance. At depth 1 a 3 × 3 block gets a dark right column and bottom row, a base centre, and
// light elsewhere.
void Canvas::PaintShaded(const Mask& mask, Rgb base, Rgb light, Rgb dark, int depth) {
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            if (!mask.Get(x, y)) continue;
            Rgb colour = base;
            for (int k = 1; k <= depth; ++k) {
                if (!mask.Get(x + k, y + k) || !mask.Get(x, y + k)) {
                    colour = dark;
                    break;
                }
                if (!mask.Get(x - k, y - k) || !mask.Get(x, y - k)) {
                    colour = light;
                    break;
                }
            }
            Set(x, y, colour);
        }
    }
}

void Canvas::Stamp(const Mask& mask, Rgb base, Rgb light, Rgb dark, Rgb outline) {
    // The dilated mask still contains the shape itself, so painting it second would cover the
    // shading.
    Paint(mask.Dilated(), outline);
    PaintShaded(mask, base, light, dark);
}

void Canvas::VerticalRamp(int top, int bottom, const Ramp& ramp) {
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < width; ++x) Set(x, y, ramp.At(y - top, bottom - top, x, y));
}

void Canvas::Blit(const Canvas& source, int sourceX, int sourceY, int w, int h, int x, int y,
                  int scale, bool mirror, bool skipClear) {
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            // Mirroring reverses only the column read: with w = 48, column 0 reads sourceX + 47.
            const int readX = mirror ? sourceX + w - 1 - column : sourceX + column;
            const Rgb colour = source.Get(readX, sourceY + row);
            if (skipClear && colour == kClear) continue;
            Fill(x + column * scale, y + row * scale, scale, scale, colour);
        }
    }
}

}  // namespace AssetGen
