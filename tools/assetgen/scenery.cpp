/*
 * Draws the pieces of a backdrop straight onto a canvas, so what is drawn later covers what was
 * there before. Hills take two steps: one function returns a top row for each of the 800 columns,
 * and the fill then colours each column downwards from it. Clouds, trees, bubbles and roots are
 * first gathered as a mask and then coloured. Scattered details take their places from a seeded
 * generator, so an added or reordered draw moves the details after it.
 */
#include "scenery.h"

#include <algorithm>

#include "integer_sine.h"

namespace AssetGen {

// Rows count downwards, so a positive sine raises the land: an amplitude of 24 lifts the crest by
// 24 rows where the sine reaches 32767. No waves give a flat line at baseY.
std::vector<int> Skyline(int baseY, const std::vector<Wave>& waves) {
    std::vector<int> top(screenWidth, baseY);
    for (int x = 0; x < screenWidth; ++x)
        for (const Wave& wave : waves)
            top[x] -= IntegerSine(PhaseOf(x, wave.period, wave.offset)) * wave.amplitude / 32767;
    return top;
}

// Needs two heights or more and a spacing above zero. With spacing 100 and heights 500, 400, 450,
// column 150 lies 50 into the second slope and gets row 425.
std::vector<int> Ridge(int spacing, const std::vector<int>& heights) {
    std::vector<int> top(screenWidth, heights.back());
    for (int x = 0; x < screenWidth; ++x) {
        // Columns past the last height stay on the last slope and carry on at its angle; in that
        // example column 250 gets row 475.
        const std::size_t segment =
            std::min(static_cast<std::size_t>(x / spacing), heights.size() - 2);
        const int from = heights[segment];
        const int to = heights[segment + 1];
        const int along = x - static_cast<int>(segment) * spacing;
        top[x] = from + (to - from) * along / spacing;
    }
    return top;
}

void FillLand(Canvas& canvas, const std::vector<int>& skyline, int bottom, const Ramp& ramp,
              Rgb rim, int rimDepth) {
    // The ramp is measured from the highest crest of the whole skyline, not from each column's own
    // top, so its bands stay level across hills and valleys.
    int highest = bottom;
    for (int top : skyline) highest = std::min(highest, top);
    for (int x = 0; x < screenWidth; ++x) {
        const int top = skyline[x];
        for (int y = std::max(top, 0); y <= bottom; ++y) {
            const bool onRim = y < top + rimDepth;
            canvas.Set(x, y, onRim ? rim : ramp.At(y - highest, bottom - highest, x, y));
        }
    }
}

void Cloud(Canvas& canvas, int x, int y, int size, Rgb light, Rgb body, Rgb shade) {
    Mask puff(canvas.Width(), canvas.Height());
    puff.AddEllipse(x, y, size * 2, size * 3 / 4);
    puff.AddCircle(x - size, y - size / 4, size * 3 / 4);
    puff.AddCircle(x + size / 4, y - size / 2, size);
    puff.AddCircle(x + size * 5 / 4, y - size / 6, size * 2 / 3);
    puff.KeepRows(0, y + size / 2);
    for (int row = 0; row < canvas.Height(); ++row) {
        for (int column = 0; column < canvas.Width(); ++column) {
            if (!puff.Get(column, row)) continue;
            Rgb colour = body;
            if (!puff.Get(column, row - 3) || !puff.Get(column - 3, row - 2)) colour = light;
            // Overrides the lit colour below this row. At size 22 the dither level climbs from 10
            // at y + 6 to 64 at y + 11; the added 1 keeps the divisor above zero for tiny clouds.
            if (row > y + size / 4)
                colour = DitherOn(column, row, (row - y - size / 4) * 64 / (size / 4 + 1)) ? shade
                                                                                           : body;
            canvas.Set(column, row, colour);
        }
    }
}

void Glow(Canvas& canvas, int x, int y, int radius, int spread, Rgb halo) {
    const int outer = radius + spread;
    for (int row = y - outer; row <= y + outer; ++row) {
        for (int column = x - outer; column <= x + outer; ++column) {
            const int dx = column - x;
            const int dy = row - y;
            const int d2 = dx * dx + dy * dy;
            // Leaves the disc itself untouched. With a spread of zero every point is skipped here,
            // before the division by spread.
            if (d2 > outer * outer || d2 <= radius * radius) continue;
            int distance = radius;
            while (distance * distance < d2) ++distance;
            // With radius 20 and spread 16 the level falls from 60 at distance 21 to 0 at distance
            // 36.
            const int level = 64 - (distance - radius) * 64 / spread;
            if (DitherOn(column, row, level * 3 / 4)) canvas.Set(column, row, halo);
        }
    }
}

void Stars(Canvas& canvas, Random& random, int count, int top, int bottom,
           const std::vector<Rgb>& colours, const std::vector<Keepout>& keepouts) {
    // All four draws come before the keepout test, so a blocked star uses up its share and the
    // others stay put when an area is added. count is thus the number of tries, not of stars
    // drawn.
    for (int i = 0; i < count; ++i) {
        const int x = random.Below(screenWidth);
        const int y = random.Between(top, bottom);
        const Rgb colour =
            colours[static_cast<std::size_t>(random.Below(static_cast<int>(colours.size())))];
        const bool big = random.Below(9) == 0;
        bool blocked = false;
        // The margin of 2 leaves a clear column or row even beside a cross, whose arms reach one
        // pixel out.
        for (const Keepout& area : keepouts)
            blocked = blocked || (x >= area.x - 2 && x < area.x + area.w + 2 && y >= area.y - 2 &&
                                  y < area.y + area.h + 2);
        if (blocked) continue;
        canvas.Set(x, y, colour);
        if (big) {
            canvas.Set(x - 1, y, Scaled(colour, 70));
            canvas.Set(x + 1, y, Scaled(colour, 70));
            canvas.Set(x, y - 1, Scaled(colour, 70));
            canvas.Set(x, y + 1, Scaled(colour, 70));
        }
    }
}

void PineTree(Canvas& canvas, int x, int baseY, int height, Rgb colour, Rgb light) {
    Mask tree(canvas.Width(), canvas.Height());
    const int width = height * 2 / 5;
    tree.AddRect(x - width / 10 - 1, baseY - height / 6, width / 5 + 2, height / 6 + 1);
    // Tiers widen downwards and overlap: at height 60 the top one spans 60 to 27 rows above the
    // base with half-width 6, the lowest 30 to 10 with half-width 12.
    for (int tier = 0; tier < 3; ++tier) {
        const int tierTop = baseY - height + tier * height / 4;
        const int tierBottom = baseY - height / 6 - (2 - tier) * height / 7;
        const int half = width * (tier + 2) / 8;
        tree.AddPolygon({{x, tierTop}, {x + half, tierBottom}, {x - half, tierBottom}});
    }
    canvas.Paint(tree, colour);
    canvas.Paint(tree.Edge(-1, 0), light);
}

void RoundTree(Canvas& canvas, int x, int baseY, int size, Rgb trunk, Rgb leaves, Rgb light) {
    Mask stem(canvas.Width(), canvas.Height());
    stem.AddRect(x - size / 6, baseY - size, size / 3 + 1, size);
    canvas.Paint(stem, trunk);
    Mask crown(canvas.Width(), canvas.Height());
    crown.AddCircle(x, baseY - size - size / 3, size * 2 / 3);
    crown.AddCircle(x - size / 2, baseY - size, size / 2);
    crown.AddCircle(x + size / 2, baseY - size, size / 2);
    canvas.Paint(crown, leaves);
    Mask rim = crown.Edge(0, -2);
    rim.Unite(crown.Edge(-2, -1));
    canvas.Paint(rim, light);
}

void DrawPit(Canvas& canvas, Pit kind, const PitColours& colours, uint32_t seed) {
    Random random(seed);
    const int bottom = screenHeight - 1;
    // The far wall of the hole: the scenery stops in a shadowed lip.
    const int surfaceY = groundTop + (kind == Pit::Roots ? 0 : 8);
    // This lip reads the ramp backwards, starting from its far end at the ground row, so it runs
    // the opposite way to the fill below it. Roots have no lip and skip this loop.
    for (int y = groundTop; y < surfaceY; ++y)
        for (int x = 0; x < screenWidth; ++x)
            canvas.Set(x, y, colours.depth.At(bottom - y, bottom - groundTop, x, y));
    for (int y = surfaceY; y <= bottom; ++y)
        for (int x = 0; x < screenWidth; ++x)
            canvas.Set(x, y, colours.depth.At(y - surfaceY, bottom - surfaceY, x, y));

    switch (kind) {
    case Pit::Water:
    case Pit::DarkWater:
    case Pit::Acid:
        // A wavy bright surface line and short glints on the ripples.
        for (int x = 0; x < screenWidth; ++x) {
            const int wave = IntegerSine(PhaseOf(x, 48)) * 2 / 32767;
            canvas.Set(x, surfaceY + 1 + wave, colours.surface);
            canvas.Set(x, surfaceY + 2 + wave, colours.surface);
        }
        for (int i = 0; i < 90; ++i) {
            const int y = random.Between(surfaceY + 8, bottom - 6);
            const int x = random.Below(screenWidth);
            // Glints shorten with depth: a draw of 12 gives 12 pixels at row 592 but 3 at row 633,
            // and the added 2 keeps the shortest from vanishing.
            const int length = random.Between(4, 12) * (bottom - y) / (bottom - surfaceY) + 2;
            canvas.Fill(x, y, length, 1, colours.sparkle);
        }
        break;
    case Pit::Lava:
        for (int x = 0; x < screenWidth; ++x) {
            const int wave = IntegerSine(PhaseOf(x, 70, 100)) * 3 / 32767;
            for (int y = surfaceY + wave; y < surfaceY + 4 + wave; ++y)
                canvas.Set(x, y, colours.surface);
        }
        for (int i = 0; i < 26; ++i) {
            Mask bubble(canvas.Width(), canvas.Height());
            const int x = random.Below(screenWidth);
            const int y = random.Between(surfaceY + 10, bottom - 8);
            const int r = random.Between(2, 5);
            bubble.AddCircle(x, y, r);
            canvas.Paint(bubble, colours.sparkle);
            canvas.Set(x - r / 2, y - r / 2, colours.surface);
        }
        break;
    case Pit::Roots:
        // Rock ledges and roots hanging into the dark.
        for (int i = 0; i < 40; ++i) {
            const int x = random.Below(screenWidth);
            const int y = random.Between(groundTop + 2, bottom - 16);
            const int length = random.Between(6, 22);
            canvas.Fill(x, y, length, 1, colours.sparkle);
            canvas.Fill(x + 1, y + 1, length - 2, 1, colours.depth[colours.depth.Size() - 1]);
        }
        for (int i = 0; i < 36; ++i) {
            Mask root(canvas.Width(), canvas.Height());
            const int x = random.Below(screenWidth);
            const int length = random.Between(10, 40);
            root.AddCapsule({x, groundTop}, {x + random.Between(-8, 8), groundTop + length}, 1);
            canvas.Paint(root, colours.surface);
        }
        break;
    }
}

}  // namespace AssetGen
