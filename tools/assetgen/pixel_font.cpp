/*
 * Draws captions from a built-in table of seven-row letters of varying width. DrawCaptionCentred
 * gets the width from CaptionWidth and hands the left edge to DrawCaption, so both must treat
 * characters alike: the same one-column gap, and characters without a glyph skipped. DrawCaption
 * gathers the whole text in one mask, derives the shadow and outline from it and paints them in
 * layers.
 */
#include "pixel_font.h"

#include <cstring>

namespace AssetGen {

namespace {

constexpr int glyphRows = 7;

// All seven rows of a glyph must be equally long: the width is read from the first row, while
// drawing follows each row to its own end, so a longer row would run into the next letter.
struct Glyph {
    char character;
    const char* rows[glyphRows];
};

// '#' marks a lit pixel; a glyph is as wide as its rows.
const Glyph glyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'!', {"#", "#", "#", "#", "#", ".", "#"}},
    {'.', {".", ".", ".", ".", ".", ".", "#"}},
    {':', {".", "#", ".", ".", ".", "#", "."}},
    {'-', {"....", "....", "....", "####", "....", "....", "...."}},
    {' ', {"...", "...", "...", "...", "...", "...", "..."}},
};

// Matching is exact and the table's letters are all capitals, so 'a' finds nothing and callers
// must handle nullptr.
const Glyph* Find(char character) {
    for (const Glyph& glyph : glyphs)
        if (glyph.character == character) return &glyph;
    return nullptr;
}

int GlyphWidth(const Glyph& glyph) {
    return static_cast<int>(std::strlen(glyph.rows[0]));
}

}  // namespace

// "HI!" takes 6 + 4 + 2 columns with a gap after each character; dropping the last gap leaves 11,
// or 33 pixels at scale 3. Text with no known character gives 0, not a negative width. Rim and
// shadow aren't counted.
int CaptionWidth(const std::string& text, int scale) {
    int columns = 0;
    for (char character : text) {
        const Glyph* glyph = Find(character);
        if (glyph != nullptr) columns += GlyphWidth(*glyph) + 1;
    }
    return columns > 0 ? (columns - 1) * scale : 0;
}

void DrawCaption(Canvas& canvas, const std::string& text, int x, int y, int scale,
                 const CaptionStyle& style) {
    // One mask holds the whole text, so the outline of one letter can't cover its neighbour.
    Mask letters(canvas.Width(), canvas.Height());
    int column = x;
    for (char character : text) {
        const Glyph* glyph = Find(character);
        if (glyph == nullptr) continue;
        for (int row = 0; row < glyphRows; ++row)
            for (int i = 0; glyph->rows[row][i] != '\0'; ++i)
                if (glyph->rows[row][i] == '#')
                    letters.AddRect(column + i * scale, y + row * scale, scale, scale);
        column += (GlyphWidth(*glyph) + 1) * scale;
    }
    // The rim grows with the scale so big titles keep a bold edge.
    const int rim = scale / 4 > 1 ? scale / 4 : 1;
    Mask outline = letters;
    for (int i = 0; i < rim; ++i) outline = outline.Dilated();
    // Scale 8 gives a rim of 2 and a drop of 4. Adding to the rim keeps the shadow visible beyond
    // the outline.
    const int drop = rim + scale / 3;
    // Painted from back to front: the outline covers part of the shadow, and the letters cover the
    // outline's inside.
    canvas.Paint(outline.Shifted(drop, drop), style.shadow);
    canvas.Paint(outline, style.outline);
    // The ramp spans all 7 * scale rows even for '-' or '.', so the colours line up across the
    // caption.
    canvas.PaintRamp(letters, Ramp({style.top, style.bottom}), y, y + glyphRows * scale - 1);
}

void DrawCaptionCentred(Canvas& canvas, const std::string& text, int y, int scale,
                        const CaptionStyle& style) {
    // A caption wider than the canvas gets a negative x and so runs over both sides, not just the
    // right one.
    DrawCaption(canvas, text, (canvas.Width() - CaptionWidth(text, scale)) / 2, y, scale, style);
}

}  // namespace AssetGen
