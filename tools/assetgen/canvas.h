#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace AssetGen {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    constexpr Rgb() = default;
    constexpr Rgb(int red, int green, int blue)
        : r(static_cast<uint8_t>(red)),
          g(static_cast<uint8_t>(green)),
          b(static_cast<uint8_t>(blue)) {}

    uint32_t Packed() const { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b; }
    bool operator==(const Rgb& other) const { return Packed() == other.Packed(); }
    bool operator!=(const Rgb& other) const { return !(*this == other); }
};

// The sprites' see-through colour; nothing opaque may ever use it.
constexpr Rgb kClear{0, 0, 0};
// Near-black for outlines and dark details, so they stay opaque under the mask.
constexpr Rgb kInk{16, 16, 24};

// Channels scaled by percent (100 keeps the colour); never returns pure black.
Rgb Scaled(Rgb colour, int percent);
// The colour `weight`/64 of the way from a to b.
Rgb Mixed(Rgb a, Rgb b, int weight);

// Ordered dithering: whether a pixel shows the second colour at `level`/64.
bool DitherOn(int x, int y, int level);

// A colour ramp read with ordered dithering: position 0 gives the first
// colour, position `span` the last, anything between a dithered pair.
class Ramp {
public:
    explicit Ramp(std::vector<Rgb> colours) : colours(std::move(colours)) {}
    Rgb At(int position, int span, int x, int y) const;
    Rgb operator[](int index) const { return colours[index]; }
    int Size() const { return static_cast<int>(colours.size()); }

private:
    std::vector<Rgb> colours;
};

struct Point {
    int x;
    int y;
};

// A set of pixels built from shapes, then painted onto a canvas.
class Mask {
public:
    Mask(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Get(int x, int y) const;
    void Set(int x, int y, bool on = true);

    // Ellipses take doubled coordinates, so centres may sit between pixels:
    // the pixel (x, y) has its centre at (2x + 1, 2y + 1).
    void AddEllipse2(int centreX2, int centreY2, int radiusX2, int radiusY2);
    void AddCircle(int centreX, int centreY, int radius);
    void AddEllipse(int centreX, int centreY, int radiusX, int radiusY);
    // Every pixel whose centre lies within sqrt(radiusSquared) of the segment.
    void AddCapsule(Point from, Point to, int radiusSquared);
    // A one-pixel line, end points included.
    void AddLine(Point from, Point to);
    void AddRect(int x, int y, int w, int h);
    void AddPolygon(const std::vector<Point>& corners);
    // A cone of circles from `from` (radius r0) to `to` (radius r1).
    void AddTaper(Point from, Point to, int r0, int r1);

    void Unite(const Mask& other);
    void Cut(const Mask& other);
    void Intersect(const Mask& other);
    void KeepRows(int firstRow, int lastRow);
    Mask Dilated() const;
    Mask Shifted(int dx, int dy) const;
    // Pixels of the mask whose neighbour at (dx, dy) is outside it.
    Mask Edge(int dx, int dy) const;

private:
    int width;
    int height;
    std::vector<uint8_t> bits;
};

class Canvas {
public:
    Canvas(int width, int height, Rgb fill = kClear);

    int Width() const { return width; }
    int Height() const { return height; }
    Rgb Get(int x, int y) const;
    void Set(int x, int y, Rgb colour);
    void Fill(int x, int y, int w, int h, Rgb colour);
    void Paint(const Mask& mask, Rgb colour, int offsetX = 0, int offsetY = 0);
    // The mask painted with a vertical ramp from row `top` to row `bottom`.
    void PaintRamp(const Mask& mask, const Ramp& ramp, int top, int bottom);
    // The mask in `base`, lit on its upper-left rim and shaded on its lower-right.
    void PaintShaded(const Mask& mask, Rgb base, Rgb light, Rgb dark, int depth = 1);
    // Outline first, then the shaded shape: parts drawn later stand out from earlier ones.
    void Stamp(const Mask& mask, Rgb base, Rgb light, Rgb dark, Rgb outline = kInk);
    void VerticalRamp(int top, int bottom, const Ramp& ramp);

    // Copies a rectangle of `source`, each pixel as a scale × scale block;
    // with `skipClear` pure black source pixels leave the canvas untouched.
    void Blit(const Canvas& source, int sourceX, int sourceY, int w, int h, int x, int y,
              int scale = 1, bool mirror = false, bool skipClear = true);

private:
    int width;
    int height;
    std::vector<Rgb> pixels;
};

}  // namespace AssetGen
